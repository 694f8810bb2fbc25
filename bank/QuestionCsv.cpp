// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionCsv.h"

#include "BankCheck.h"
#include "BankError.h"
#include "CodePage.h"
#include "Csv.h"
#include "FileFinder.h"
#include "ParadoxQuestionSource.h"
#include "PictureCheck.h"
#include "PictureConversion.h"
#include "PlainPunctuation.h"
#include "RegularFile.h"
#include "SystemErrors.h"
#include "Tabla.h"
#include "TableError.h"
#include "Xlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <set>

namespace kviz::bank {

namespace {

using csv::Row;

// ---- the columns ------------------------------------------------------------------------------

// The spreadsheet's columns are the declared fields (QuestionFields.h): each with the header a
// teacher reads and how its cells hold the value. The table's own field name is still read as a
// header, as earlier exports wrote it.

QString headerOf(QuestionField field) {
    return QString::fromUtf8(declaredField(field).header);
}

// Whether the cells hold text: stored as text in a workbook, protected from formulas in a CSV.
bool holdsText(const DeclaredField& f) {
    return f.sheetValue != SheetValue::Number;
}

// "A, B és C".
QString listed(QStringList items) {
    if (items.size() < 2)
        return items.join(QString());
    const QString last = items.takeLast();
    return render(msg::ListLastTwo, {items.join(QStringLiteral(", ")), last});
}

// The headers of the columns every program has (`pictureOnly` false), or of those only the
// programs with pictures have.
QString columnsOf(bool pictureOnly) {
    QStringList headers;
    for (const DeclaredField& f : sheetColumns(true))
        if (f.pictureOnly == pictureOnly)
            headers << QString::fromUtf8(f.header);
    return pictureOnly ? listed(headers) : headers.join(QStringLiteral(", "));
}

// The table's field names that earlier exports wrote as headers: those of every program.
QString earlierNames() {
    QStringList names;
    for (const DeclaredField& f : sheetColumns(false))
        if (QString::fromUtf8(f.name) != QString::fromUtf8(f.header))
            names << QString::fromUtf8(f.name);
    return names.join(QStringLiteral(", "));
}

// A header as a person may write it: "VÁLASZ", "Valasz", " szöveg " all name the same field.
QString headerKey(const QString& header) {
    // Form D splits an accented letter into its base and a combining mark: "Á" becomes "A" and an
    // acute, and the loop below drops the acute. simplified() has by then trimmed the ends and
    // made runs of inner white space one space.
    const QString decomposed = header.simplified().normalized(QString::NormalizationForm_D);
    QString key;
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    return key.toCaseFolded();
}

// "A", "B", … "Z", "AA": the column's letter in a spreadsheet.
QString columnLetter(std::size_t index) {
    QString letters;
    // Counting in 26s without a zero digit, hence the n - 1 in both places. Index 27 gives n = 28:
    // 27 % 26 = 1 is "B", then n = 27 / 26 = 1 gives "A", so the result is "AB".
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
    return letters;
}

// "852-es (DOS)": a code page as a teacher chooses it.
QString codePageName(int codepage) {
    if (codepage == 852)
        return render(msg::CodePageDos, {});
    if (codepage == 1250)
        return render(msg::CodePageWindows, {});
    return render(msg::CodePageOther, {QString::number(codepage)});
}

// ---- reading the cells ------------------------------------------------------------------------

std::optional<double> parseNumber(const QString& cell, bool& ok) {
    // A blank cell is no error: it returns nullopt with `ok` true. A caller must look at `ok`
    // before the value, because a failed conversion returns a number too.
    ok = true;
    QString s = cell.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = s.toDouble(&ok);
    ok = ok && std::isfinite(v);
    return v;
}

// The option a letter stands for: "B" or "b" is 2; nullopt for anything else.
std::optional<int> letterOption(const QString& cell) {
    const QString s = cell.trimmed().toUpper();
    if (s.size() != 1)
        return std::nullopt;
    for (int option = 1; option <= kMostLetters; ++option)
        if (optionLetter(option) == s[0])
            return option;
    return std::nullopt;
}

// "2-t", "a B": the words of asking for a letter's number instead.
static_assert(std::size(msg::OptionNumberToWrite) == kMostLetters);
QString numberToWrite(int option) {
    return render(msg::OptionNumberToWrite[option - 1], {});
}
QString letterWithArticle(int option) {
    const QChar letter = optionLetter(option);
    const bool vowelSound =
        letter == QLatin1Char('A') || letter == QLatin1Char('E') || letter == QLatin1Char('F');
    return (vowelSound ? QStringLiteral("az ") : QStringLiteral("a ")) + letter;
}

bool allBlank(const std::vector<QString>& cells) {
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}

// The first control character a text holds that no view shows (a tab and line breaks are text),
// named for the teacher; "" when there is none.
QString controlCharacter(const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (c.unicode() == 0)
            return render(msg::ControlNul, {});
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return render(msg::ControlOther, {QString::number(c.unicode())});
    }
    return {};
}

class Reader {
public:
    // `bank.path` must be set beforehand: its folder is the one picture names are resolved
    // against.
    Reader(CsvBank& bank, const CodePage& codePage, const csv::Sheet& sheet, bool protectedCells)
        : bank_(bank), codePage_(codePage), sheet_(sheet), protected_(protectedCells),
          base_(QFileInfo(bank.path).absoluteDir()) {}

