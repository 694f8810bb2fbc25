// SPDX-License-Identifier: GPL-3.0-or-later
// quiz-driver PROGRAM: runs the form of Olvenar, kompetencia or Kestrane without a window, fed by
// a script on standard input (one command a line), printing state lines and errors on standard
// output. Exit status: 0 at the end of the script or when the window closes, 2 for a malformed
// script line or a wrong command line.
#include "DriverSession.h"
#include "Profile.h"
#include "QtMessages.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

void writeLine(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// One line of standard input without its line end, or false at the end of input.
bool readLine(std::string& line) {
    line.clear();
    int ch = 0;
    bool any = false;
    while ((ch = std::getchar()) != EOF) {
        any = true;
        if (ch == '\n')
            break;
        line.push_back(static_cast<char>(ch));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

} // namespace

int main(int argc, char** argv) {
    kviz::silenceQtMessages();
    // The application object gives the alias lookup the executable's folder.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const kviz::Profile* profile = args.size() == 2 ? kviz::profileByProgram(args[1]) : nullptr;
    if (!profile) {
        std::fprintf(stderr, "usage: quiz-driver %s < script\n",
                     qPrintable(kviz::allProgramNames(u"|", u"|")));
        return 2;
    }

    kviz::DriverSession session(*profile, writeLine);
    std::string raw;
    for (int lineNo = 1; readLine(raw); ++lineNo) {
        try {
            if (!session.execute(QString::fromUtf8(raw)))
                return 0;
        } catch (const kviz::ScriptError& e) {
            writeLine("script error: line " + QByteArray::number(lineNo) + ": " +
                      e.message().toUtf8());
            return 2;
        }
    }
    return 0;
}
