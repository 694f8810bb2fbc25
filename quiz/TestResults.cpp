// SPDX-License-Identifier: GPL-3.0-or-later
// The result of a test, handed to the results sink when the test's grade is first shown, with
// every question the pupil met and the answer given. Practice is never recorded; what the pupil
// sees does not depend on whether the result could be stored.
#include "Arithmetic32.h"
#include "ControlNames.h"
#include "TForm1.h"

#include <algorithm>

namespace kviz {

void TForm1::noteTestQuestion() {
    AskedQuestion q;
    q.record = add32(tabla_.offset(), 1);
    // The first line as the pupil read it in the question view.
    q.text = controls_[ctl::DBMemo1].text.section(QLatin1Char('\n'), 0, 0).trimmed();
    const std::int32_t kind = valasz();
    if (isTypedQuestion(kind)) {
        q.rightAnswer = tabla_.readText(QuestionField::Szoveg);
    } else {
        const std::int32_t option = tabla_.readInt(QuestionField::Feladat);
        q.rightAnswer = option >= 1 && option <= kMostLetters ? QString(optionLetter(option))
                                                              : QString::number(option);
    }
    q.worth = pointsOf(kind);
    asked_.push_back(std::move(q));
}

void TForm1::noteTestAnswer(const QString& answer, bool right, std::int32_t earned) {
    // Only the question in front of the pupil takes an answer, and only its first.
    if (asked_.empty() || !asked_.back().answer.isEmpty() || asked_.back().right)
        return;
    AskedQuestion& q = asked_.back();
    q.answer = answer;
    q.right = right;
    q.points = earned;
}

void TForm1::recordTestResult(TestEnd how) {
    TestResult r;
    r.name = pupilName_;
    r.group = pupilGroup_;
    r.program = profile_.program;
    r.topic = topic;
    if (const TopicButton* b = profile_.topicButton(topic))
        r.topicTitle = b->title.isEmpty() ? b->caption : b->title;
    // testNo has passed the test's length once the last question's "Tovább" ended the test.
    r.questions = std::min(testNo, profile_.testLength);
    r.points = points;
    r.maxPoints = maxPoints;
    r.percent = maxPoints != 0 ? percentOf(points, maxPoints) : 0;
    r.grade = controls_[ctl::jegy].text;
    if (profile_.elapsedClock)
        r.secondsUsed = add32(mul32(elapsedMinutes, 60), elapsedSeconds);
    r.end = how;
    r.asked = asked_;
    results_->record(r);
}

} // namespace kviz
