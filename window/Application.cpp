#include "Application.h"

#include "MainWindow.h"
#include "Profile.h"
#include "QuestionTableOpener.h"
#include "TForm1.h"

#include <QApplication>

namespace kviz {

int runProgram(int argc, char** argv, const Profile& profile) {
    QApplication app(argc, argv);
    // The question table opens with the first handler that needs it, not here.
    TForm1 form(profile, questionTableOpener(profile.tableFile, profile.hasPicture));
    MainWindow window(form);
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}

} // namespace kviz
