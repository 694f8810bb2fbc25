#include "QuestionCsv.h"

#include "BankCheck.h"
#include "BankError.h"
#include "CodePage.h"
#include "Csv.h"
#include "ParadoxQuestionSource.h"
#include "PictureCheck.h"
#include "PictureConversion.h"
#include "RegularFile.h"
#include "SystemErrors.h"
#include "Tabla.h"
#include "TableError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <set>

namespace kviz::bank {

namespace {

using csv::Row;

// The columns in the order of the table's fields: with the picture its description too.
std::vector<QuestionField> columnOrder(bool withPicture) {
    std::vector<QuestionField> columns;
    for (const DeclaredField& f : declaredQuestionFields(withPicture, true))
        columns.push_back(f.field);
    return columns;
}

// The column of the picture's description, as a teacher names it; the field's own name
// ("KepLeiras") names it too.
const QString kDescriptionHeader = QStringLiteral("Kép leírása");

QString columnHeader(QuestionField field) {
    return field == QuestionField::KepLeiras ? kDescriptionHeader : questionFieldName(field);
}

// A header as a person may write it: "VÁLASZ", "Valasz", " szöveg " all name the same field.
QString headerKey(const QString& header) {
    const QString decomposed = header.trimmed().normalized(QString::NormalizationForm_D);
    QString key;
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    return key.toCaseFolded();
}

// "A", "B", … "Z", "AA": the column's letter in a spreadsheet.
QString columnLetter(std::size_t index) {
    QString letters;
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
    return letters;
}

// ---- reading the cells ------------------------------------------------------------------------

std::optional<double> parseNumber(const QString& cell, bool& ok) {
    ok = true;
    QString s = cell.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = s.toDouble(&ok);
    ok = ok && std::isfinite(v);
    return v;
}

bool allBlank(const std::vector<QString>& cells) {
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}

class Reader {
public:
    explicit Reader(CsvBank& bank) : bank_(bank), base_(QFileInfo(bank.path).absoluteDir()) {}

    void read(const std::vector<Row>& rows) {
        if (rows.empty()) {
            bank_.problems.push_back(
                {0, {}, QStringLiteral("A fájl üres: a fejlécsor is hiányzik.")});
            return;
        }
        if (!readHeader(rows.front()))
            return;
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (!allBlank(rows[r].cells)) // blank rows a spreadsheet leaves at the end
                readRow(rows[r]);
    }

private:
    bool readHeader(const Row& header) {
        std::map<QString, QuestionField> fields;
        for (const DeclaredField& f : kQuestionFields)
            fields[headerKey(QString::fromUtf8(f.name))] = f.field;
        fields[headerKey(kDescriptionHeader)] = QuestionField::KepLeiras;
        const std::size_t before = bank_.problems.size();
        width_ = header.cells.size();
        for (std::size_t i = 0; i < header.cells.size(); ++i) {
            const QString name = header.cells[i].trimmed();
            if (name.isEmpty())
                continue; // a spreadsheet's stray separator; must stay empty
            const auto known = fields.find(headerKey(name));
            if (known == fields.end()) {
                bank_.notes << QStringLiteral("A(z) „%1” oszlop (%2) kimarad: a kérdéstáblának "
                                              "nincs ilyen mezője.")
                                   .arg(name, columnLetter(i));
                ignored_.insert(i);
                continue;
            }
            if (column_.count(known->second)) {
                bank_.problems.push_back(
                    {header.sheetRow, name,
                     QStringLiteral("a(z) „%1” mező másodszor is szerepel (először a(z) %2 "
                                    "oszlopban).")
                         .arg(questionFieldName(known->second),
                              columnLetter(column_[known->second]))});
                continue;
            }
            column_[known->second] = i;
            bank_.headers[known->second] = name;
        }
        QStringList missing;
        for (QuestionField f : columnOrder(false))
            if (!column_.count(f))
                missing << QStringLiteral("„%1”").arg(questionFieldName(f));
        if (!missing.isEmpty())
            bank_.problems.push_back(
                {header.sheetRow,
                 {},
                 QStringLiteral("a fejlécből hiányzik: %1. A mezők: Válasz, Memo, Feladat, "
                                "Szoveg, Tema és (5. és 6. osztálynak) Kép; kis- és nagybetű, "
                                "ékezet nem számít.")
                     .arg(missing.join(QStringLiteral(", ")))});
        bank_.hasPicture = column_.count(QuestionField::Kep) > 0;
        if (!bank_.hasPicture && column_.count(QuestionField::KepLeiras)) {
            bank_.notes << QStringLiteral("A(z) „%1” oszlop (%2) kimarad: „Kép” oszlop nélkül "
                                          "nincs kép, amit leírna.")
                               .arg(bank_.headers[QuestionField::KepLeiras],
                                    columnLetter(column_[QuestionField::KepLeiras]));
            ignored_.insert(column_[QuestionField::KepLeiras]);
            column_.erase(QuestionField::KepLeiras);
            bank_.headers.erase(QuestionField::KepLeiras);
        }
        return bank_.problems.size() == before;
    }

