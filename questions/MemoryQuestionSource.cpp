// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryQuestionSource.h"

#include "TableError.h"
#include "TableMessages.h"

namespace kviz {

std::int32_t MemoryQuestionSource::recordCount() const {
    return static_cast<std::int32_t>(records_.size());
}

const QuestionRecord& MemoryQuestionSource::at(std::int32_t row) const {
    if (row < 0 || row >= recordCount())
        throw TableError(msg::NoSuchRecord, {QString::number(row + 1)},
                         "memory source: row out of range");
    return records_[static_cast<std::size_t>(row)];
}

std::optional<double> recordNumber(const QuestionRecord& r, QuestionField field) {
    switch (field) {
    case QuestionField::Valasz:
        return r.valasz;
    case QuestionField::Feladat:
        return r.feladat;
    case QuestionField::Tema:
        return r.tema;
    default:
        return std::nullopt;
    }
}

QString recordText(const QuestionRecord& r, QuestionField field) {
    if (field == QuestionField::Memo)
        return r.memo;
    if (field == QuestionField::Szoveg)
        return r.szoveg;
    if (field == QuestionField::KepLeiras)
        return r.kepLeiras;
    return {};
}

std::optional<double> MemoryQuestionSource::number(std::int32_t row, QuestionField field) const {
    return recordNumber(at(row), field);
}

QString MemoryQuestionSource::text(std::int32_t row, QuestionField field) const {
    return recordText(at(row), field);
}

QByteArray MemoryQuestionSource::blob(std::int32_t row, QuestionField field) const {
    return field == QuestionField::Kep ? at(row).kep : QByteArray();
}

QuestionRecord recordAt(const QuestionSource& table, int row, bool withPicture) {
    QuestionRecord r;
    r.valasz = table.number(row, QuestionField::Valasz);
    r.memo = table.text(row, QuestionField::Memo);
    r.feladat = table.number(row, QuestionField::Feladat);
    r.szoveg = table.text(row, QuestionField::Szoveg);
    r.tema = table.number(row, QuestionField::Tema);
    if (withPicture) {
        r.kep = table.blob(row, QuestionField::Kep);
        r.kepLeiras = table.text(row, QuestionField::KepLeiras);
    }
    return r;
}

} // namespace kviz