    void read() {
        const std::vector<Row>& rows = sheet_.rows;
        // When the sheet was cut short, readQuestionCsv() has already said why; calling it empty
        // as well would only mislead.
        if (rows.empty()) {
            if (!sheet_.stoppedBy)
                bank_.problems.push_back({0, {}, render(msg::SheetEmpty, {})});
            return;
        }
        // No row is read under a faulty header: readRow() looks its columns up with at(), which
        // throws for one that is missing.
        if (!readHeader(rows.front()))
            return;
        // Blank rows in the middle are skipped too. The numbering does not suffer, because each
        // row carries its own sheet row number.
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (!allBlank(rows[r].cells)) // blank rows a spreadsheet leaves at the end
                readRow(rows[r]);
        // Both notes sum up what text() gathered from all the rows, so they have to come after the
        // loop.
        noteReplacements();
        noteOtherCodePage();
    }

private:
    bool readHeader(const Row& header) {
        std::map<QString, QuestionField> fields;
        for (const DeclaredField& f : kQuestionFields) {
            fields[headerKey(QString::fromUtf8(f.header))] = f.field;
            fields[headerKey(QString::fromUtf8(f.name))] = f.field;
        }
        const std::size_t before = bank_.problems.size();
        width_ = header.cells.size();
        for (std::size_t i = 0; i < header.cells.size(); ++i) {
            const QString name = header.cells[i].trimmed();
            if (name.isEmpty())
                continue; // a spreadsheet's stray separator; must stay empty
            if (headerKey(name) == headerKey(QString::fromUtf8(kRecordNumberHeader)) &&
                !bank_.numbered) {
                bank_.numbered = true;
                numberColumn_ = i;
                continue;
            }
            const auto known = fields.find(headerKey(name));
            if (known == fields.end()) {
                bank_.notes << render(msg::SheetColumnLeftOut, {name, columnLetter(i)});
                ignored_.insert(i);
                continue;
            }
            if (column_.count(known->second)) {
                bank_.problems.push_back(
                    {header.sheetRow, name,
                     render(msg::SheetColumnTwice,
                            {headerOf(known->second), columnLetter(column_[known->second])})});
                continue;
            }
            column_[known->second] = i;
            bank_.headers[known->second] = name;
            if (declaredField(known->second).sheetValue == SheetValue::RightAnswer)
                letters_ = headerKey(name) == headerKey(headerOf(known->second));
        }
        QStringList missing;
        for (const DeclaredField& f : declaredQuestionFields(false, false))
            if (!column_.count(f.field))
                missing << QStringLiteral("„%1”").arg(headerOf(f.field));
        if (!missing.isEmpty())
            bank_.problems.push_back({header.sheetRow,
                                      {},
                                      render(msg::SheetColumnsMissing,
                                             {missing.join(QStringLiteral(", ")), columnsOf(false),
                                              columnsOf(true), earlierNames()})});
        bank_.hasPicture = false;
        for (const auto& [field, at] : column_)
            bank_.hasPicture |= declaredField(field).sheetValue == SheetValue::PictureFile;
        // What belongs to a picture means nothing without one.
        for (const DeclaredField& f : kQuestionFields) {
            if (bank_.hasPicture || !f.pictureOnly || !column_.count(f.field))
                continue;
            const std::size_t at = column_[f.field];
            bank_.notes << render(msg::SheetDescriptionWithoutPicture,
                                  {bank_.headers[f.field], columnLetter(at)});
            ignored_.insert(at);
            column_.erase(f.field);
            bank_.headers.erase(f.field);
        }
        return bank_.problems.size() == before;
    }

