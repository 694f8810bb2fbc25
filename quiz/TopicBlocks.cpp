// SPDX-License-Identifier: GPL-3.0-or-later
// Grade 7: a topic's questions form one unbroken run of records. The topic choice finds the run
// and a random record in it; each test question is the next record of the run, wrapping around.
// blockFirst and blockLast are record numbers (from 1), blockPos an offset (from 0). A record
// whose topic cannot be read belongs to no topic's run: the walk passes over it and says so once
// the choice is made, so one damaged record never blocks every topic.
#include "Arithmetic32.h"
#include "Error.h"
#include "TForm1.h"

namespace kviz {

std::optional<std::int32_t> TForm1::temaOrPassOver() {
    try {
        return tabla_.readInt(QuestionField::Tema);
    } catch (const Error&) {
        reportAfterStep(std::current_exception());
        return std::nullopt;
    }
}

void TForm1::locateTopicBlock(std::int32_t n) {
    tabla_.first();
    std::int32_t i = 1;

    // The table begins with topic 1, so its run needs no search for its start: only records
    // whose topic cannot be read are passed over before it.
    if (n >= 2) {
        while (i <= tabla_.recordCount() && temaOrPassOver() != n) {
            tabla_.next();
            i = add32(i, 1);
        }
    } else {
        while (i <= tabla_.recordCount() && !temaOrPassOver()) {
            tabla_.next();
            i = add32(i, 1);
        }
    }
    blockFirst = i;

    while (i <= tabla_.recordCount() && temaOrPassOver() == n) {
        tabla_.next();
        i = add32(i, 1);
    }
    blockLast = sub32(i, 1);

    const std::int32_t length = add32(sub32(blockLast, blockFirst), 1);
    blockPos = add32(random_->next(length), sub32(blockFirst, 1));
}

void TForm1::goToNextBlockRecord() {
    // A topic without records has an empty run: its questions would all land on the last record
    // of the table, questions of another topic.
    requireQuestionsOf(topic);

    blockPos = add32(blockPos, 1);
    if (sub32(blockLast, 1) < blockPos)
        blockPos = sub32(blockFirst, 1);
    tabla_.first();
    tabla_.moveBy(blockPos);
}

} // namespace kviz
