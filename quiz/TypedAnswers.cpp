// SPDX-License-Identifier: GPL-3.0-or-later
// Judging a typed answer, at the change of `edit` that makes it as long as the expected one.
#include "Arithmetic32.h"
#include "TForm1.h"

namespace kviz {

void TForm1::editChange() {
    const QString edit = QStringLiteral("edit");
    const QString javit = QStringLiteral("javit");

    QString expected = tabla_.readText(QuestionField::Szoveg);
    QString typed = controls_[edit].text;
    if (expected == typed && typedLength(expected) == typedLength(typed)) {
        if (testNo > 0)
            noteTestAnswer(typed, true, typedAnswerPoints(valasz()));
        points = add32(points, typedAnswerPoints(valasz()));
        controls_.setText(QStringLiteral("pont"), QString::number(points));
        controls_.setText(javit, QStringLiteral("OK"));
        controls_.setReadOnly(edit, true);
        controls_.setKind(javit, ButtonKind::OK);
        if (maxPoints > 0)
            ert();
        enableNextAndFocus();
    }

    expected = tabla_.readText(QuestionField::Szoveg);
    typed = controls_[edit].text;
    if (expected != typed && typedLength(expected) == typedLength(typed)) {
        if (testNo > 0)
            noteTestAnswer(typed, false, 0);
        controls_.setText(javit, QStringLiteral("NO"));
        controls_.setKind(javit, ButtonKind::No);
        controls_.setReadOnly(edit, true);
        if (maxPoints > 0)
            ert();
        // Only practice shows the right answer; a test never does.
        if (testNo == 0) {
            controls_.setVisible(QStringLiteral("helyes"), true);
            controls_.setVisible(QStringLiteral("helyesen"), true);
            controls_.setText(QStringLiteral("helyesen"), expected);
        }
        enableNextAndFocus();
    }
}

} // namespace kviz
