// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuestionSource.h"

#include <vector>

namespace kviz {

// One question as plain values; a null number is nullopt.
struct QuestionRecord {
    std::optional<double> valasz;
    QString memo;
    std::optional<double> feladat;
    QString szoveg;
    std::optional<double> tema;
    QByteArray kep;
    // The picture told in words; lists of values ending at Kép leave it empty.
    QString kepLeiras = {};

    bool operator==(const QuestionRecord&) const = default;
};

// A record's Válasz, Feladat or Tema (nullopt for other fields), and its Memo, Szoveg or
// KepLeiras ("" for other fields): what every source built on QuestionRecord reads.
std::optional<double> recordNumber(const QuestionRecord& record, QuestionField field);
QString recordText(const QuestionRecord& record, QuestionField field);
// Row `row` of any source, read whole (its picture and its description only when
// `withPicture`).
QuestionRecord recordAt(const QuestionSource& table, int row, bool withPicture);

// Questions held in memory: for tests, benchmarks and the question-bank tool.
class MemoryQuestionSource final : public QuestionSource {
public:
    explicit MemoryQuestionSource(std::vector<QuestionRecord> records)
        : records_(std::move(records)) {}

    std::int32_t recordCount() const override;
    std::optional<double> number(std::int32_t row, QuestionField field) const override;
    QString text(std::int32_t row, QuestionField field) const override;
    QByteArray blob(std::int32_t row, QuestionField field) const override;

private:
    const QuestionRecord& at(std::int32_t row) const;
    std::vector<QuestionRecord> records_;
};

} // namespace kviz