    void readRow(const Row& row) {
        const std::size_t record = bank_.records.size();
        bank_.sheetRows.push_back(row.sheetRow);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const bool named = i < width_ && (isFieldColumn(i) || ignored_.count(i));
            if (!named && !row.cells[i].trimmed().isEmpty())
                bank_.problems.push_back(
                    {row.sheetRow, columnLetter(i),
                     QStringLiteral("adat áll egy oszlopban, amelynek nincs neve a fejlécben "
                                    "(„%1”).")
                         .arg(row.cells[i])});
        }
        auto cell = [&](QuestionField f) {
            const std::size_t i = column_.at(f);
            return i < row.cells.size() ? row.cells[i] : QString();
        };
        auto number = [&](QuestionField f) {
            bool ok = false;
            const std::optional<double> v = parseNumber(cell(f), ok);
            if (!ok)
                bank_.problems.push_back(
                    bank_.at(record, f, QStringLiteral("nem szám: „%1”.").arg(cell(f))));
            return ok ? v : std::nullopt;
        };
        QuestionRecord q;
        q.valasz = number(QuestionField::Valasz);
        q.memo = cell(QuestionField::Memo);
        q.feladat = number(QuestionField::Feladat);
        q.szoveg = cell(QuestionField::Szoveg);
        q.tema = number(QuestionField::Tema);
        if (column_.count(QuestionField::KepLeiras))
            q.kepLeiras = cell(QuestionField::KepLeiras).trimmed();
        // A typed question's answer must fit the answer box, in the words the bank check uses
        // for it; any other text must still fit the field. Either is said here, with the other
        // problems, before a table is written.
        const QString tooLong = typedAnswerTooLong(q.szoveg);
        if (!tooLong.isEmpty() && q.valasz && isTypedQuestion(*q.valasz))
            bank_.problems.push_back(bank_.at(record, QuestionField::Szoveg, tooLong));
        else if (typedLength(q.szoveg) > kSzovegSize)
            bank_.problems.push_back(
                bank_.at(record, QuestionField::Szoveg,
                         QStringLiteral("%1 karakter hosszú, de legfeljebb %2 fér el a táblában.")
                             .arg(typedLength(q.szoveg))
                             .arg(kSzovegSize)));
        bank_.pictureFiles.push_back(bank_.hasPicture ? picture(record, cell(QuestionField::Kep))
                                                      : QString());
        bank_.records.push_back(std::move(q));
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
        const QString clean =
            QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        // A bank handed on by someone else cannot make the tool read other files into the table.
        if (QDir::isAbsolutePath(clean) || clean == QLatin1String("..") ||
            clean.startsWith(QLatin1String("../")) || clean.contains(QLatin1Char(':'))) {
            bank_.problems.push_back(bank_.at(
                record, QuestionField::Kep,
                QStringLiteral("„%1”: csak a CSV-fájl mappájában (vagy alatta) lévő képfájlt "
                               "nevezhet meg.")
                    .arg(name)));
            return {};
        }
        const QFileInfo wanted(base_.filePath(clean));
        QString found;
        try {
            found = findTableFile(wanted.path(), wanted.fileName());
        } catch (const Error& e) {
            // Two pictures whose names differ only in case, or a folder that cannot be listed.
            bank_.problems.push_back(bank_.at(record, QuestionField::Kep, e.message()));
            return {};
        }
        if (found.isEmpty()) {
            bank_.problems.push_back(
                bank_.at(record, QuestionField::Kep,
                         QStringLiteral("a(z) „%1” képfájl nem található a(z) „%2” mappában.")
                             .arg(name, shownPath(wanted.path()))));
            return {};
        }
        if (const QString problem = pictureFileProblem(found); !problem.isEmpty()) {
            bank_.problems.push_back(bank_.at(record, QuestionField::Kep,
                                              QStringLiteral("„%1”: %2.").arg(name, problem)));
            return {};
        }
        return found;
    }

