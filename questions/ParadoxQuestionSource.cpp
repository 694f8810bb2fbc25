// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParadoxQuestionSource.h"

#include "FileFinder.h"
#include "Paths.h"
#include "SystemErrors.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kviz {

namespace {

// A field whose name is `wanted` where both have plain letters, and differs only where one of
// them has another: what a header code page other than the one the names were written in makes
// of "Válasz" or "Kép".
const paradox::Field* garbledField(const std::vector<paradox::Field>& fields,
                                   const QString& wanted) {
    // The first field that fits is returned. The caller comes here only after its own search by
    // name has failed, so the result serves the error message and never stands in for the column.
    for (const paradox::Field& f : fields) {
        // Lengths must agree: a single-byte code page turns each byte into one character, so a
        // wrong one changes letters but not their count.
        if (f.name.size() != wanted.size() || f.name == wanted)
            continue;
        bool same = true;
        for (qsizetype i = 0; i < wanted.size() && same; ++i) {
            const QChar a = f.name[i], b = wanted[i];
            // Plain letters compare without case, and any two letters from 0x80 up count as a
            // match. A plain letter against another kind fails: "Kep" is no garbled "Kép", since
            // 'e' is below 0x80 and 'é' is not, so that field is reported as missing.
            if (a.unicode() < 0x80 && b.unicode() < 0x80)
                same = a.toLower() == b.toLower();
            else
                same = a.unicode() >= 0x80 && b.unicode() >= 0x80;
        }
        if (same)
            return &f;
    }
    return nullptr;
}

} // namespace

