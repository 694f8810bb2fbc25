// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A form of one program over a small in-memory question table, with scripted random values and a
// settable clock, for the handler tests.
#include "Clock.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "RandomSource.h"
#include "TForm1.h"
#include "TableError.h"

#include <algorithm>

#include <memory>
#include <vector>

namespace kviz::testing {

// A letter question offering `options` letters, right letter `right` (1 = A), of topic `tema`.
inline QuestionRecord letterQuestion(double options, int right, int tema) {
    QuestionRecord r;
    r.valasz = options;
    r.feladat = right;
    r.tema = tema;
    return r;
}

// A question answered by typing `expected`.
inline QuestionRecord typedQuestion(const QString& expected, int tema) {
    QuestionRecord r;
    r.valasz = 10;
    r.szoveg = expected;
    r.tema = tema;
    return r;
}

// Four-option letter questions, right answer A, one per entry of `topics`, in table order.
inline std::vector<QuestionRecord> questionsOfTopics(const std::vector<int>& topics) {
    std::vector<QuestionRecord> records;
    for (int t : topics)
        records.push_back(letterQuestion(4, 1, t));
    return records;
}

struct QuizFixture {
    QuizFixture(const Profile& profile, std::vector<QuestionRecord> records,
                std::unique_ptr<ResultSink> results = std::make_unique<NoResults>()) {
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i].memo = QStringLiteral("Kérdés %1").arg(i);
        auto scripted = std::make_unique<ScriptedRandom>();
        auto settable = std::make_unique<SettableClock>();
        random = scripted.get();
        clock = settable.get();
        form = std::make_unique<TForm1>(
            profile, [records] { return std::make_unique<MemoryQuestionSource>(records); },
            std::move(scripted), std::move(settable), std::move(results));
    }

    // Queues the values the next draws take.
    void draws(std::initializer_list<std::int64_t> values) {
        for (std::int64_t v : values)
            random->queue(v);
    }

    const Control& operator[](const char* name) const {
        return form->controls()[QString::fromLatin1(name)];
    }
    QString text(const char* name) const { return (*this)[name].text; }
    bool enabled(const char* name) const { return (*this)[name].enabled; }
    bool visible(const char* name) const { return (*this)[name].visible; }
    QString focus() const { return form->controls().focus(); }
    std::int32_t offset() const { return form->tabla().offset(); }

    // Letters a .. f that can be pressed now, as one string ("abcd").
    QString enabledLetters() const {
        QString s;
        for (const QString& l : form->profile().answerButtons)
            if (form->controls()[l].enabled)
                s += l;
        return s;
    }

    std::unique_ptr<TForm1> form;
    ScriptedRandom* random = nullptr;
    SettableClock* clock = nullptr;
};

// The error a damaged memo gives in these tests: the record's number.
inline constexpr ErrorKind MemoDamaged{"test.memo-damaged", "A(z) %1. rekord memója sérült."};

// Questions whose memo cannot be read in the given records, as a damaged table gives them.
class UnreadableMemos final : public QuestionSource {
public:
    UnreadableMemos(std::vector<QuestionRecord> records, std::vector<std::int32_t> unreadable)
        : records_(std::move(records)), unreadable_(std::move(unreadable)) {}
    std::int32_t recordCount() const override { return std::int32_t(records_.size()); }
    std::optional<double> number(std::int32_t row, QuestionField field) const override {
        return MemoryQuestionSource(records_).number(row, field);
    }
    QString text(std::int32_t row, QuestionField field) const override {
        if (field == QuestionField::Memo &&
            std::find(unreadable_.begin(), unreadable_.end(), row) != unreadable_.end())
            throw TableError(MemoDamaged, {QString::number(row + 1)});
        return MemoryQuestionSource(records_).text(row, field);
    }
    QByteArray blob(std::int32_t row, QuestionField field) const override {
        return MemoryQuestionSource(records_).blob(row, field);
    }

private:
    std::vector<QuestionRecord> records_;
    std::vector<std::int32_t> unreadable_;
};

inline const Profile& profileNamed(const QString& program) {
    return *profileByProgram(program);
}

} // namespace kviz::testing
