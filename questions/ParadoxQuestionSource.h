// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuestionSource.h"
#include "paradox/ParadoxTable.h"

#include <array>
#include <memory>

namespace kviz {

// A question table read from Paradox files, its declared fields checked at open.
class ParadoxQuestionSource final : public QuestionSource {
public:
    // Takes an opened table and checks the declared question fields (the picture's only when
    // `withPicture`, an optional one only where the table has it); throws TableError naming the
    // first field that is missing or of another type or size.
    ParadoxQuestionSource(std::unique_ptr<paradox::Table> table, bool withPicture);

    std::int32_t recordCount() const override;
    std::optional<double> number(std::int32_t row, QuestionField field) const override;
    QString text(std::int32_t row, QuestionField field) const override;
    QByteArray blob(std::int32_t row, QuestionField field) const override;
    QString fileName() const override;
    QString blobFileName() const override;

    const paradox::Table& table() const { return *table_; }

private:
    int column(QuestionField field) const { return columns_[static_cast<std::size_t>(field)]; }

    std::unique_ptr<paradox::Table> table_;
    // Each declared field's column in the table; -1 for none.
    std::array<int, kQuestionFieldCount> columns_ = [] {
        std::array<int, kQuestionFieldCount> none{};
        none.fill(-1);
        return none;
    }();
};

// The table file `name` in `folder`, found as FileFinder.h finds a file; "" when there is none.
// TableError when the folder cannot be listed, or when several names match only without regard
// to case (naming them as tables: it never guesses).
QString findTableFile(const QString& folder, const QString& name);

// The blob file of the table `dbPath`, of the same stem: "STEM.MB" exactly first, then the
// extension in the table's own case ("valasz.db": "valasz.mb"), then the one name that matches
// without regard to case; "" when there is none. TableError as findTableFile.
QString findBlobFile(const QString& dbPath);

// Opens the question table `dbPath` with its .MB (refused, naming both, when the .MB is missing
// or is not this table's) read-only and checks its fields. `fallbackCodepage` serves tables whose
// header names no code page (0: 852, the Hungarian DOS code page).
std::unique_ptr<QuestionSource> openQuestionTableFile(const QString& dbPath, int fallbackCodepage,
                                                      bool withPicture);

} // namespace kviz