    CsvBank& bank_;
    QDir base_;
    std::size_t width_ = 0;
    std::map<QuestionField, std::size_t> column_;
    std::set<std::size_t> ignored_;
};

// ---- writing ----------------------------------------------------------------------------------

// The shortest decimal text that reads back as exactly `v`; a decimal comma beside semicolons,
// as a Hungarian spreadsheet writes numbers.
QString numberCell(const std::optional<double>& v, char separator) {
    if (!v)
        return {};
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, *v);
    QString text = QString::fromLatin1(buf, r.ptr - buf);
    if (separator == ';')
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// A stored picture as a real BMP file: the bitmap itself when it is one, otherwise whatever the
// picture decodes to, written again as BMP.
QByteArray bmpFile(const QByteArray& stored) {
    if (bmpProblem(stored).isEmpty())
        return stored;
    const StoredPicture picture = storedPicture(stored, {});
    return picture.problem.isEmpty() ? picture.bmp : stored;
}

void save(const QString& path, const QByteArray& bytes) {
    // The new file is renamed into place: only a regular file may be replaced so.
    if (const std::optional<QString> why = notRegularFile(path); why && !QFileInfo(path).isDir())
        throw BankError(msg::FileNotWritable, {shownPath(path), *why});
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw unwritableFile(path, fileCause(file, errno));
}

} // namespace

QString describe(const CsvProblem& problem) {
    if (problem.row <= 0)
        return problem.message;
    if (problem.column.isEmpty())
        return QStringLiteral("%1. sor: %2").arg(problem.row).arg(problem.message);
    return QStringLiteral("%1. sor, „%2” oszlop: %3")
        .arg(problem.row)
        .arg(problem.column, problem.message);
}

CsvProblem CsvBank::at(std::size_t record, QuestionField field, const QString& message) const {
    const auto header = headers.find(field);
    return {record < sheetRows.size() ? sheetRows[record] : 0,
            header == headers.end() ? columnHeader(field) : header->second, message};
}

CsvBank readQuestionCsv(const QString& csvPath) {
    QFile file(csvPath);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw BankError(msg::CsvNotOpened, {shownPath(csvPath), fileCause(file, errno)});
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BankError(msg::CsvUnreadable, {shownPath(csvPath), fileCause(file, errno)});

    CsvBank bank;
    bank.path = csvPath;
    const csv::Sheet sheet = csv::readSheet(data);
    bank.encoding = sheet.decoded.encoding;
    if (sheet.decoded.guessed)
        bank.notes << QStringLiteral("A(z) „%1” nem UTF-8 kódolású, ezért Windows-1250 "
                                     "(közép-európai Windows) kódolásúként olvastam, ahogy a "
                                     "magyar Excel „CSV (pontosvesszővel tagolt)” mentése írja.")
                          .arg(shownPath(csvPath));
    if (sheet.stoppedBy)
        bank.problems.push_back({sheet.stoppedAtRow, {}, render(*sheet.stoppedBy, {})});
    Reader(bank).read(sheet.rows);
    std::stable_sort(bank.problems.begin(), bank.problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.row < b.row; });
    return bank;
}