    void readRow(const Row& row) {
        const std::size_t record = bank_.records.size();
        bank_.sheetRows.push_back(row.sheetRow);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const bool named = i < width_ && (isFieldColumn(i) || ignored_.count(i) ||
                                              (bank_.numbered && i == numberColumn_));
            if (!named && !row.cells[i].trimmed().isEmpty())
                bank_.problems.push_back({row.sheetRow, columnLetter(i),
                                          render(msg::SheetUnnamedColumnData, {row.cells[i]})});
        }
        auto cell = [&](QuestionField f) {
            const std::size_t i = column_.at(f);
            return i < row.cells.size() ? row.cells[i] : QString();
        };
        auto problem = [&](QuestionField f, const QString& message) {
            bank_.problems.push_back(bank_.at(record, f, message));
        };
        // A cell whose bytes were not all UTF-8 is named once, and read no further.
        std::set<QuestionField> damaged;
        if (sheet_.decoded.invalidBytes)
            for (const auto& [field, at] : column_)
                if (cell(field).contains(QChar::ReplacementCharacter)) {
                    problem(field, render(msg::SheetInvalidByte, {}));
                    damaged.insert(field);
                }
        auto number = [&](QuestionField f) -> std::optional<double> {
            if (damaged.count(f))
                return std::nullopt;
            bool ok = false;
            const std::optional<double> v = parseNumber(cell(f), ok);
            if (!ok)
                problem(f, render(msg::SheetNotANumber,
                                  {cell(f).trimmed(),
                                   QString::fromUtf8(declaredField(f).numberWanted)}));
            return ok ? v : std::nullopt;
        };
        // Each column's cell as its declaration says; the picture's file is looked for last.
        QuestionRecord q;
        QString pictureCell;
        bool pictureDamaged = false;
        for (const DeclaredField& f : kQuestionFields) {
            if (!column_.count(f.field))
                continue;
            switch (f.sheetValue) {
            case SheetValue::Number:
                q.*f.number = number(f.field);
                break;
            case SheetValue::RightAnswer:
                q.*f.number = rightAnswer(record, f.field, cell(f.field), damaged);
                break;
            case SheetValue::Text:
                q.*f.text = text(record, f.field, cell(f.field), damaged);
                break;
            case SheetValue::Words:
                q.*f.text = text(record, f.field, cell(f.field), damaged).trimmed();
                break;
            case SheetValue::PictureFile:
                pictureCell = cell(f.field);
                pictureDamaged = damaged.count(f.field) > 0;
                break;
            }
        }
        // A typed question's answer must fit the answer box, in the words the bank check uses
        // for it; any other text must still fit its field. Either is said here, with the other
        // problems, before a table is written.
        for (const DeclaredField& f : kQuestionFields) {
            if (f.type != paradox::FieldType::Alpha || !column_.count(f.field))
                continue;
            const QString& value = q.*f.text;
            if (f.field == QuestionField::Szoveg && q.valasz && isTypedQuestion(*q.valasz))
                if (const QString tooLong = typedAnswerTooLong(value); !tooLong.isEmpty()) {
                    problem(f.field, tooLong);
                    continue;
                }
            if (const qsizetype length = typedLength(value); length > f.size)
                problem(f.field, render(msg::SheetTextTooLong,
                                        {QString::number(length), QString::number(length - f.size),
                                         QString::number(f.size)}));
        }
        // What a spreadsheet made of an answer it took for a value is worth a look: the CSV
        // gave it the spreadsheet's rendering, not the teacher's text. (A workbook keeps it.)
        if (protected_ && column_.count(QuestionField::Szoveg) && q.valasz &&
            isTypedQuestion(*q.valasz))
            if (const ErrorKind* looks = spreadsheetRendering(q.szoveg)) {
                CsvProblem p = bank_.at(record, QuestionField::Szoveg, render(*looks, {q.szoveg}));
                p.warning = true;
                bank_.problems.push_back(std::move(p));
            }
        bank_.recordNumbers.push_back(bank_.numbered ? recordNumber(row) : 0);
        bank_.pictureFiles.push_back(
            bank_.hasPicture && !pictureDamaged ? picture(record, pictureCell) : QString());
        bank_.records.push_back(std::move(q));
    }

