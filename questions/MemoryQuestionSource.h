// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuestionSource.h"

#include <vector>

namespace kviz {

// Row `row` of any source, read whole: every declared field, those of the picture only
// `withPicture`.
QuestionRecord recordAt(const QuestionSource& table, int row, bool withPicture);

// Questions held in memory: for tests, benchmarks and the question-bank tool.
class MemoryQuestionSource final : public QuestionSource {
public:
    explicit MemoryQuestionSource(std::vector<QuestionRecord> records)
        : owned_(std::move(records)), records_(&owned_) {}
    // A source over questions held elsewhere, which must outlive it: the editor checks its
    // bank so on every keystroke without copying it.
    static MemoryQuestionSource over(const std::vector<QuestionRecord>& records) {
        return MemoryQuestionSource(&records);
    }
    MemoryQuestionSource(const MemoryQuestionSource&) = delete;
    MemoryQuestionSource& operator=(const MemoryQuestionSource&) = delete;

    std::int32_t recordCount() const override;
    std::optional<double> number(std::int32_t row, QuestionField field) const override;
    QString text(std::int32_t row, QuestionField field) const override;
    QByteArray blob(std::int32_t row, QuestionField field) const override;

private:
    explicit MemoryQuestionSource(const std::vector<QuestionRecord>* records) : records_(records) {}
    const QuestionRecord& at(std::int32_t row) const;
    std::vector<QuestionRecord> owned_;
    const std::vector<QuestionRecord>* records_;
};

} // namespace kviz
