// SPDX-License-Identifier: GPL-3.0-or-later
// The clock label `ido`: the time of day in grades 5 and 6; in grade 7 the time spent since the
// first question, which also ends a test at its time limit.
#include "Arithmetic32.h"
#include "ControlNames.h"
#include "TForm1.h"
#include "TimeOfDay.h"

namespace kviz {

void TForm1::Timer1Timer() {
    if (!profile_.elapsedClock) {
        controls_.setText(ctl::ido, timeOfDayText(clock_->timeOfDay()));
        return;
    }

    // The clock runs while a practice or test is under way: from its first question to the menu.
    const QString next = QStringLiteral("Tovább");
    if (controls_[ctl::start].text == next || controls_[ctl::teszt].text == next) {
        elapsedSeconds = add32(elapsedSeconds, 1);
        if (elapsedSeconds >= 60) {
            elapsedSeconds = 0;
            elapsedMinutes = add32(elapsedMinutes, 1);
        }
    }

    controls_.setText(ctl::ido, QString::number(elapsedMinutes) + QStringLiteral(" : ") +
                                    QString::number(elapsedSeconds));

    if (testNo > 0 && elapsedMinutes >= profile_.timeLimitMinutes)
        showGrade(TestEnd::TimeLimit);
}

} // namespace kviz