    // The record number under "Sorszám": a whole number from 1, or 0 (with a warning for
    // anything else written there).
    int recordNumber(const Row& row) {
        const QString cell =
            numberColumn_ < row.cells.size() ? row.cells[numberColumn_].trimmed() : QString();
        if (cell.isEmpty())
            return 0;
        bool ok = false;
        const std::optional<double> v = parseNumber(cell, ok);
        if (ok && v && *v >= 1 && *v <= INT_MAX && *v == std::floor(*v))
            return static_cast<int>(*v);
        CsvProblem p{row.sheetRow, QString::fromUtf8(kRecordNumberHeader),
                     render(msg::SheetNotARecordNumber, {cell}), true};
        bank_.problems.push_back(std::move(p));
        return 0;
    }

    // The right answer: its number, or under "Helyes válasz" its letter as well.
    std::optional<double> rightAnswer(std::size_t record, QuestionField field, const QString& cell,
                                      const std::set<QuestionField>& damaged) {
        if (damaged.count(field))
            return std::nullopt;
        const std::optional<int> letter = letterOption(cell);
        if (letter && letters_)
            return *letter;
        bool ok = false;
        const std::optional<double> v = parseNumber(cell, ok);
        if (ok)
            return v;
        if (letter)
            bank_.problems.push_back(
                bank_.at(record, field,
                         render(msg::SheetLetterForNumber,
                                {numberToWrite(*letter), letterWithArticle(*letter)})));
        else
            bank_.problems.push_back(
                bank_.at(record, field,
                         render(letters_ ? msg::SheetNotARightAnswer : msg::SheetNotARightNumber,
                                {cell.trimmed()})));
        return std::nullopt;
    }

    // A text cell as the table will hold it: unprotected, its typographic punctuation made plain
    // where the code page lacks it; a control character or a character the code page lacks is a
    // problem of the cell.
    QString text(std::size_t record, QuestionField field, const QString& cell,
                 const std::set<QuestionField>& damaged) {
        if (damaged.count(field))
            return {};
        const QString raw = protected_ ? csv::unprotectedText(cell) : cell;
        if (const QString control = controlCharacter(raw); !control.isEmpty()) {
            bank_.problems.push_back(
                bank_.at(record, field, render(msg::SheetControlCharacter, {control})));
            return {};
        }
        PlainPunctuation plain = plainPunctuation(raw, codePage_);
        const CsvProblem place = bank_.at(record, field, {});
        const QString where = render(msg::SheetPlace, {QString::number(place.row), place.column});
        for (PunctuationReplacement& r : plain.replacements) {
            auto it = std::find_if(replaced_.begin(), replaced_.end(), [&](const auto& seen) {
                return seen.first.character == r.character;
            });
            if (it == replaced_.end())
                it = replaced_.insert(replaced_.end(), {std::move(r), {}});
            if (!it->second.contains(where))
                it->second << where;
        }
        QStringList lacking;
        for (const UnstorableCharacter& u : codePage_.unstorable(plain.text)) {
            lacking << QStringLiteral("„%1”").arg(u.character);
            unstorable_ += u.character;
        }
        if (!lacking.isEmpty())
            bank_.problems.push_back(
                bank_.at(record, field,
                         render(msg::SheetUnstorable, {lacking.join(QStringLiteral(", ")),
                                                       codePageName(codePage_.number())})));
        return plain.text;
    }

    // Each kind of punctuation made plain, once, with every cell it stood in.
    void noteReplacements() {
        for (const auto& [r, places] : replaced_) {
            // The wording follows what took the mark's place: nothing, a space or some other text.
            const ErrorKind& kind = r.plain.isEmpty()               ? msg::SheetPunctuationLeftOut
                                    : r.plain == QLatin1String(" ") ? msg::SheetPunctuationToSpace
                                                                    : msg::SheetPunctuationReplaced;
            bank_.notes << render(kind, {r.shown, r.plain, places.join(QStringLiteral(", "))});
        }
    }

