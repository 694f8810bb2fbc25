// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "CodePage.h"
#include "Commands.h"
#include "KerdesbankMessages.h"
#include "Paths.h"

#include <QTextStream>

namespace kviz::kerdesbank {

void printOut(const QString& text) {
    QTextStream out(stdout);
    out << text << '\n';
}

void printErr(const QString& text) {
    QTextStream err(stderr);
    err << text << '\n';
}

int wrongUsage() {
    QTextStream(stderr) << usageText();
    return 2;
}

int wrongUsage(const ErrorKind& kind, const QStringList& values, const QString& command) {
    QTextStream err(stderr);
    err << render(kind, values) << "\n\n" << usageText(command);
    return 2;
}

int failure(const Error& error) {
    printErr(error.message());
    return 1;
}

int failure(const ErrorKind& kind, const QStringList& values) {
    printErr(render(kind, values));
    return 1;
}

std::optional<CommandArgs> parseCommandArgs(const QString& command, const QStringList& args,
                                            const CommandSyntax& syntax) {
    CommandArgs out;
    out.command = command;
    bool optionsEnded = false; // after "--" everything is a file name
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !a.startsWith(QLatin1String("--"))) {
            out.positional << a;
            continue;
        }
        QString name = a.mid(2);
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        const QString inlineValue = eq >= 0 ? name.mid(eq + 1) : QString();
        if (eq >= 0)
            name.truncate(eq);
        if (syntax.switches.contains(name) && eq < 0) {
            out.switches << name;
            continue;
        }
        if (!syntax.options.contains(name)) {
            wrongUsage(msg::UnknownOption, {a}, command);
            return std::nullopt;
        }
        if (eq >= 0) {
            out.options[name] = inlineValue;
        } else if (i + 1 < args.size()) {
            out.options[name] = args[++i];
        } else {
            wrongUsage(msg::OptionWithoutValue, {name}, command);
            return std::nullopt;
        }
    }
    if (out.positional.size() != syntax.positionalCount) {
        wrongUsage(
            msg::WrongFileCount,
            {QString::number(syntax.positionalCount), QString::number(out.positional.size())},
            command);
        return std::nullopt;
    }
    return out;
}

std::optional<int> codepageOption(const CommandArgs& args) {
    if (!args.has(QStringLiteral("codepage")))
        return kDefaultCodepage;
    const QString text = args.option(QStringLiteral("codepage"));
    bool ok = false;
    const int cp = text.toInt(&ok);
    if (!ok || cp <= 0 || cp > 65535 || !CodePage::isKnown(cp)) {
        wrongUsage(msg::UnknownCodepageOption, {text}, args.command);
        return std::nullopt;
    }
    return cp;
}

std::optional<const Profile*> programOption(const CommandArgs& args, const QString& path) {
    if (args.has(QStringLiteral("program"))) {
        const QString name = args.option(QStringLiteral("program"));
        for (const Profile* p : allProfiles())
            if (p->program.compare(name, Qt::CaseInsensitive) == 0)
                return p;
        wrongUsage(msg::UnknownProgramOption, {name, allProgramNames(u", ", u" vagy ")},
                   args.command);
        return std::nullopt;
    }
    return profileByTableName(path);
}

const Profile* requiredProgram(const CommandArgs& args, const QString& path) {
    const auto profile = programOption(args, path);
    if (!profile)
        return nullptr;
    if (!*profile)
        wrongUsage(msg::ProgramNotNamed, {shownPath(path), allProgramNames(u", ", u" vagy ")},
                   args.command);
    return *profile;
}

} // namespace kviz::kerdesbank
