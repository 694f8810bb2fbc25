// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryQuestionSource.h"

#include "TableError.h"
#include "TableMessages.h"

namespace kviz {

std::int32_t MemoryQuestionSource::recordCount() const {
    return static_cast<std::int32_t>(records_->size());
}

const QuestionRecord& MemoryQuestionSource::at(std::int32_t row) const {
    if (row < 0 || row >= recordCount())
        throw TableError(msg::NoSuchRecord, {QString::number(row + 1)},
                         "memory source: row out of range");
    return (*records_)[static_cast<std::size_t>(row)];
}

std::optional<double> MemoryQuestionSource::number(std::int32_t row, QuestionField field) const {
    return recordNumber(at(row), field);
}

QString MemoryQuestionSource::text(std::int32_t row, QuestionField field) const {
    return recordText(at(row), field);
}

QByteArray MemoryQuestionSource::blob(std::int32_t row, QuestionField field) const {
    return recordPicture(at(row), field);
}

QuestionRecord recordAt(const QuestionSource& table, int row, bool withPicture) {
    QuestionRecord r;
    for (const DeclaredField& f : kQuestionFields) {
        if (f.pictureOnly && !withPicture)
            continue;
        if (f.number)
            r.*f.number = table.number(row, f.field);
        else if (f.text)
            r.*f.text = table.text(row, f.field);
        else
            r.*f.picture = table.blob(row, f.field);
    }
    return r;
}

} // namespace kviz
