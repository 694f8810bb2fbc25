// SPDX-License-Identifier: GPL-3.0-or-later
// Back to the topic menu. Which topic was chosen, the records asked in tests and grade 7's topic
// run stay as they are; so do the answer buttons, `javit`, `cim` and the right-answer display.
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

    controls_.setEnabled(QStringLiteral("jegy"), false);
    controls_.setEnabled(QStringLiteral("start"), false);
    controls_.setEnabled(QStringLiteral("teszt"), false);

    controls_.setText(QStringLiteral("start"), QStringLiteral("Gyakorlás"));
    controls_.setText(QStringLiteral("teszt"), QStringLiteral("Teszt"));
    controls_.setText(QStringLiteral("jegy"), QStringLiteral("teljesítmény"));
    controls_.setText(QStringLiteral("javit"), QStringLiteral("?"));

    controls_.setText(QStringLiteral("edit"), QString());
    controls_.setVisible(QStringLiteral("edit"), false);
    controls_.setText(QStringLiteral("DBMemo1"), QString());

    controls_.setText(QStringLiteral("pont"), QStringLiteral(" "));
    controls_.setText(QStringLiteral("sor"), QStringLiteral(" "));

    if (profile_.extraFocusMoves)
        controls_.setFocus(QStringLiteral("tema1"));
    if (profile_.memoHiddenOutsideQuestions)
        controls_.setVisible(QStringLiteral("DBMemo1"), false);
}

} // namespace kviz
