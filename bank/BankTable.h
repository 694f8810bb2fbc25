#pragma once

#include "QuestionSource.h"

#include <QString>

#include <memory>
#include <optional>

namespace kviz::bank {

struct OpenedBank {
    std::unique_ptr<QuestionSource> source;
    bool hasPicture = false; // the table has a "Kép" field
};

// Opens a question table read-only, its .MB found beside it without regard to case.
// `withPicture`: whether "Kép" must be there; nullopt takes it when the table has it.
// Throws TableError with the reader's Hungarian message.
OpenedBank openBankTable(const QString& dbPath, int fallbackCodepage,
                         std::optional<bool> withPicture);

} // namespace kviz::bank