    // The one suggestion that helps with characters the code page lacks: the other code page,
    // where it holds them all.
    void noteOtherCodePage() {
        if (unstorable_.isEmpty())
            return;
        // Each code page but the current one is tried with the characters of the entire sheet. One
        // that holds only some of them is not mentioned, since changing to it would leave problems
        // behind.
        for (int other : {852, 1250})
            if (other != codePage_.number() && CodePage::isKnown(other) &&
                CodePage::forNumber(other)->unstorable(unstorable_).empty()) {
                bank_.notes << render(msg::SheetOtherCodePageHoldsAll, {codePageName(other)});
                return;
            }
    }

    bool isFieldColumn(std::size_t i) const {
        for (const auto& [field, at] : column_)
            if (at == i)
                return true;
        return false;
    }

    // The picture file a "Kép" cell names, found without regard to case; "" (after a problem)
    // when there is none to take.
    QString picture(std::size_t record, const QString& cell) {
        const QString name = cell.trimmed();
        if (name.isEmpty())
            return {};
        auto problem = [&](const QString& message) {
            bank_.problems.push_back(bank_.at(record, QuestionField::Kep, message));
            return QString();
        };
        const QString clean =
            QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        // A bank handed on by someone else cannot make the tool read other files into the table.
        if (QDir::isAbsolutePath(clean) || clean == QLatin1String("..") ||
            clean.startsWith(QLatin1String("../")) || clean.contains(QLatin1Char(':')))
            return problem(render(msg::SheetPictureOutside, {name}));
        const QFileInfo wanted(base_.filePath(clean));
        FoundFile picture;
        try {
            picture = folder(wanted.path()).find(wanted.fileName());
        } catch (const Error& e) {
            return problem(e.message()); // a folder that cannot be listed
        }
        if (!picture.twins.isEmpty())
            return problem(render(msg::PicturesDifferInCase,
                                  {shownPath(wanted.path()), twinNames(picture.twins)}));
        const QString found = picture.path;
        if (found.isEmpty())
            return problem(render(msg::SheetPictureNotFound, {name, shownPath(wanted.path())}));
        // Nor can a symbolic link on the way lead it out of the folder.
        const QString real = QFileInfo(found).canonicalFilePath();
        const QString folder = QFileInfo(base_.path()).canonicalFilePath();
        if (!real.isEmpty() && !real.startsWith(folder + QLatin1Char('/')))
            return problem(render(msg::SheetPictureLinkOutside, {name, shownPath(real)}));
        if (const QString why = pictureFileProblem(found); !why.isEmpty())
            return problem(render(msg::SheetPictureProblem, {name, why}));
        return found;
    }

    // The folder's names, listed once however many pictures it holds.
    const FolderFiles& folder(const QString& path) {
        auto listed = folders_.find(path);
        if (listed == folders_.end())
            listed = folders_.emplace(path, FolderFiles(path)).first;
        return listed->second;
    }

    CsvBank& bank_;
    const CodePage& codePage_;
    const csv::Sheet& sheet_;
    bool protected_;
    QDir base_;
    std::size_t width_ = 0;
    std::size_t numberColumn_ = 0; // "Sorszám", where bank_.numbered
    std::map<QuestionField, std::size_t> column_;
    std::set<std::size_t> ignored_;
    bool letters_ = false; // the right answer's column takes letters
    std::vector<std::pair<PunctuationReplacement, QStringList>> replaced_;
    QString unstorable_; // every character the code page lacks, for the suggestion
    std::map<QString, FolderFiles> folders_;
};

// ---- writing ----------------------------------------------------------------------------------

// The shortest decimal text that reads back as exactly `v`; a decimal comma beside semicolons,
// as a Hungarian spreadsheet writes numbers.
QString numberCell(const std::optional<double>& v, char separator) {
    if (!v)
        return {};
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, *v);
    QString text = QString::fromLatin1(buf, r.ptr - buf);
    // 2.5 is written "2,5" beside semicolons and "2.5" otherwise, and parseNumber() reads both.
    // With a comma as separator, a decimal comma would clash with it.
    if (separator == ';')
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The right answer as a teacher reads it: the letter of a whole option number, any other value
// as the number it is (a reading gives back exactly the same).
xlsx::Cell rightAnswerCell(const std::optional<double>& v) {
    if (!v)
        return std::monostate();
    // The comparison is exact: 2.0 becomes its letter, while 2.5 or 0 stays a number. The letter
    // can be read back because the export's own heading makes the reader accept letters.
    for (int option = 1; option <= kMostLetters; ++option)
        if (*v == option)
            return QString(optionLetter(option));
    return *v;
}

