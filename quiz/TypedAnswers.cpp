// SPDX-License-Identifier: GPL-3.0-or-later
// Judging a typed answer, at the change of `edit` that makes it as long as the expected one.
#include "Arithmetic32.h"
#include "ControlNames.h"
#include "TForm1.h"

namespace kviz {

void TForm1::editChange() {

    QString expected = tabla_.readText(QuestionField::Szoveg);
    QString typed = controls_[ctl::edit].text;
    if (expected == typed && typedLength(expected) == typedLength(typed)) {
        if (testNo > 0)
            noteTestAnswer(typed, true, typedAnswerPoints(valasz()));
        points = add32(points, typedAnswerPoints(valasz()));
        controls_.setText(ctl::pont, QString::number(points));
        controls_.setText(ctl::javit, QStringLiteral("OK"));
        controls_.setReadOnly(ctl::edit, true);
        controls_.setKind(ctl::javit, ButtonKind::OK);
        if (maxPoints > 0)
            ert();
        enableNextAndFocus();
    }

    expected = tabla_.readText(QuestionField::Szoveg);
    typed = controls_[ctl::edit].text;
    if (expected != typed && typedLength(expected) == typedLength(typed)) {
        if (testNo > 0)
            noteTestAnswer(typed, false, 0);
        controls_.setText(ctl::javit, QStringLiteral("NO"));
        controls_.setKind(ctl::javit, ButtonKind::No);
        controls_.setReadOnly(ctl::edit, true);
        if (maxPoints > 0)
            ert();
        // Only practice shows the right answer; a test never does.
        if (testNo == 0) {
            controls_.setVisible(ctl::helyes, true);
            controls_.setVisible(ctl::helyesen, true);
            controls_.setText(ctl::helyesen, expected);
        }
        enableNextAndFocus();
    }
}

} // namespace kviz
