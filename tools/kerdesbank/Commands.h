// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kviz::kerdesbank {

// Each command takes the arguments after its name and returns the exit code:
// 0 all is well, 1 problems found (or a file could not be read or written), 2 wrong usage.
int dumpCommand(const QStringList& args);
int checkCommand(const QStringList& args);
int exportCommand(const QStringList& args);
int importCommand(const QStringList& args);
int resultsCommand(const QStringList& args);
int pdfCommand(const QStringList& args);

// A command of the tool, with what `kerdesbank help COMMAND` tells of it. A new command is one
// more entry in the list in Help.cpp.
struct Command {
    QString name;
    int (*run)(const QStringList& args) = nullptr;
    QString synopsis; // "kerdesbank export TÁBLA.DB KIMENET.csv [--comma] …"
    QString summary;  // one line for the list of commands
    QString details;  // what it does, its options, an example
};

const std::vector<Command>& commands();
const Command* findCommand(const QString& name);

// `kerdesbank help`: every command, the CSV's columns and rules, the exit codes.
QString helpText();
// `kerdesbank help COMMAND`: its synopsis and details, the exit codes; the CSV's rules for the
// commands that read or write one.
QString helpText(const Command& command);
// The short reminder printed after a wrong use: the synopsis of `command`, or of every command.
QString usageText(const QString& command = {});

// Runs the command line (the arguments after the program's name).
int runKerdesbank(const QStringList& args);

} // namespace kviz::kerdesbank
