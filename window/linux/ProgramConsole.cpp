// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramConsole.h"

#include <cstdio>

namespace kviz {

QStringList programArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void printLine(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString manualHint(const QString& program) {
    return QStringLiteral("; leírás: man %1").arg(program);
}

} // namespace kviz
