// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankTable.h"

#include "BankMessages.h"
#include "FileSystem.h"
#include "ParadoxQuestionSource.h"
#include "Paths.h"
#include "TableError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kviz::bank {

// Opens a Paradox question table for reading, and salvages what can still be read of a damaged
// one. Opening pairs the table with its .MB, settles whether pictures are read and hands back a
// ParadoxQuestionSource with any header warning. Salvaging wraps a source so that a read error
// becomes an empty value plus a finding, and builds each record through that wrapper.
OpenedBank openBankTable(const QString& dbPath, int fallbackCodepage,
                         std::optional<bool> withPicture) {
    const QFileInfo info(dbPath);
    // Only a table that is not there is "not found"; a folder in its place or one the teacher
    // has no right to read is left to the reader, which names the cause.
    if (const PathState state = examine(dbPath, true); !state.exists() && state.failure->missing())
        throw TableError(msg::BankTableNotFound, {shownPath(dbPath)}, "no such file");
    QString mbPath = findBlobFile(dbPath);
    // When no .MB is found, the expected name beside the table is still passed on: "bank/kvz5.db"
    // gives "bank/kvz5.MB".
    if (mbPath.isEmpty())
        mbPath = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".MB");
    auto table = paradox::Table::open(dbPath, mbPath, fallbackCodepage);
    OpenedBank bank;
    if (table->header().headerCodePage <= 0)
        bank.headerFindings.push_back(
            {0, QString(),
             render(msg::HeaderNamesNoCodePage, {QString::number(table->header().codePage)}),
             Severity::Warning});
    // Has to be asked before the table is moved into the source below. A caller's true or false
    // wins over what the table has.
    bank.hasPicture =
        withPicture.value_or(table->fieldIndex(questionFieldName(QuestionField::Kep)) >= 0);
    bank.source = std::make_unique<ParadoxQuestionSource>(std::move(table), bank.hasPicture);
    return bank;
}

namespace {

// The values of `source`, a value that cannot be read given as empty and named in `unreadable`.
class Rescuing final : public QuestionSource {
public:
    Rescuing(const QuestionSource& source, std::vector<Finding>& unreadable)
        : source_(source), unreadable_(unreadable) {}
    std::int32_t recordCount() const override { return source_.recordCount(); }
    std::optional<double> number(std::int32_t row, QuestionField field) const override {
        return orEmpty([&] { return source_.number(row, field); }, row, field);
    }
    QString text(std::int32_t row, QuestionField field) const override {
        return orEmpty([&] { return source_.text(row, field); }, row, field);
    }
    QByteArray blob(std::int32_t row, QuestionField field) const override {
        return orEmpty([&] { return source_.blob(row, field); }, row, field);
    }

private:
    template <typename Read>
    auto orEmpty(Read read, std::int32_t row, QuestionField field) const -> decltype(read()) {
        try {
            return read();
        } catch (const Error& e) {
            // Rows count from 0 and findings from 1, so row 0 is named as record 1.
            unreadable_.push_back(
                {int(row) + 1, questionFieldName(field), e.message(), Severity::Error});
            return {};
        }
    }

    const QuestionSource& source_;
    // A reference, so the const reading methods can still add to the caller's list, which must
    // outlive this object.
    std::vector<Finding>& unreadable_;
};

} // namespace

RescuedQuestions rescueQuestions(const QuestionSource& source, bool withPicture) {
    RescuedQuestions out;
    const Rescuing rescuing(source, out.unreadable);
    const std::int32_t n = source.recordCount();
    // A negative count becomes 0 here; cast directly to size_t, it would ask for an enormous
    // reserve.
    out.records.reserve(std::size_t(std::max(n, 0)));
    for (std::int32_t row = 0; row < n; ++row)
        out.records.push_back(recordAt(rescuing, row, withPicture));
    return out;
}

} // namespace kviz::bank
