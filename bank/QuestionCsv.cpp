#include "QuestionCsv.h"

#include "BankError.h"
#include "Tabla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <map>

extern "C" {
#include <csv.h>
}

namespace kviz::bank {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString csvFieldName(QuestionField f) {
    return questionFieldName(f);
}

const std::vector<QuestionField>& columnOrder(bool withPicture) {
    static const std::vector<QuestionField> withKep{QuestionField::Valasz,  QuestionField::Memo,
                                                    QuestionField::Feladat, QuestionField::Szoveg,
                                                    QuestionField::Tema,    QuestionField::Kep};
    static const std::vector<QuestionField> without(withKep.begin(), withKep.end() - 1);
    return withPicture ? withKep : without;
}

// ---- reading ----------------------------------------------------------------------------------

struct Rows {
    std::vector<std::vector<QByteArray>> rows;
    std::vector<QByteArray> current;
};

void onField(void* s, size_t len, void* data) {
    auto* rows = static_cast<Rows*>(data);
    rows->current.emplace_back(
        s ? QByteArray(static_cast<const char*>(s), static_cast<qsizetype>(len)) : QByteArray());
}

void onRowEnd(int, void* data) {
    auto* rows = static_cast<Rows*>(data);
    rows->rows.push_back(std::move(rows->current));
    rows->current.clear();
}

// Spaces around a field are data (an expected answer may well end in one); numbers are trimmed
// where they are read.
int noSpace(unsigned char) {
    return 0;
}

// The separator a spreadsheet chose: the commoner of ';' and ',' in the header row.
unsigned char detectDelimiter(const QByteArray& data) {
    qsizetype end = data.indexOf('\n');
    if (end < 0)
        end = data.size();
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = data[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

int lineAt(const QByteArray& data, qsizetype offset) {
    return static_cast<int>(data.left(offset).count('\n')) + 1;
}

QString parseErrorText(int code) {
    switch (code) {
    case CSV_ENOMEM:
        return QStringLiteral("elfogyott a memória");
    case CSV_ETOOBIG:
        return QStringLiteral("egy mező túl nagy");
    default:
        return QStringLiteral("hibás idézőjelezés (egy idézőjeles mező nincs lezárva, vagy a "
                              "záró idézőjel után nem mezőhatár következik)");
    }
}

std::vector<std::vector<QByteArray>> parseCsv(const QByteArray& data, const QString& path) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw BankError(QStringLiteral("A CSV-olvasó nem indítható."));
    csv_set_delim(&parser, detectDelimiter(data));
    csv_set_space_func(&parser, noSpace);
    Rows rows;
    const size_t done = csv_parse(&parser, data.constData(), static_cast<size_t>(data.size()),
                                  onField, onRowEnd, &rows);
    int error = done < static_cast<size_t>(data.size()) ? csv_error(&parser) : 0;
    qsizetype at = static_cast<qsizetype>(done);
    if (error == 0 && csv_fini(&parser, onField, onRowEnd, &rows) != 0) {
        error = csv_error(&parser);
        at = data.size();
    }
    csv_free(&parser);
    if (error != 0)
        throw BankError(QStringLiteral("A(z) „%1” CSV-fájl hibás a(z) %2. sorában: %3.")
                            .arg(native(path))
                            .arg(lineAt(data, at))
                            .arg(parseErrorText(error)));
    return std::move(rows.rows);
}

void requireUtf8(const QByteArray& data, const QString& path) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    if (!decoder.hasError())
        return;
    // Find the line for the message: the first one that does not decode on its own.
    int line = 1;
    for (const QByteArray& l : data.split('\n')) {
        QStringDecoder d(QStringDecoder::Utf8);
        (void)QString(d.decode(l));
        if (d.hasError())
            break;
        ++line;
    }
    throw BankError(QStringLiteral("A(z) „%1” nem UTF-8 kódolású szöveg (először a(z) %2. sorban). "
                                   "Mentse el a táblázatot „CSV UTF-8” formában.")
                        .arg(native(path))
                        .arg(line));
}

std::optional<double> parseNumber(const QString& cell, const QString& where) {
    QString s = cell.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw BankError(QStringLiteral("%1 nem szám: „%2”.").arg(where, cell));
    return v;
}

// A picture's file name must stay inside the CSV's folder: a bank handed on by someone else
// cannot make the tool read other files into the table.
QString picturePath(const QDir& base, const QString& name, const QString& where) {
    const QString clean =
        QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (QDir::isAbsolutePath(clean) || clean == QLatin1String("..") ||
        clean.startsWith(QLatin1String("../")) || clean.contains(QLatin1Char(':')))
        throw BankError(QStringLiteral("%1 („%2”) csak a CSV-fájl mappájában lévő képfájlt "
                                       "nevezhet meg.")
                            .arg(where, name));
    return base.filePath(clean);
}

bool allEmpty(const std::vector<QByteArray>& row) {
    for (const QByteArray& f : row)
        if (!f.isEmpty())
            return false;
    return true;
}

// ---- writing ----------------------------------------------------------------------------------

QByteArray csvCell(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const bool plain = !utf8.contains(',') && !utf8.contains(';') && !utf8.contains('"') &&
                       !utf8.contains('\n') && !utf8.contains('\r') &&
                       (utf8.isEmpty() || (utf8.front() != ' ' && utf8.back() != ' '));
    if (plain)
        return utf8;
    QByteArray out(utf8.size() * 2 + 2, '\0');
    const size_t n = csv_write(out.data(), static_cast<size_t>(out.size()), utf8.constData(),
                               static_cast<size_t>(utf8.size()));
    out.truncate(static_cast<qsizetype>(n));
    return out;
}

// The shortest decimal text that reads back as exactly `v`.
QByteArray numberCell(const std::optional<double>& v) {
    if (!v)
        return {};
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, *v);
    return QByteArray(buf, r.ptr - buf);
}

