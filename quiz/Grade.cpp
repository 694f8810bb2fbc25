// SPDX-License-Identifier: GPL-3.0-or-later
// The performance grade on `jegy`, asked for by the pupil or at the end of a test.
#include "Arithmetic32.h"
#include "ControlNames.h"
#include "TForm1.h"

namespace kviz {

namespace {

QString gradeFor(std::int32_t percent) {
    if (percent >= 90)
        return QStringLiteral("5");
    if (percent >= 75)
        return QStringLiteral("4");
    if (percent >= 50)
        return QStringLiteral("3");
    if (percent >= 30)
        return QStringLiteral("2");
    return QStringLiteral("1");
}

} // namespace

void TForm1::jegyClick() {
    showGrade(TestEnd::EarlyGrade);
}

void TForm1::showGrade(TestEnd how) {
    controls_.setText(ctl::DBMemo1, QString());
    controls_.setText(ctl::edit, QString());

    controls_.setEnabled(ctl::start, false);
    controls_.setEnabled(ctl::teszt, false);
    controls_.setVisible(ctl::edit, false);
    controls_.setEnabled(ctl::jegy, true);
    controls_.setEnabled(ctl::kilep, true);

    if (maxPoints <= 0)
        return;

    // A test stopped early is graded as if each question not shown had been worth 4 points.
    const std::int32_t limit = profile_.earlyStopLimit;
    if (testNo > 0 && testNo < limit && !finished)
        maxPoints = add32(sub32(maxPoints, mul32(4, testNo)), mul32(4, limit));

    // The adjustment only adds, so maxPoints is still positive (short of a 32-bit wrap-around).
    if (maxPoints != 0)
        controls_.setText(ctl::jegy, gradeFor(percentOf(points, maxPoints)));

    controls_.setEnabled(ctl::menu, true);
    finished = true;
    controls_.setText(ctl::javit, QStringLiteral("Vége"));

    // Last, so that the pupil sees the grade even when the result cannot be stored.
    if (testNo > 0 && !testResultRecorded_) {
        testResultRecorded_ = true;
        recordTestResult(how);
    }
}

} // namespace kviz
