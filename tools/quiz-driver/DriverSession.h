// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Clock.h"
#include "FormInput.h"
#include "RandomSource.h"
#include "TForm1.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kviz {

// A script line the driver cannot carry out: unknown command, missing or bad argument, a click on
// a name that is no control of the program.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// One program's form without a window, driven by script lines. The form draws from a scripted
// random source and reads a settable clock; the table is found as the programs find it.
class DriverSession {
public:
    // Every output line (without its line end) goes to `out`.
    using Output = std::function<void(const QByteArray& line)>;

    DriverSession(const Profile& profile, Output out);
    DriverSession(const Profile& profile, Tabla::Opener opener, Output out);

    // Carries out one script line; blank lines and "#" comments do nothing. Raises ScriptError
    // for a malformed line. Returns false once the window has closed ("closed" was printed).
    bool execute(const QString& rawLine);

    TForm1& form() { return form_; }

private:
    // The form owns the random source and the clock; the session keeps plain pointers to them to
    // queue values and set the time.
    DriverSession(const Profile& profile, Tabla::Opener opener, Output out,
                  std::unique_ptr<ScriptedRandom> random, std::unique_ptr<SettableClock> clock);
    void print(const QByteArray& line) { out_(line); }
    void key(const QString& name);

    Output out_;
    ScriptedRandom* random_;
    SettableClock* clock_;
    TForm1 form_;
    FormInput input_;
};

} // namespace kviz
