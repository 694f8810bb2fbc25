// kerdesbank: the teacher's tool for question tables.
#include "Commands.h"
#include "ConsoleText.h"

#include <QGuiApplication>

namespace {

// Qt's own messages (an image reader's "libpng error: …") are English and for developers; every
// problem a teacher needs to hear of comes as a Hungarian message of the tool.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    // The checks measure question texts with the programs' fonts, which takes a GUI application;
    // the tool shows no window, so it needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    kviz::useUtf8Console();
    QGuiApplication app(argc, argv);
    return kviz::kerdesbank::runKerdesbank(app.arguments().mid(1));
}
