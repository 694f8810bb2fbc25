// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankCheck.h"
#include "MemoryQuestionSource.h"
#include "QuestionSource.h"

#include <QString>

#include <memory>
#include <optional>

namespace kviz::bank {

struct OpenedBank {
    std::unique_ptr<QuestionSource> source;
    bool hasPicture = false; // the table has a "Kép" field
    // What the table's header says of it that a teacher should hear: that it names no code page
    // (and which one its texts are read with then).
    std::vector<Finding> headerFindings;
};

// Opens a question table read-only, its .MB found beside it without regard to case.
// `withPicture`: whether "Kép" must be there; nullopt takes it when the table has it.
// Throws TableError with the reader's Hungarian message.
OpenedBank openBankTable(const QString& dbPath, int fallbackCodepage,
                         std::optional<bool> withPicture);

// Every question of `source`, read whole so that one damaged value never locks the teacher out
// of the others: a value that cannot be read is left empty (null) and named in `unreadable`
// (record, field and why, as an error), for the teacher to fix or delete.
struct RescuedQuestions {
    std::vector<QuestionRecord> records;
    std::vector<Finding> unreadable;
};
RescuedQuestions rescueQuestions(const QuestionSource& source, bool withPicture);

} // namespace kviz::bank
