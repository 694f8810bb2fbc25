// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorApp.h"

#include "EditorWindow.h"
#include "ProgramConsole.h"
#include "QtHungarian.h"
#include "QtMessages.h"

#include <QApplication>

#include <optional>

// Resources of a static library must be registered by name, from the global namespace.
static void initWindowResources() {
    Q_INIT_RESOURCE(window);
}

namespace kviz::editor {

std::optional<QString> infoOptionAnswer(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--version"))
            return QStringLiteral("kerdesszerkeszto %1: a kvízprogramok kérdésbankjainak "
                                  "szerkesztője")
                .arg(QStringLiteral(KVIZ_VERSION));
        if (argument == QLatin1String("--help"))
            return QStringLiteral("Használat: kerdesszerkeszto [--help | --version] [TÁBLA.DB]; "
                                  "megnyitja a kérdéstáblát (vagy az utoljára szerkesztettet) a "
                                  "szerkesztő ablakában%1")
                .arg(manualHint(QStringLiteral("kerdesszerkeszto")));
    }
    return std::nullopt;
}

int runEditor(int argc, char** argv) {
    // Answered before the application exists: no screen is needed, no window opens.
    if (const auto answer = infoOptionAnswer(programArguments(argc, argv))) {
        printLine(*answer);
        return 0;
    }
    silenceQtMessages();
    QApplication app(argc, argv);
    installQtHungarian(app);
    QApplication::setOrganizationName(QStringLiteral("kviz"));
    QApplication::setApplicationName(QStringLiteral("kerdesszerkeszto"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kérdésszerkesztő"));
    initWindowResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kviz/icon.png")));

    EditorWindow window;
    // What Qt leaves of the arguments: the first one not an option is the bank to open.
    QString bank;
    for (const QString& argument : QApplication::arguments().mid(1))
        if (!argument.startsWith(QLatin1Char('-'))) {
            bank = argument;
            break;
        }
    window.show();
    if (bank.isEmpty())
        window.startUp();
    else
        window.openBank(bank);
    return QApplication::exec();
}

} // namespace kviz::editor