ParadoxQuestionSource::ParadoxQuestionSource(std::unique_ptr<paradox::Table> table,
                                             bool withPicture)
    : table_(std::move(table)) {
    // The table is already owned by the member here, so a throw from any check below also releases
    // it. Optional fields are asked for too, so that one the table does have is held to its
    // declared type.
    const auto& fields = table_->fields();
    for (const DeclaredField& e : declaredQuestionFields(withPicture, true)) {
        const QString name = QString::fromUtf8(e.name);
        int found = -1;
        // Field names are matched as the database engine matches them: without regard to case.
        for (std::size_t i = 0; i < fields.size() && found < 0; ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                found = static_cast<int>(i);
        // The column stays at its initial -1, which the readers below take as "no such field" and
        // answer with an empty value.
        if (found < 0 && e.optional)
            continue;
        if (found < 0) {
            if (const paradox::Field* garbled = garbledField(fields, name))
                throw TableError(msg::FieldNamesGarbled,
                                 {shownPath(table_->path()), name, garbled->name,
                                  QString::number(table_->header().codePage)},
                                 "field names garbled by the code page");
            throw TableError(msg::FieldMissing, {shownPath(table_->path()), name},
                             "missing field " + name.toStdString());
        }
        const paradox::Field& f = fields[static_cast<std::size_t>(found)];
        if (f.type != e.type)
            throw TableError(msg::FieldOfOtherType,
                             {shownPath(table_->path()), name, paradox::fieldTypeName(f.type),
                              paradox::fieldTypeName(e.type)},
                             "field " + name.toStdString() + " has type " +
                                 paradox::fieldTypeCode(f.type).toStdString());
        // Only a string's size must match: "Szoveg" is declared with 25 characters, so a table
        // with 30 is refused. A memo's size is just the part kept in the record, so another size
        // there is accepted.
        if (e.type == paradox::FieldType::Alpha && f.size != e.size)
            throw TableError(
                msg::FieldOfOtherSize,
                {shownPath(table_->path()), name, QString::number(f.size), QString::number(e.size)},
                "field " + name.toStdString() + " has size " + std::to_string(f.size));
        columns_[static_cast<std::size_t>(e.field)] = found;
    }
}

std::int32_t ParadoxQuestionSource::recordCount() const {
    return table_->recordCount();
}

// Each value is read as its declared type says; a field of another type reads as empty, and so
// does an optional field the table does not have.
std::optional<double> ParadoxQuestionSource::number(std::int32_t row, QuestionField field) const {
    // The member pointer is null for a field that is not a number, so "Memo" gives nullopt without
    // touching the table. The column test keeps -1 from reaching the table as an index.
    if (!declaredField(field).number || column(field) < 0)
        return std::nullopt;
    return table_->number(row, column(field));
}

QString ParadoxQuestionSource::text(std::int32_t row, QuestionField field) const {
    const DeclaredField& f = declaredField(field);
    if (!f.text || column(field) < 0)
        return {};
    // A field with a text member is either Alpha or Memo, as the static_assert in QuestionFields.h
    // ensures, so whatever is not Alpha is read as a memo.
    return f.type == paradox::FieldType::Alpha ? table_->alpha(row, column(field))
                                               : table_->memoText(row, column(field));
}

QByteArray ParadoxQuestionSource::blob(std::int32_t row, QuestionField field) const {
    // A source opened without pictures never looks up the picture's column, so this returns empty
    // even when the table has one.
    if (!declaredField(field).picture || column(field) < 0)
        return {};
    return table_->blob(row, column(field));
}

QString ParadoxQuestionSource::fileName() const {
    return table_->path();
}

QString ParadoxQuestionSource::blobFileName() const {
    return table_->blobPath();
}

QString findTableFile(const QString& folder, const QString& name) {
    const FoundFile table = FolderFiles(folder).find(name);
    // Twins are tested before the path is used, so an ambiguous name ends in an error. A name not
    // found at all gives an empty path, which the caller must test for.
    if (!table.twins.isEmpty())
        throw TableError(msg::TablesDifferInCase, {shownPath(folder), twinNames(table.twins)},
                         "table names differ only in case");
    return table.path;
}

namespace {

// The .MB's name in the table's own case: "KVZ5.DB" gives "KVZ5.MB", "valasz.db" "valasz.mb".
QString ownCaseBlobName(const QFileInfo& table) {
    QString own = table.suffix();
    // Without an extension there is no first letter to replace below, and no case to follow, so
    // the upper-case form is used.
    if (own.isEmpty())
        return table.completeBaseName() + QStringLiteral(".MB");
    // Only the first letter changes and the rest keeps its case: "Db" becomes "Mb".
    own[0] = own[0].isLower() ? QLatin1Char('m') : QLatin1Char('M');
    return table.completeBaseName() + QLatin1Char('.') + own;
}

} // namespace

QString findBlobFile(const QString& dbPath) {
    const QFileInfo info(dbPath);
    const QString stem = info.completeBaseName();
    // For "KVZ5.DB" both candidates are "KVZ5.MB"; they differ only when the table's extension is
    // not all upper case.
    const FoundFile mb = FolderFiles(info.path())
                             .find({stem + QStringLiteral(".MB"), ownCaseBlobName(info)},
                                   stem + QStringLiteral(".MB"));
    if (!mb.twins.isEmpty())
        throw TableError(msg::BlobFilesDifferInCase, {shownPath(info.path()), twinNames(mb.twins)},
                         "blob file names differ only in case");
    return mb.path;
}

std::unique_ptr<QuestionSource> openQuestionTableFile(const QString& dbPath, int fallbackCodepage,
                                                      bool withPicture) {
    // The .MB is looked for first, so a table without one is refused before it is opened.
    const QString mbPath = findBlobFile(dbPath);
    // The memo texts (and pictures) live in the .MB; without it the questions cannot be shown.
    if (mbPath.isEmpty()) {
        const QFileInfo info(dbPath);
        throw TableError(
            msg::BlobFileMissing,
            {shownPath(dbPath), shownPath(info.path() + QLatin1Char('/') + ownCaseBlobName(info))},
            "no .MB beside the table");
    }
    // The opened table passes straight into the source, whose constructor checks the fields; a
    // TableError from there leaves no source behind.
    return std::make_unique<ParadoxQuestionSource>(
        paradox::Table::open(dbPath, mbPath, fallbackCodepage), withPicture);
}

} // namespace kviz