// A stored picture as a real BMP file: the bitmap itself when it is one, otherwise whatever the
// picture decodes to, written again as BMP.
QByteArray bmpFile(const QByteArray& stored) {
    if (bmpProblem(stored).isEmpty())
        return stored;
    // An empty view means no scaling, so the picture is exported at its full size.
    const StoredPicture picture = storedPicture(stored, {});
    // Bytes that cannot be decoded are exported unchanged, so the data is kept and not dropped.
    return picture.problem.isEmpty() ? picture.bmp : stored;
}

void save(const QString& path, const QByteArray& bytes) {
    // The new file is renamed into place: only a regular file may be replaced so.
    if (const std::optional<QString> why = notRegularFile(path); why && !QFileInfo(path).isDir())
        throw BankError(msg::FileNotWritable, {shownPath(path), *why});
    QSaveFile file(path);
    errno = 0;
    // The bytes go to a temporary file, and commit() renames it over the target. If any of the
    // three steps fails, the temporary file is discarded and an existing target keeps its content.
    // errno is cleared beforehand so that an older error is not given as the cause.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw unwritableFile(path, fileCause(file, errno));
}

} // namespace

const ErrorKind* spreadsheetRendering(const QString& answer) {
    // As LibreOffice and Excel show what they converted, in Hungarian and in English settings.
    static const std::pair<QRegularExpression, const ErrorKind*> kRenderings[] = {
        {QRegularExpression(QStringLiteral(R"(^\d{4}[-./] ?\d{1,2}[-./] ?\d{1,2}\.?$)")),
         &msg::SheetAnswerLooksLikeDate},
        {QRegularExpression(QStringLiteral(R"(^\d{1,2}[-./] ?\d{1,2}[-./] ?\d{2,4}\.?$)")),
         &msg::SheetAnswerLooksLikeDate},
        {QRegularExpression(QStringLiteral(R"(^[-+]?\d[.,]\d+ ?E[-+]\d{2,3}$)")),
         &msg::SheetAnswerLooksLikeExponent},
        {QRegularExpression(QStringLiteral(R"(^[-+]?\d+[.,]\d+ ?%$)")),
         &msg::SheetAnswerLooksLikePercent},
    };
    const QString text = answer.trimmed();
    for (const auto& [pattern, kind] : kRenderings)
        if (pattern.match(text).hasMatch())
            return kind;
    return nullptr;
}

bool isWorkbook(const QString& path) {
    // Reading and writing both ask here, so a given name is treated as the same format in either
    // direction. The last extension counts: "a.xlsx.csv" is a CSV.
    return QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
}

QString describe(const CsvProblem& problem) {
    if (problem.row <= 0)
        return problem.message;
    if (problem.column.isEmpty())
        return render(msg::SheetProblemInRow, {QString::number(problem.row), problem.message});
    return render(msg::SheetProblemInCell,
                  {QString::number(problem.row), problem.column, problem.message});
}

CsvProblem CsvBank::at(std::size_t record, QuestionField field, const QString& message) const {
    const auto header = headers.find(field);
    // Falls back to row 0 and the export's own heading when the bank does not know the record or
    // the column.
    return {record < sheetRows.size() ? sheetRows[record] : 0,
            header == headers.end() ? headerOf(field) : header->second, message};
}

int errorCount(const std::vector<CsvProblem>& problems) {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                          [](const CsvProblem& p) { return !p.warning; }));
}

CsvBank readQuestionCsv(const QString& path, int codepage) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw BankError(msg::CsvNotOpened, {shownPath(path), fileCause(file, errno)});
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BankError(msg::CsvUnreadable, {shownPath(path), fileCause(file, errno)});

    CsvBank bank;
    bank.path = path;
    const bool workbook = isWorkbook(path);
    csv::Sheet sheet;
    if (workbook) {
        try {
            sheet = xlsx::readWorkbook(data);
        } catch (const Error& e) {
            throw BankError(msg::WorkbookUnreadable, {shownPath(path), e.message()});
        }
    } else {
        sheet = csv::readSheet(data);
    }
    bank.encoding = sheet.decoded.encoding;
    if (sheet.decoded.guessed)
        bank.notes << render(msg::SheetReadAsWindows1250, {shownPath(path)});
    if (sheet.stoppedBy)
        bank.problems.push_back({sheet.stoppedAtRow, {}, render(*sheet.stoppedBy, {})});
    Reader(bank, *CodePage::forNumber(codepage), sheet, !workbook).read();
    std::stable_sort(bank.problems.begin(), bank.problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.row < b.row; });
    return bank;
}

