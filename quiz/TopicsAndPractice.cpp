// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a topic and drawing practice questions.
#include "Arithmetic32.h"
#include "ControlNames.h"
#include "TForm1.h"

namespace kviz {

void TForm1::tema1Click() {
    topicButtonClick(1);
}
void TForm1::tema2Click() {
    topicButtonClick(2);
}
void TForm1::tema3Click() {
    topicButtonClick(3);
}
void TForm1::tema4Click() {
    topicButtonClick(4);
}
void TForm1::tema5Click() {
    topicButtonClick(5);
}
void TForm1::tema6Click() {
    topicButtonClick(6);
}
void TForm1::tema7Click() {
    topicButtonClick(7);
}
void TForm1::tema8Click() {
    topicButtonClick(8);
}

void TForm1::topicButtonClick(int button) {
    // Buttons in profile order: tema1 .. tema5 (summary in grades 5 and 6), grade 7 up to BitBtn1.
    if (button < 1 || button > static_cast<int>(profile_.topics.size()))
        return;
    const TopicButton& pressed = profile_.topics[static_cast<std::size_t>(button - 1)];
    if (pressed.control == profile_.summaryButton)
        chooseSummary();
    else
        chooseTopic(pressed.topic);
}

void TForm1::chooseTopic(std::int32_t n) {
    topic = n;
    if (profile_.hasTitleLabel)
        controls_.setText(ctl::cim, profile_.titleOf(n));

    if (profile_.walksTopicBlocks) {
        holdingViews([this, n] {
            tabla_.open();
            random_->reseed();
            locateTopicBlock(n);
        });
    }

    controls_.setEnabled(ctl::teszt, true);
    controls_.setEnabled(ctl::start, true);
    controls_.setEnabled(ctl::javit, true);

    // Every other topic button is locked; the summary button of grades 5 and 6 is one of them.
    for (const TopicButton& b : profile_.topics)
        if (b.topic != n)
            controls_.setEnabled(b.control, false);

    if (profile_.extraFocusMoves)
        controls_.setFocus(ctl::teszt);
}

void TForm1::chooseSummary() {
    summaryMode = true;

    controls_.setEnabled(ctl::teszt, false);
    controls_.setEnabled(ctl::start, true);
    controls_.setEnabled(ctl::javit, true);

    for (const TopicButton& b : profile_.topics)
        if (b.control != profile_.summaryButton)
            controls_.setEnabled(b.control, false);
}

void TForm1::startClick() {
    controls_.setEnabled(ctl::menu, true);
    controls_.setVisible(ctl::helyesen, false);
    controls_.setVisible(ctl::helyes, false);
    controls_.setText(ctl::edit, QString());
    controls_.setVisible(ctl::edit, false);
    finished = false;

    setAnswerButtonsEnabled(true);
    controls_.setText(ctl::javit, QStringLiteral("?"));
    controls_.setEnabled(ctl::start, true);
    controls_.setEnabled(ctl::teszt, false);
    if (profile_.memoHiddenOutsideQuestions)
        controls_.setVisible(ctl::DBMemo1, true);

    holdingViews([this] {
        tabla_.open();
        random_->reseed();
        drawPracticeQuestion();
    });

    controls_.setEnabled(ctl::start, false);
    countQuestion();
    showAnswerBox();
    offerOptionsOfQuestion();
    controls_.setText(ctl::start, QStringLiteral("Tovább"));

    if (profile_.extraFocusMoves && !isTypedQuestion(valasz()))
        controls_.setFocus(ctl::a);
}

void TForm1::drawPracticeQuestion() {
    if (summaryMode)
        requireSummaryQuestions();
    else
        requireQuestionsOf(topic);

    // In summary mode every record drawn comes with a topic of its own drawn, so every record of
    // topics 1 to 4 is equally likely and `cim` ends on the accepted record's topic.
    do {
        tabla_.goToRandomRecord(*random_);
        if (summaryMode)
            topic = add32(random_->next(4), 1);
        if (profile_.hasTitleLabel && topic >= 1 && topic <= 4)
            controls_.setText(ctl::cim, profile_.titleOf(topic));
    } while (tabla_.readInt(QuestionField::Tema) != topic);
}

} // namespace kviz
