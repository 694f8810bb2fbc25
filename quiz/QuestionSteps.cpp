// SPDX-License-Identifier: GPL-3.0-or-later
// Steps that practice and test questions share: counting the question, offering its options or
// the answer box, and refusing a draw for a topic the question table has no question for.
#include "Arithmetic32.h"
#include "ControlNames.h"
#include "QuizMessages.h"
#include "TForm1.h"
#include "TableError.h"
#include "TableMessages.h"

namespace kviz {

std::int32_t TForm1::valasz() const {
    return tabla_.readInt(QuestionField::Valasz);
}

void TForm1::setAnswerButtonsEnabled(bool enabled) {
    for (const QString& letter : profile_.answerButtons)
        controls_.setEnabled(letter, enabled);
}

void TForm1::countQuestion() {
    questionNo = add32(questionNo, 1);
    controls_.setText(ctl::sor, QString::number(questionNo));
    maxPoints = add32(maxPoints, pointsOf(valasz()));
}

void TForm1::offerOptionsOfQuestion() {
    // A letter question offers as many letters as Válasz says; a program without `f` has nothing
    // more to take away at 5, nor any program at 6.
    const std::int32_t options = valasz();
    if (!isLetterQuestion(options))
        return;
    for (qsizetype i = options; i < profile_.answerButtons.size(); ++i)
        controls_.setEnabled(profile_.answerButtons[i], false);
}

void TForm1::showAnswerBox() {
    if (!isTypedQuestion(valasz()))
        return;
    setAnswerButtonsEnabled(false);
    controls_.setText(ctl::javit, QStringLiteral("?"));
    controls_.setEnabled(ctl::start, false);
    controls_.setVisible(ctl::edit, true);
    controls_.setFocus(ctl::edit);
    controls_.setReadOnly(ctl::edit, false);
}

void TForm1::enableNextAndFocus() {
    if (testNo > 0) {
        controls_.setEnabled(ctl::teszt, true);
        controls_.setFocus(ctl::teszt);
    }
    if (testNo == 0) {
        controls_.setEnabled(ctl::start, true);
        controls_.setFocus(ctl::start);
    }
}

void TForm1::requireQuestionsOf(std::int32_t n) const {
    if (!tabla_.offsetsWith(QuestionField::Tema, n).empty())
        return;
    const TopicButton* button = profile_.topicButton(n);
    std::string detail = "no record with Tema " + std::to_string(n);
    if (button)
        throw TableError(msg::NoQuestionsForNamedTopic, {QString::number(n), button->caption},
                         std::move(detail));
    throw TableError(msg::NoQuestionsForTopic, {QString::number(n)}, std::move(detail));
}

void TForm1::requireSummaryQuestions() const {
    for (std::int32_t n = 1; n <= 4; ++n)
        if (!tabla_.offsetsWith(QuestionField::Tema, n).empty())
            return;
    throw TableError(msg::NoSummaryQuestions, {}, "no record with Tema 1 to 4");
}

} // namespace kviz
