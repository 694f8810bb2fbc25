// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "InfoOptions.h"
#include "MainWindow.h"
#include "Profile.h"
#include "ProgramConsole.h"
#include "QtHungarian.h"
#include "QtMessages.h"
#include "QuestionTableOpener.h"
#include "TForm1.h"

#include <QApplication>

namespace kviz {

int runProgram(int argc, char** argv, const Profile& profile) {
    // Answered before the application exists: no screen is needed, no window opens.
    if (const auto answer = infoOptionAnswer(programArguments(argc, argv), profile)) {
        printLine(*answer);
        return 0;
    }
    silenceQtMessages();
    QApplication app(argc, argv);
    installQtHungarian(app);
    // The question table opens with the first handler that needs it, not here.
    TForm1 form(profile, questionTableOpener(profile.tableFile, profile.hasPicture),
                std::make_unique<SystemRandom>(), std::make_unique<SystemClock>(),
                resultsFromAliases());
    MainWindow window(form);
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}

} // namespace kviz
