// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank: the teacher's tool for question tables.
#include "Commands.h"
#include "ConsoleText.h"
#include "QtMessages.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    // The checks measure question texts with the programs' fonts, which takes a GUI application;
    // the tool shows no window, so it needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kviz::silenceQtMessages();
    kviz::useUtf8Console();
    QGuiApplication app(argc, argv);
    return kviz::kerdesbank::runKerdesbank(app.arguments().mid(1));
}
