// SPDX-License-Identifier: GPL-3.0-or-later
// Back to the topic menu. Which topic was chosen, the records asked in tests and grade 7's topic
// run stay as they are; so do the answer buttons, `javit`, `cim` and the right-answer display.
#include "ControlNames.h"
#include "TForm1.h"

namespace kviz {

void TForm1::menuClick() {
    questionNo = 0;
    points = 0;
    maxPoints = 0;
    testNo = 0;
    summaryMode = false;
    if (profile_.elapsedClock) {
        elapsedSeconds = 0;
        elapsedMinutes = 0;
    }

    for (const TopicButton& b : profile_.topics)
        controls_.setEnabled(b.control, true);

    controls_.setEnabled(ctl::jegy, false);
    controls_.setEnabled(ctl::start, false);
    controls_.setEnabled(ctl::teszt, false);

    controls_.setText(ctl::start, QStringLiteral("Gyakorlás"));
    controls_.setText(ctl::teszt, QStringLiteral("Teszt"));
    controls_.setText(ctl::jegy, QStringLiteral("teljesítmény"));
    controls_.setText(ctl::javit, QStringLiteral("?"));

    controls_.setText(ctl::edit, QString());
    controls_.setVisible(ctl::edit, false);
    controls_.setText(ctl::DBMemo1, QString());

    controls_.setText(ctl::pont, QStringLiteral(" "));
    controls_.setText(ctl::sor, QStringLiteral(" "));

    if (profile_.extraFocusMoves)
        controls_.setFocus(ctl::tema1);
    if (profile_.memoHiddenOutsideQuestions)
        controls_.setVisible(ctl::DBMemo1, false);
}

} // namespace kviz
