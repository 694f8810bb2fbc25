// SPDX-License-Identifier: GPL-3.0-or-later
// Tests: a fixed number of questions of the chosen topic, ended by the grade. Grades 5 and 6 draw
// them at random without repeating a record within a run of the program; grade 7 walks the
// topic's run of records (TopicBlocks.cpp).
#include "Arithmetic32.h"
#include "ControlNames.h"
#include "TForm1.h"

#include <algorithm>
#include <utility>

namespace kviz {

void TForm1::tesztClick() {
    // A test whose result is kept starts by asking who takes it; the dialog's OK comes back here.
    if (testNo == 0 && !std::exchange(pupilConfirmed_, false) && results_->wantsPupil()) {
        showPupilDialog();
        return;
    }
    controls_.setText(ctl::edit, QString());
    controls_.setVisible(ctl::edit, false);
    finished = false;

    testNo = add32(testNo, 1);
    if (testNo == 1) {
        testResultRecorded_ = false;
        asked_.clear();
    }
    if (testNo > profile_.testLength) {
        setAnswerButtonsEnabled(false);
        controls_.setText(ctl::javit, QStringLiteral("vége"));
        controls_.setEnabled(ctl::teszt, false);
        controls_.setEnabled(ctl::start, false);
        controls_.setEnabled(ctl::jegy, true);
        controls_.setEnabled(ctl::kilep, true);
        showGrade(TestEnd::LastQuestion);
        return;
    }

    setAnswerButtonsEnabled(true);
    controls_.setEnabled(ctl::teszt, true);
    controls_.setText(ctl::javit, QStringLiteral("?"));
    controls_.setEnabled(ctl::start, false);
    controls_.setEnabled(ctl::jegy, false);
    controls_.setEnabled(ctl::kilep, false);
    if (profile_.memoHiddenOutsideQuestions)
        controls_.setVisible(ctl::DBMemo1, true);

    holdingViews([this] {
        tabla_.open();
        if (!profile_.walksTopicBlocks)
            random_->reseed();

        if (profile_.walksTopicBlocks)
            goToNextBlockRecord();
        else
            drawTestQuestion();
    });

    controls_.setEnabled(ctl::start, false);
    countQuestion();
    noteTestQuestion();
    offerOptionsOfQuestion();
    showAnswerBox();
    controls_.setText(ctl::teszt, QStringLiteral("Tovább"));
    controls_.setEnabled(ctl::teszt, false);

    if (profile_.extraFocusMoves && !isTypedQuestion(valasz()))
        controls_.setFocus(ctl::a);
}

void TForm1::drawTestQuestion() {
    requireQuestionsOf(topic);
    forgetUsedRecordsOfTopicIfAllUsed();

    // Every record drawn is entered, whatever its topic, so that no test of this run asks it.
    const auto used = [this](std::int32_t offset) {
        return std::find(usedRecords.begin(), usedRecords.end(), offset) != usedRecords.end();
    };
    for (;;) {
        tabla_.first();
        drawnRecord = random_->next(tabla_.recordCount());
        if (used(drawnRecord))
            continue; // asked before: this draw starts again from the first record
        usedRecords.push_back(drawnRecord);
        usedCount = static_cast<std::int32_t>(usedRecords.size());
        tabla_.moveBy(drawnRecord);
        if (tabla_.readInt(QuestionField::Tema) == topic)
            return;
    }
}

void TForm1::forgetUsedRecordsOfTopicIfAllUsed() {
    // Once every question of the topic has been asked, the topic starts over; records of other
    // topics stay entered, in their order.
    const std::vector<std::int32_t>& ofTopic = tabla_.offsetsWith(QuestionField::Tema, topic);
    const auto isOfTopic = [&ofTopic](std::int32_t offset) {
        return std::binary_search(ofTopic.begin(), ofTopic.end(), offset);
    };
    const auto usedOfTopic = std::count_if(usedRecords.begin(), usedRecords.end(), isOfTopic);
    if (usedOfTopic < static_cast<std::ptrdiff_t>(ofTopic.size()))
        return;
    std::erase_if(usedRecords, isOfTopic);
    usedCount = static_cast<std::int32_t>(usedRecords.size());
}

} // namespace kviz
