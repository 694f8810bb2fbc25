// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kviz {

// What a window program says on the command line it was started from (`--version`, `--help`),
// before any window opens. The systems differ: a Windows program of the window subsystem has no
// console of its own and gets its arguments as UTF-16, and Windows has no manual pages.

// The arguments after the program's name, as the person typed them.
QStringList programArguments(int argc, char** argv);

// Writes `line` and a line break where the program's output goes: the console it was started
// from, or the file or pipe its output was sent to.
void printLine(const QString& line);

// Where the program's manual is, as the end of a `--help` line ("; leírás: man Olvenar"), or ""
// where the system has no manual pages.
QString manualHint(const QString& program);

} // namespace kviz
