#include "EditorApp.h"

#include "EditorWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>

// Resources of a static library must be registered by name, from the global namespace.
static void initWindowResources() {
    Q_INIT_RESOURCE(window);
}

namespace kviz::editor {

int runEditor(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kviz"));
    QApplication::setApplicationName(QStringLiteral("kerdesszerkeszto"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kérdésszerkesztő"));
    initWindowResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kviz/icon.png")));

    EditorWindow window;
    const QStringList args = QApplication::arguments();
    QString bank = args.size() > 1 ? args[1] : QString();
    if (bank.isEmpty()) {
        const QStringList recent = QSettings().value(QStringLiteral("legutobbiak")).toStringList();
        if (!recent.isEmpty() && QFileInfo(recent.front()).isFile())
            bank = recent.front();
    }
    window.show();
    if (!bank.isEmpty())
        window.openBank(bank);
    return QApplication::exec();
}

} // namespace kviz::editor
