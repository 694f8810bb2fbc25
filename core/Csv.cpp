// SPDX-License-Identifier: GPL-3.0-or-later
#include "Csv.h"

#include "CodePage.h"
#include "CoreMessages.h"

#include <QStringDecoder>

extern "C" {
#include <csv.h>
}

namespace kviz::csv {

namespace {

constexpr int kHungarianWindowsCodePage = 1250;

// libcsv's parser, freed however the reading ends.
class Parser {
public:
    explicit Parser(char separator) {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw Error(msg::CsvReaderNoMemory);
        csv_set_delim(&parser_, static_cast<unsigned char>(separator));
        csv_set_space_func(&parser_, noSpace);
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    csv_parser* operator->() { return &parser_; }
    csv_parser* get() { return &parser_; }

private:
    // Spaces around a cell are data (an expected answer may well end in one); numbers are
    // trimmed where they are read.
    static int noSpace(unsigned char) { return 0; }
    csv_parser parser_;
};

// ---- a whole file -----------------------------------------------------------------------------

struct Rows {
    std::vector<Row> rows;
    std::vector<QString> current;
    int sheetRow = 0; // the spreadsheet row the last complete row stood in
};

void onSheetCell(void* s, size_t len, void* data) {
    auto* rows = static_cast<Rows*>(data);
    rows->current.push_back(
        s ? QString::fromUtf8(static_cast<const char*>(s), static_cast<qsizetype>(len))
                .normalized(QString::NormalizationForm_C)
          : QString());
}

void onSheetRowEnd(int, void* data) {
    auto* rows = static_cast<Rows*>(data);
    rows->rows.push_back({++rows->sheetRow, std::move(rows->current)});
    rows->current.clear();
}

// The separator a spreadsheet chose: the one the first row uses most, outside quotes.
char detectSeparator(const QByteArray& data) {
    qsizetype end = data.indexOf('\n');
    if (end < 0)
        end = data.size();
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = data[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return semicolons > commas ? ';' : ',';
}

const ErrorKind& stopKind(int code) {
    switch (code) {
    case CSV_ENOMEM:
        return msg::CsvOutOfMemory;
    case CSV_ETOOBIG:
        return msg::CsvCellTooBig;
    default:
        return msg::CsvBadQuoting;
    }
}

// ---- one line ---------------------------------------------------------------------------------

struct LineCells {
    std::vector<QByteArray> cells;
    int rows = 0;
};

void onLineCell(void* data, size_t size, void* out) {
    static_cast<LineCells*>(out)->cells.emplace_back(static_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
}

void onLineRowEnd(int, void* out) {
    ++static_cast<LineCells*>(out)->rows;
}

} // namespace

SpreadsheetText decodeSpreadsheetText(QByteArray data) {
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                           : QStringDecoder::Utf16BE);
        return {decoder.decode(data.mid(2)), QStringLiteral("UTF-16")};
    }
    const bool marked = data.startsWith(kUtf8Mark);
    if (marked)
        data.remove(0, kUtf8Mark.size());
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return {text, QStringLiteral("UTF-8")};
    // Windows-1250 letters followed by plain ones seldom make a valid UTF-8 sequence: a file
    // with more of those than bytes out of place was written as UTF-8 and damaged in a few places.
    qsizetype letters = 0, invalid = 0;
    for (QChar c : std::as_const(text)) {
        if (c == QChar::ReplacementCharacter)
            ++invalid;
        else if (c.unicode() > 0x7F)
            ++letters;
    }
    if (marked || letters > invalid)
        return {text, QStringLiteral("UTF-8"), false, true};
    return {CodePage::forNumber(kHungarianWindowsCodePage)->decode(data),
            QStringLiteral("Windows-1250"), true};
}

Sheet readSheet(const QByteArray& file) {
    Sheet sheet;
    sheet.decoded = decodeSpreadsheetText(file);
    const QByteArray data = sheet.decoded.text.toUtf8();
    sheet.decoded.text.clear();

    Parser parser(detectSeparator(data));
    Rows rows;
    int error = 0;
    constexpr int kRowNotBegun = 0; // libcsv's parser state between rows
    for (qsizetype at = 0; at < data.size() && error == 0;) {
        qsizetype end = data.indexOf('\n', at);
        end = end < 0 ? data.size() : end + 1;
        const QByteArray text = data.mid(at, end - at);
        if (parser->pstate == kRowNotBegun && text.trimmed().isEmpty() && text.endsWith('\n'))
            ++rows.sheetRow;
        else if (csv_parse(parser.get(), text.constData(), static_cast<size_t>(text.size()),
                           onSheetCell, onSheetRowEnd, &rows) < static_cast<size_t>(text.size()))
            error = csv_error(parser.get());
        at = end;
    }
    if (error == 0 && csv_fini(parser.get(), onSheetCell, onSheetRowEnd, &rows) != 0)
        error = csv_error(parser.get());
    if (error != 0) {
        sheet.stoppedAtRow = rows.sheetRow + 1;
        sheet.stoppedBy = &stopKind(error);
    }
    sheet.rows = std::move(rows.rows);
    return sheet;
}

std::variant<std::vector<QByteArray>, const ErrorKind*> splitLine(QByteArrayView line,
                                                                  char separator) {
    Parser parser(separator);
    LineCells cells;
    const auto size = static_cast<size_t>(line.size());
    bool ok = csv_parse(parser.get(), line.data(), size, onLineCell, onLineRowEnd, &cells) == size;
    ok = ok && csv_fini(parser.get(), onLineCell, onLineRowEnd, &cells) == 0;
    if (!ok)
        return &msg::CsvLineBadQuoting;
    if (cells.rows > 1)
        return &msg::CsvLineBreakInside;
    return std::move(cells.cells);
}

bool startsLikeFormula(QStringView text) {
    return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
}

QString protectedText(const QString& text) {
    qsizetype apostrophes = 0;
    while (apostrophes < text.size() && text[apostrophes] == QLatin1Char('\''))
        ++apostrophes;
    return startsLikeFormula(QStringView(text).mid(apostrophes)) ? QLatin1Char('\'') + text : text;
}

QString unprotectedText(const QString& cell) {
    return protectedText(cell.mid(1)) == cell ? cell.mid(1) : cell;
}

QByteArray cell(QStringView text, char separator, bool quoted) {
    const QByteArray utf8 = text.toUtf8();
    const bool plain = !quoted && !utf8.contains(separator) && !utf8.contains('"') &&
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

QByteArray line(const QStringList& cells, char separator, const std::vector<bool>& quoted) {
    QByteArray out;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            out += separator;
        const auto at = static_cast<std::size_t>(i);
        out += cell(cells[i], separator, at < quoted.size() && quoted[at]);
    }
    return out + "\r\n";
}

} // namespace kviz::csv
