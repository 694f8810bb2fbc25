// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"
#include "Profile.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace kviz::kerdesbank {

// A command's arguments: the plain ones in order, options given as "--name value" or
// "--name=value", and switches given as "--name".
struct CommandArgs {
    QString command;
    QStringList positional;
    std::map<QString, QString> options;
    QStringList switches;

    QString option(const QString& name) const {
        const auto it = options.find(name);
        return it == options.end() ? QString() : it->second;
    }
    bool has(const QString& name) const { return options.count(name) > 0; }
    bool isSet(const QString& switchName) const { return switches.contains(switchName); }
};

// What a command accepts besides its file names.
struct CommandSyntax {
    QStringList options;  // take a value: "codepage", "program"
    QStringList switches; // stand alone: "felulir", "comma"
    int positionalCount = 1;
};

// Splits the arguments of `command`; prints a Hungarian message with the command's usage and
// returns nullopt for an unknown option, an option without its value, or a count of plain
// arguments other than the syntax asks.
std::optional<CommandArgs> parseCommandArgs(const QString& command, const QStringList& args,
                                            const CommandSyntax& syntax);

// Prints the usage of every command to standard error; returns 2, the exit code of wrong use.
int wrongUsage();
// Prints the message of `kind` with `values` and the usage of `command` (all commands when
// empty) to standard error; returns 2.
int wrongUsage(const ErrorKind& kind, const QStringList& values, const QString& command = {});
// Prints the error's message to standard error; returns 1.
int failure(const Error& error);
int failure(const ErrorKind& kind, const QStringList& values);
void printOut(const QString& text);
void printErr(const QString& text);

// The code page of Hungarian DOS tables: what `import` writes, and how the reading commands take a
// table whose header names no code page, as the machine's alias file does.
inline constexpr int kDefaultCodepage = 852;

// Reads a --codepage value (kDefaultCodepage without one); nullopt (after a message) when it is
// no code page iconv knows.
std::optional<int> codepageOption(const CommandArgs& args);

// The program a command works for: --program (matched without regard to case) or, failing that,
// the one whose table `path` is named after (KVZ5.DB, komp.csv, …). nullptr when neither says;
// nullopt (after a message) when --program names no program.
std::optional<const Profile*> programOption(const CommandArgs& args, const QString& path);
// The same for a command that needs a program: nullptr (after a message) when none is named.
const Profile* requiredProgram(const CommandArgs& args, const QString& path);

} // namespace kviz::kerdesbank