void addPictureProblems(CsvBank& bank, QSize view) {
    const CsvQuestionSource source(bank, view);
    for (int row = 0; row < source.recordCount(); ++row) {
        const std::size_t record = static_cast<std::size_t>(row);
        try {
            // Called for its exception: the picture is read, decoded and converted as for a table,
            // and the result is thrown away. This finds the damage that the look at the file's
            // head misses, at the cost of a full decoding for each picture.
            source.blob(row, QuestionField::Kep);
        } catch (const BankError& e) {
            const QString file = QFileInfo(bank.pictureFiles[record]).fileName();
            // Value 3 is the reason, the fourth in the list blob() throws with; reordering that
            // list would put the wrong text here.
            bank.problems.push_back(
                bank.at(record, QuestionField::Kep,
                        render(msg::SheetPictureProblem, {file, e.values().value(3)})));
            // With the name gone the record counts as having no picture, so later passes do not
            // stumble over the same file again. The file name above must be taken first.
            bank.pictureFiles[record].clear();
        }
    }
    std::stable_sort(bank.problems.begin(), bank.problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.row < b.row; });
}

void addQuestionFindings(CsvBank& bank, const Profile& profile) {
    addPictureProblems(bank, pictureViewSize(profile));
    std::set<std::pair<int, QString>> said; // the cells already named
    for (const CsvProblem& p : bank.problems)
        said.insert({p.row, p.column});
    const CsvQuestionSource source(bank, pictureViewSize(profile));
    for (int row = 0; row < source.recordCount(); ++row) {
        const std::size_t record = static_cast<std::size_t>(row);
        for (const Finding& f : checkQuestion(source, row, profile)) {
            const DeclaredField* field = declaredFieldNamed(f.field);
            CsvProblem p = field ? bank.at(record, field->field, f.message)
                                 : CsvProblem{bank.sheetRows.at(record), {}, f.message};
            p.warning = f.severity == Severity::Warning;
            if (!said.count({p.row, p.column}))
                bank.problems.push_back(std::move(p));
        }
    }
    std::stable_sort(bank.problems.begin(), bank.problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.row < b.row; });
}

std::vector<Finding> formulaFindings(const QuestionSource& table) {
    std::vector<Finding> findings;
    for (int row = 0; row < table.recordCount(); ++row)
        for (const QuestionField field : textFields()) {
            const QString text = table.text(row, field);
            if (!csv::startsLikeFormula(text))
                continue;
            const QChar first = text.front();
            const QString begins = first == QLatin1Char('\t') ? render(msg::BeginsWithTab, {})
                                   : first == QLatin1Char('\r')
                                       ? render(msg::BeginsWithReturn, {})
                                       : render(msg::BeginsWithSign, {first});
            findings.push_back({row + 1, questionFieldName(field),
                                render(msg::FormulaLikeText, {begins}), Severity::Warning});
        }
    return findings;
}

std::int32_t CsvQuestionSource::recordCount() const {
    return static_cast<std::int32_t>(bank_.records.size());
}

std::optional<double> CsvQuestionSource::number(std::int32_t row, QuestionField field) const {
    return recordNumber(bank_.records.at(static_cast<std::size_t>(row)), field);
}

QString CsvQuestionSource::text(std::int32_t row, QuestionField field) const {
    return recordText(bank_.records.at(static_cast<std::size_t>(row)), field);
}

QByteArray CsvQuestionSource::blob(std::int32_t row, QuestionField field) const {
    const std::size_t record = static_cast<std::size_t>(row);
    if (field != QuestionField::Kep || bank_.pictureFiles.at(record).isEmpty())
        return {};
    const QString& path = bank_.pictureFiles[record];
    const PictureFile file = readPictureFile(path);
    QString problem;
    StoredPicture picture;
    if (!file.unreadable.isEmpty()) {
        problem = render(msg::SourcePictureUnreadable, {file.unreadable});
    } else {
        picture = storedPicture(file.bytes, view_);
        problem = picture.problem;
    }
    if (!problem.isEmpty())
        throw BankError(msg::CsvPictureRefused,
                        {shownPath(bank_.path),
                         describe(bank_.at(record, QuestionField::Kep, {})).chopped(2),
                         shownPath(path), problem});
    return picture.bmp;
}

