// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriverSession.h"

#include "Dispatch.h"
#include "QuestionTableOpener.h"
#include "StateJson.h"

#include <QTime>

namespace kviz {

namespace {

QByteArray errorLine(QString message) {
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return "error: " + message.toUtf8();
}

std::int64_t parseInteger(const QString& word, const QString& command) {
    bool ok = false;
    const qlonglong v = word.toLongLong(&ok);
    if (!ok)
        throw ScriptError(QStringLiteral("%1: \"%2\" is not an integer").arg(command, word));
    return v;
}

void noArgument(const QString& command, const QString& arg) {
    if (!arg.isEmpty())
        throw ScriptError(QStringLiteral("%1 takes no argument").arg(command));
}

} // namespace

DriverSession::DriverSession(const Profile& profile, Output out)
    : DriverSession(profile, questionTableOpener(profile.tableFile, profile.hasPicture),
                    std::move(out)) {}

DriverSession::DriverSession(const Profile& profile, Tabla::Opener opener, Output out)
    : DriverSession(profile, std::move(opener), std::move(out), std::make_unique<ScriptedRandom>(),
                    std::make_unique<SettableClock>()) {}

DriverSession::DriverSession(const Profile& profile, Tabla::Opener opener, Output out,
                             std::unique_ptr<ScriptedRandom> random,
                             std::unique_ptr<SettableClock> clock)
    : out_(std::move(out)), random_(random.get()), clock_(clock.get()),
      form_(profile, std::move(opener), std::move(random), std::move(clock), resultsFromAliases()),
      input_(form_, [this](const std::function<void()>& handler) {
          if (const auto message = runGuarded(handler))
              print(errorLine(*message));
      }) {}

bool DriverSession::execute(const QString& rawLine) {
    if (form_.closeRequested())
        return false;
    // Indentation before the command is allowed; what follows the command is kept as it stands.
    qsizetype start = 0;
    while (start < rawLine.size() && rawLine[start].isSpace())
        ++start;
    const QString line = rawLine.mid(start);
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return true;

    // The command is the first word; its argument is everything after the single space that
    // follows it, kept as it stands (null when there is no space at all).
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    const QString command = space < 0 ? line : line.left(space);
    const QString rest = space < 0 ? QString() : line.mid(space + 1);
    // Commands other than type and paste take words: spaces around them do not count.
    const QString arg = rest.trimmed();

    if (command == QLatin1String("click")) {
        if (arg.isEmpty() || !form_.controls().has(arg))
            throw ScriptError(QStringLiteral("click: \"%1\" is no control of %2")
                                  .arg(arg, form_.profile().program));
        input_.click(arg);
    } else if (command == QLatin1String("type")) {
        input_.type(rest);
    } else if (command == QLatin1String("backspace")) {
        noArgument(command, arg);
        input_.backspace();
    } else if (command == QLatin1String("paste")) {
        input_.paste(rest);
    } else if (command == QLatin1String("key")) {
        key(arg);
    } else if (command == QLatin1String("tick")) {
        const std::int64_t n = arg.isEmpty() ? 1 : parseInteger(arg, command);
        if (n < 0)
            throw ScriptError(QStringLiteral("tick: the count cannot be negative"));
        for (std::int64_t i = 0; i < n && !form_.closeRequested(); ++i)
            input_.tick();
    } else if (command == QLatin1String("random")) {
        const QStringList values = arg.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (values.isEmpty())
            throw ScriptError(QStringLiteral("random needs at least one value"));
        std::vector<std::int64_t> parsed;
        for (const QString& v : values)
            parsed.push_back(parseInteger(v, command));
        for (std::int64_t v : parsed)
            random_->queue(v);
    } else if (command == QLatin1String("time")) {
        const QTime t = QTime::fromString(arg, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            throw ScriptError(QStringLiteral("time: \"%1\" is not HH:MM:SS").arg(arg));
        clock_->set(t);
    } else if (command == QLatin1String("state")) {
        noArgument(command, arg);
        if (const auto message = runGuarded([this] { print(stateLine(form_)); }))
            print(errorLine(*message));
    } else {
        throw ScriptError(QStringLiteral("unknown command \"%1\"").arg(command));
    }

    if (form_.closeRequested()) {
        print("closed");
        return false;
    }
    return true;
}

void DriverSession::key(const QString& name) {
    if (name == QLatin1String("Enter")) {
        input_.enter();
    } else if (name == QLatin1String("Escape")) {
        input_.escape();
    } else if (name == QLatin1String("Tab")) {
        input_.tab(false);
    } else if (name == QLatin1String("Shift+Tab")) {
        input_.tab(true);
    } else if (name.startsWith(QLatin1String("Alt+")) && name.size() == 5 &&
               name[4].isLetterOrNumber()) {
        input_.alt(name[4]);
    } else {
        throw ScriptError(QStringLiteral("key: unknown key \"%1\"").arg(name));
    }
}

} // namespace kviz
