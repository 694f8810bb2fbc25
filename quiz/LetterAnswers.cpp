// SPDX-License-Identifier: GPL-3.0-or-later
// Letter answers, their feedback on `javit`, and the running percentage on `jegy`.
#include "Arithmetic32.h"
#include "ControlNames.h"
#include "TForm1.h"

namespace kviz {

void TForm1::aClick() {
    letterClick(1);
}
void TForm1::bClick() {
    letterClick(2);
}
void TForm1::cClick() {
    letterClick(3);
}
void TForm1::dClick() {
    letterClick(4);
}
void TForm1::eClick() {
    letterClick(5);
}
void TForm1::fClick() {
    letterClick(6);
}

void TForm1::letterClick(std::int32_t k) {
    setAnswerButtonsEnabled(false);

    // Grades 5 and 6 open the way on here; grade 7 leaves it to `ert`.
    if (profile_.scoreMarksAnswered) {
        if (testNo > 0)
            controls_.setEnabled(ctl::teszt, true);
        if (testNo == 0)
            controls_.setEnabled(ctl::start, true);
    }

    const bool right = tabla_.readInt(QuestionField::Feladat) == k;
    if (testNo > 0)
        noteTestAnswer(QString(optionLetter(k)), right, right ? valasz() : 0);
    if (right) {
        points = add32(points, valasz());
        controls_.setText(ctl::pont, QString::number(points));
        controls_.setText(ctl::javit, QStringLiteral("OK"));
        controls_.setKind(ctl::javit, ButtonKind::OK);
    } else {
        // A change of kind replaces the caption with "&No"; a second wrong answer keeps "NO".
        controls_.setText(ctl::javit, QStringLiteral("NO"));
        controls_.setKind(ctl::javit, ButtonKind::No);
    }

    if (maxPoints > 0)
        ert();
}

void TForm1::ert() {
    controls_.setEnabled(ctl::jegy, true);
    if (profile_.scoreMarksAnswered)
        finished = true;
    controls_.setText(ctl::jegy, QString::number(percentOf(points, maxPoints)) + u'%');
    if (!profile_.scoreMarksAnswered)
        enableNextAndFocus();
}

} // namespace kviz