void writeQuestionCsv(const QString& csvPath, const QuestionSource& table, bool withPicture,
                      const CsvWriteOptions& options) {
    const QFileInfo info(csvPath);
    const QDir dir = info.absoluteDir();
    const int count = table.recordCount();
    const int digits = std::max(4, static_cast<int>(QString::number(count).size()));
    const char separator = options.separator.toLatin1();
    auto pictureName = [&](int row) {
        return QStringLiteral("%1_%2.bmp")
            .arg(info.completeBaseName())
            .arg(row + 1, digits, 10, QLatin1Char('0'));
    };

    if (!options.overwrite) {
        QStringList existing;
        if (info.exists())
            existing << shownPath(csvPath);
        if (withPicture)
            for (int row = 0; row < count; ++row)
                if (QFileInfo::exists(dir.filePath(pictureName(row))) &&
                    !table.blob(row, QuestionField::Kep).isEmpty())
                    existing << shownPath(dir.filePath(pictureName(row)));
        if (!existing.isEmpty()) {
            const qsizetype shown = std::min<qsizetype>(existing.size(), 3);
            throw BankError(msg::CsvNothingWritten,
                            {QString::number(existing.size()),
                             QStringList(existing.mid(0, shown)).join(QStringLiteral(", ")),
                             existing.size() > shown ? QStringLiteral(", …") : QString()});
        }
    }

    const std::vector<DeclaredField> declared = sheetColumns(withPicture);
    std::vector<xlsx::Column> columns;
    for (const DeclaredField& c : declared)
        columns.push_back({QString::fromUtf8(c.header), holdsText(c), c.columnWidth});
    columns.push_back({QString::fromUtf8(kRecordNumberHeader), false, 9});
    std::vector<std::vector<xlsx::Cell>> rows;
    for (int row = 0; row < count; ++row) {
        std::vector<xlsx::Cell>& cells = rows.emplace_back();
        const std::optional<double> kind = table.number(row, QuestionField::Valasz);
        const bool typed = kind && isTypedQuestion(*kind);
        for (const DeclaredField& c : declared) {
            switch (c.sheetValue) {
            case SheetValue::PictureFile: {
                const QByteArray picture = stripPictureHeader(table.blob(row, c.field));
                cells.emplace_back(std::monostate());
                if (!picture.isEmpty()) {
                    save(dir.filePath(pictureName(row)), bmpFile(picture));
                    cells.back() = pictureName(row);
                }
                break;
            }
            case SheetValue::RightAnswer:
                // A typed question has no right letter: whatever the field holds means nothing.
                if (typed)
                    cells.emplace_back(std::monostate());
                else
                    cells.push_back(rightAnswerCell(table.number(row, c.field)));
                break;
            case SheetValue::Text:
            case SheetValue::Words:
                cells.emplace_back(table.text(row, c.field));
                break;
            case SheetValue::Number:
                if (const std::optional<double> v = table.number(row, c.field))
                    cells.emplace_back(*v);
                else
                    cells.emplace_back(std::monostate());
                break;
            }
        }
        cells.emplace_back(double(row + 1));
    }
    QByteArray out;
    if (isWorkbook(csvPath)) {
        out = xlsx::writeWorkbook(render(msg::WorkbookSheetName, {}), columns, rows);
    } else {
        out = csv::kUtf8Mark.toByteArray();
        QStringList header;
        for (const xlsx::Column& c : columns)
            header << c.header;
        out += csv::line(header, separator, std::vector<bool>(columns.size(), true));
        for (const std::vector<xlsx::Cell>& cells : rows) {
            QStringList line;
            std::vector<bool> quoted;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const xlsx::Cell& cell = cells[i];
                // Every text quoted, and an empty cell of a text column: a spreadsheet told to
                // split at commas as well keeps it whole. Numbers stay numbers.
                quoted.push_back(std::holds_alternative<QString>(cell) ||
                                 (columns[i].text && std::holds_alternative<std::monostate>(cell)));
                if (const auto* v = std::get_if<double>(&cell))
                    line << numberCell(*v, separator);
                else if (const auto* s = std::get_if<QString>(&cell))
                    line << csv::protectedText(*s);
                else
                    line << QString();
            }
            out += csv::line(line, separator, quoted);
        }
    }
    save(csvPath, out);
}

} // namespace kviz::bank
