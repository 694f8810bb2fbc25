// SPDX-License-Identifier: GPL-3.0-or-later
// Letter answers, their feedback on `javit`, and the running percentage on `jegy`.
#include "Arithmetic32.h"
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
            controls_.setEnabled(QStringLiteral("teszt"), true);
        if (testNo == 0)
            controls_.setEnabled(QStringLiteral("start"), true);
    }

    const QString javit = QStringLiteral("javit");
    const bool right = tabla_.readInt(QuestionField::Feladat) == k;
    if (testNo > 0)
        noteTestAnswer(QString(optionLetter(k)), right, right ? valasz() : 0);
    if (right) {
        points = add32(points, valasz());
        controls_.setText(QStringLiteral("pont"), QString::number(points));
        controls_.setText(javit, QStringLiteral("OK"));
        controls_.setKind(javit, ButtonKind::OK);
    } else {
        // A change of kind replaces the caption with "&No"; a second wrong answer keeps "NO".
        controls_.setText(javit, QStringLiteral("NO"));
        controls_.setKind(javit, ButtonKind::No);
    }

    if (maxPoints > 0)
        ert();
}

void TForm1::ert() {
    const QString jegy = QStringLiteral("jegy");
    controls_.setEnabled(jegy, true);
    if (profile_.scoreMarksAnswered)
        finished = true;
    controls_.setText(jegy, QString::number(percentOf(points, maxPoints)) + u'%');
    if (!profile_.scoreMarksAnswered)
        enableNextAndFocus();
}

} // namespace kviz