void save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw unwritableFile(path, file.errorString());
}

} // namespace

CsvBank readQuestionCsv(const QString& csvPath) {
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw BankError(QStringLiteral("A(z) „%1” CSV-fájl nem nyitható meg: %2.")
                            .arg(native(csvPath), file.errorString()));
    QByteArray data = file.readAll();
    if (data.startsWith(kBom))
        data.remove(0, kBom.size());
    requireUtf8(data, csvPath);
    const std::vector<std::vector<QByteArray>> rows = parseCsv(data, csvPath);
    if (rows.empty())
        throw BankError(QStringLiteral("A(z) „%1” CSV-fájl üres: a fejlécsor is hiányzik.")
                            .arg(native(csvPath)));

    // The header: each known field once, in any order.
    std::map<QuestionField, std::size_t> column;
    std::vector<std::size_t> unnamed;
    const std::vector<QByteArray>& header = rows.front();
    for (std::size_t i = 0; i < header.size(); ++i) {
        const QString name =
            QString::fromUtf8(header[i]).trimmed().normalized(QString::NormalizationForm_C);
        if (name.isEmpty()) {
            unnamed.push_back(i); // a spreadsheet's stray separator; must stay empty
            continue;
        }
        bool known = false;
        for (QuestionField f : columnOrder(true)) {
            if (name != csvFieldName(f))
                continue;
            if (column.count(f))
                throw BankError(
                    QStringLiteral("A(z) „%1” CSV-fájl fejlécében kétszer szerepel a(z) "
                                   "„%2” mező.")
                        .arg(native(csvPath), name));
            column[f] = i;
            known = true;
        }
        if (!known)
            throw BankError(
                QStringLiteral("A(z) „%1” CSV-fájl fejlécében ismeretlen mező áll: „%2”. "
                               "A mezők: Válasz, Memo, Feladat, Szoveg, Tema és "
                               "(5. és 6. osztálynak) Kép.")
                    .arg(native(csvPath), name));
    }
    for (QuestionField f : columnOrder(false))
        if (!column.count(f))
            throw BankError(QStringLiteral("A(z) „%1” CSV-fájl fejlécéből hiányzik a(z) „%2” mező.")
                                .arg(native(csvPath), csvFieldName(f)));

    CsvBank bank;
    bank.hasPicture = column.count(QuestionField::Kep) > 0;
    const QDir base = QFileInfo(csvPath).absoluteDir();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<QByteArray>& row = rows[r];
        if (allEmpty(row))
            continue; // blank rows a spreadsheet leaves at the end
        const std::size_t record = bank.records.size() + 1;
        const QString rowName = QStringLiteral("A(z) „%1” CSV-fájl %2. sorában (%3. rekord)")
                                    .arg(native(csvPath))
                                    .arg(r + 1)
                                    .arg(record);
        for (std::size_t i = header.size(); i < row.size(); ++i)
            if (!row[i].isEmpty())
                throw BankError(QStringLiteral("%1 több mező van (%2), mint a fejlécben (%3).")
                                    .arg(rowName)
                                    .arg(row.size())
                                    .arg(header.size()));
        for (std::size_t i : unnamed)
            if (i < row.size() && !row[i].isEmpty())
                throw BankError(QStringLiteral("%1 a(z) %2. oszlopban adat áll, de az oszlopnak "
                                               "nincs neve a fejlécben.")
                                    .arg(rowName)
                                    .arg(i + 1));
        auto cell = [&](QuestionField f) -> QString {
            const std::size_t i = column.at(f);
            if (i >= row.size())
                throw BankError(QStringLiteral("%1 kevesebb mező van (%2), mint a fejlécben (%3).")
                                    .arg(rowName)
                                    .arg(row.size())
                                    .arg(header.size()));
            return QString::fromUtf8(row[i]);
        };
        auto where = [&](QuestionField f) {
            return QStringLiteral("%1 a(z) „%2” mező").arg(rowName, csvFieldName(f));
        };
        QuestionRecord q;
        q.valasz = parseNumber(cell(QuestionField::Valasz), where(QuestionField::Valasz));
        q.memo = cell(QuestionField::Memo);
        q.feladat = parseNumber(cell(QuestionField::Feladat), where(QuestionField::Feladat));
        q.szoveg = cell(QuestionField::Szoveg);
        q.tema = parseNumber(cell(QuestionField::Tema), where(QuestionField::Tema));
        if (bank.hasPicture) {
            const QString name = cell(QuestionField::Kep).trimmed();
            if (!name.isEmpty()) {
                const QString path = picturePath(base, name, where(QuestionField::Kep));
                QFile picture(path);
                if (!picture.open(QIODevice::ReadOnly))
                    throw BankError(
                        QStringLiteral("%1 a(z) „%2” képfájlt nevezi meg, de az nem "
                                       "olvasható: %3.")
                            .arg(where(QuestionField::Kep), native(path), picture.errorString()));
                q.kep = picture.readAll();
            }
        }
        bank.records.push_back(std::move(q));
    }
    return bank;
}