std::optional<CsvProblem> codePageProblem(const CsvBank& bank, int codepage) {
    const std::shared_ptr<const CodePage> codePage = CodePage::forNumber(codepage);
    std::vector<std::pair<QString, QStringList>> missing; // character, its places
    auto look = [&](std::size_t record, QuestionField field, const QString& text) {
        for (const UnstorableCharacter& u : codePage->unstorable(text)) {
            const QString& c = u.character;
            auto it = std::find_if(missing.begin(), missing.end(),
                                   [&](const auto& m) { return m.first == c; });
            if (it == missing.end())
                it = missing.insert(missing.end(), {c, {}});
            const CsvProblem place = bank.at(record, field, {});
            it->second << QStringLiteral("%1. sor %2").arg(place.row).arg(place.column);
        }
    };
    for (std::size_t r = 0; r < bank.records.size(); ++r) {
        look(r, QuestionField::Memo, bank.records[r].memo);
        look(r, QuestionField::Szoveg, bank.records[r].szoveg);
        look(r, QuestionField::KepLeiras, bank.records[r].kepLeiras);
    }
    if (missing.empty())
        return std::nullopt;

    constexpr qsizetype kPlacesShown = 4;
    QStringList listed;
    QString all;
    for (const auto& [character, places] : missing) {
        all += character;
        QString where = QStringList(places.mid(0, kPlacesShown)).join(QStringLiteral(", "));
        if (places.size() > kPlacesShown)
            where += QStringLiteral(" és még %1 helyen").arg(places.size() - kPlacesShown);
        listed << QStringLiteral("„%1” (%2)").arg(character, where);
    }
    QString advice = QStringLiteral("Cserélje le őket olyanra, amely a kódlapban megvan.");
    for (int other : {852, 1250}) {
        if (other == codepage || !CodePage::isKnown(other) ||
            !CodePage::forNumber(other)->unstorable(all).empty())
            continue;
        advice = QStringLiteral("A --codepage %1 mindet le tudja írni (a programok ezt is "
                                "olvassák); vagy cserélje le őket.")
                     .arg(other);
        break;
    }
    return CsvProblem{0,
                      {},
                      QStringLiteral("A CP%1 kódlapban nincs helye ezeknek a karaktereknek: %2. %3")
                          .arg(codepage)
                          .arg(listed.join(QStringLiteral("; ")), advice)};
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
    QFile file(path);
    errno = 0;
    QByteArray bytes;
    QString problem;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        problem = QStringLiteral("nem olvasható: %1").arg(fileCause(file, errno));
    StoredPicture picture;
    if (problem.isEmpty()) {
        picture = storedPicture(bytes, view_);
        problem = picture.problem;
    }
    if (!problem.isEmpty())
        throw BankError(msg::CsvPictureRefused,
                        {shownPath(bank_.path),
                         describe(bank_.at(record, QuestionField::Kep, {})).chopped(1),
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

    QByteArray out = csv::kUtf8Mark.toByteArray();
    QStringList header;
    for (QuestionField field : columnOrder(withPicture))
        header << columnHeader(field);
    out += csv::line(header, separator);
    for (int row = 0; row < count; ++row) {
        QStringList cells{numberCell(table.number(row, QuestionField::Valasz), separator),
                          table.text(row, QuestionField::Memo),
                          numberCell(table.number(row, QuestionField::Feladat), separator),
                          table.text(row, QuestionField::Szoveg),
                          numberCell(table.number(row, QuestionField::Tema), separator)};
        if (withPicture) {
            const QByteArray picture = stripPictureHeader(table.blob(row, QuestionField::Kep));
            cells << QString();
            if (!picture.isEmpty()) {
                save(dir.filePath(pictureName(row)), bmpFile(picture));
                cells.back() = pictureName(row);
            }
            cells << table.text(row, QuestionField::KepLeiras);
        }
        out += csv::line(cells, separator);
    }
    save(csvPath, out);
}

} // namespace kviz::bank