void writeQuestionCsv(const QString& csvPath, const QuestionSource& table, bool withPicture) {
    const QFileInfo info(csvPath);
    const QDir dir = info.absoluteDir();
    const int count = table.recordCount();
    const int digits = std::max(4, static_cast<int>(QString::number(count).size()));

    QByteArray out = kBom;
    const auto& fields = columnOrder(withPicture);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        out += csvFieldName(fields[i]).toUtf8();
    }
    out += "\r\n";
    for (int row = 0; row < count; ++row) {
        out += numberCell(table.number(row, QuestionField::Valasz)) + ',';
        out += csvCell(table.text(row, QuestionField::Memo)) + ',';
        out += numberCell(table.number(row, QuestionField::Feladat)) + ',';
        out += csvCell(table.text(row, QuestionField::Szoveg)) + ',';
        out += numberCell(table.number(row, QuestionField::Tema));
        if (withPicture) {
            out += ',';
            const QByteArray picture = stripPictureHeader(table.blob(row, QuestionField::Kep));
            if (!picture.isEmpty()) {
                const QString name = QStringLiteral("%1_%2.bmp")
                                         .arg(info.completeBaseName())
                                         .arg(row + 1, digits, 10, QLatin1Char('0'));
                save(dir.filePath(name), picture);
                out += csvCell(name);
            }
        }
        out += "\r\n";
    }
    save(csvPath, out);
}

} // namespace kviz::bank
