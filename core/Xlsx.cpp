// SPDX-License-Identifier: GPL-3.0-or-later
#include "Xlsx.h"

#include "CoreMessages.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <charconv>
#include <map>
#include <memory>

#include <xlsxwriter.h>
#include <zip.h>

namespace kviz::xlsx {

namespace {

// No part of a question bank's workbook comes near this; a part that says it is larger is not
// unpacked (a small file can claim gigabytes).
constexpr zip_uint64_t kMegabyte = 1024 * 1024;
constexpr zip_uint64_t kLargestPart = 64 * kMegabyte;
// The largest sheet a spreadsheet makes.
constexpr int kMostRows = 1048576;
// A column index from 0 must stay below this: the last column, XFD, is 24·676 + 6·26 + 4 = 16384,
// so its index is 16383.
constexpr int kMostColumns = 16384;

// ---- the zip container ------------------------------------------------------------------------

class Archive {
public:
    // Opens the archive in place. libzip does not copy the bytes, and the 0 leaves their ownership
    // with the caller, so `data` must outlive the Archive.
    explicit Archive(const QByteArray& data) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(
            data.constData(), static_cast<zip_uint64_t>(data.size()), 0, &error);
        if (source)
            archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        // zip_open_from_source takes over the source only when it succeeds; after a failure it is
        // still ours to free.
        if (source && !archive_)
            zip_source_free(source);
        zip_error_fini(&error);
        if (!archive_)
            throw Error(msg::WorkbookNotZip);
    }
    ~Archive() { zip_discard(archive_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool has(const QString& name) const {
        return zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0;
    }

    // A part's bytes, checked against the size the directory gives before and after.
    QByteArray part(const QString& name) const {
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive_, utf8.constData(), 0, &stat) != 0)
            throw Error(msg::WorkbookPartMissing, {name});
        if (!(stat.valid & ZIP_STAT_SIZE))
            throw Error(msg::WorkbookPartUnreadable, {name});
        // Tested before the buffer is allocated, so a claimed size never costs memory by itself.
        if (stat.size > kLargestPart)
            throw Error(msg::WorkbookPartTooLarge,
                        {name, QString::number(kLargestPart / kMegabyte)});
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
            zip_fopen(archive_, utf8.constData(), 0), zip_fclose);
        if (!file)
            throw Error(msg::WorkbookPartUnreadable, {name});
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file.get(), bytes.data(), stat.size);
        // One byte more is asked for to prove that the part ends where it said: 0 means the end, 1
        // means surplus data and -1 a read error.
        char extra = 0;
        if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size ||
            zip_fread(file.get(), &extra, 1) != 0)
            throw Error(msg::WorkbookPartUnreadable, {name});
        return bytes;
    }

private:
    zip_t* archive_ = nullptr;
};

// ---- the parts --------------------------------------------------------------------------------

void throwIfBad(const QXmlStreamReader& xml, const QString& part) {
    // QXmlStreamReader throws nothing, and its atEnd() is true after an error too, so a loop over
    // it ends as if the part were complete. Calling this after the loop tells the two apart.
    if (xml.hasError())
        throw Error(msg::WorkbookPartBadXml, {part, QString::number(xml.lineNumber())});
}

// A text as the workbook's XML keeps it: "_x000D_" stands for a character XML cannot carry.
QString unescaped(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    // Exactly four hex digits, so the value fits one UTF-16 unit. Matches do not overlap: in
    // "_x005F_x000D_" the first takes "_x005F_" and gives "_", and the rest stays literal, which
    // makes "_x000D_".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype at = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        out += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

// The first sheet's part, as the workbook and its relationships name it.
QString firstSheetPart(const Archive& archive) {
    // The workbook lists its sheets but gives only a relationship id for each; the .rels part
    // turns that id into a part name.
    const QString workbook = QStringLiteral("xl/workbook.xml");
    QXmlStreamReader xml(archive.part(workbook));
    QString id;
    while (!xml.atEnd() && id.isEmpty()) {
        xml.readNext();
        // name() leaves out the prefix, so "id" matches r:id and not sheetId.
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
    }
    throwIfBad(xml, workbook);
    const QString relsName = QStringLiteral("xl/_rels/workbook.xml.rels");
    if (!id.isEmpty() && archive.has(relsName)) {
        QXmlStreamReader rels(archive.part(relsName));
        while (!rels.atEnd()) {
            rels.readNext();
            if (rels.isStartElement() && rels.name() == QLatin1String("Relationship") &&
                rels.attributes().value(QLatin1String("Id")) == id) {
                // A target with a leading slash counts from the root of the package, where zip
                // names have no slash; the others are relative to xl/: "worksheets/sheet2.xml"
                // gives "xl/worksheets/sheet2.xml".
                const QString target = rels.attributes().value(QLatin1String("Target")).toString();
                return target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                           : QStringLiteral("xl/") + target;
            }
        }
        throwIfBad(rels, relsName);
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// The text of every <t> in the element the reader stands on, phonetic runs left out.
QString textOf(QXmlStreamReader& xml) {
    // Must be called on a start element, and leaves the reader on its end element. Rich text comes
    // in several runs, so the runs "al" and "ma" give "alma".
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh"))
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == QLatin1String("rPh"))
            --phonetic;
        else if (xml.isStartElement() && xml.name() == QLatin1String("t") && phonetic == 0)
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return unescaped(text);
}

// A cell refers to its string by position, so every entry is kept, empty ones too; skipping one
// would shift all that follow. A workbook without this part has no shared strings, which is no
// error.
std::vector<QString> sharedStrings(const Archive& archive) {
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    std::vector<QString> strings;
    if (!archive.has(part))
        return strings;
    QXmlStreamReader xml(archive.part(part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.push_back(textOf(xml));
    }
    throwIfBad(xml, part);
    return strings;
}

// "C12" as a column index from 0 and a row from 1; false when it is no cell of a sheet.
bool cellPlace(QStringView ref, int& column, int& row) {
    // Base 26 with digits from 1 to 26: "AB" is 1·26 + 2 = 28, and the decrement below makes it
    // index 27.
    column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        // isLetter() also accepts accented letters, hence the range check. The bound on `column`
        // is tested before the multiplication, so a long run of letters cannot overflow.
        const char16_t c = ref[i].toUpper().unicode();
        if (c < u'A' || c > u'Z' || column > kMostColumns)
            return false;
        column = column * 26 + (c - u'A' + 1);
    }
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    --column;
    // `i > 0` refuses a reference without a column, such as "12".
    return i > 0 && ok && column >= 0 && column < kMostColumns && row >= 1 && row <= kMostRows;
}

// A number as the sheet stores it, in the shortest form that reads back the same ("1e5" stays a
// number a spreadsheet made of it: 100000).
QString numberText(const QString& stored) {
    bool ok = false;
    const double v = stored.trimmed().toDouble(&ok);
    // An empty value is no number either and comes back empty, so the cell counts as blank.
    if (!ok)
        return stored.trimmed();
    // Fixed notation is tried first, but 1e300 needs 301 digits and does not fit; then the
    // shortest form, "1e+300", is used.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec == std::errc())
        return QString::fromLatin1(buf, r.ptr - buf);
    const auto g = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, g.ptr - buf);
}

} // namespace

// Gathers the cells in an ordered map first, because rows and cells may come without a reference
// or out of order, and only then builds the rows.
csv::Sheet readWorkbook(const QByteArray& data) {
    const Archive archive(data);
    const std::vector<QString> strings = sharedStrings(archive);
    const QString part = firstSheetPart(archive);
    QXmlStreamReader xml(archive.part(part));

    csv::Sheet sheet;
    sheet.decoded.encoding = QStringLiteral("xlsx");
    std::map<int, std::map<int, QString>> cells; // row → column → text
    int row = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            // A row without a number follows the previous one; `row` starts at 0, so the first
            // becomes 1.
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            bool ok = true;
            row = r.isEmpty() ? row + 1 : r.toInt(&ok);
            if (!ok || row < 1 || row > kMostRows)
                throw Error(msg::WorkbookBadCell, {part, r.toString()});
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString ref = attributes.value(QLatin1String("r")).toString();
        const QString type = attributes.value(QLatin1String("t")).toString();
        int column = 0, cellRow = row;
        if (ref.isEmpty())
            column = cells[row].empty() ? 0 : cells[row].rbegin()->first + 1;
        else if (!cellPlace(ref, column, cellRow))
            throw Error(msg::WorkbookBadCell, {part, ref});
        QString value;
        if (type == QLatin1String("inlineStr")) {
            value = textOf(xml);
        } else {
            // Only the value and an inline string are read, so a formula's own text is passed over
            // and its stored result is kept.
            while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                    value = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == QLatin1String("is"))
                    value = textOf(xml);
            }
            if (type == QLatin1String("s")) {
                bool ok = false;
                // An index that is no number or lies outside the list gives a blank cell, not an
                // error.
                const qsizetype index = value.toLongLong(&ok);
                value = ok && index >= 0 && std::size_t(index) < strings.size()
                            ? strings[std::size_t(index)]
                            : QString();
            } else if (type.isEmpty() || type == QLatin1String("n")) {
                value = numberText(value);
            } else {
                value = unescaped(value); // "str" (a formula's text), "b", "e"
            }
        }
        // Composed form, so an "e" followed by a combining accent compares equal to a single "é".
        if (!value.isEmpty())
            cells[cellRow][column] = value.normalized(QString::NormalizationForm_C);
        else
            cells.try_emplace(cellRow); // the row is there, if blank
    }
    throwIfBad(xml, part);

    // The map gives the rows in ascending order. Rows without any cell are absent, so each entry
    // carries its row number: rows 1 and 5 become two entries with sheetRow 1 and 5.
    for (auto& [number, columns] : cells) {
        csv::Row r;
        r.sheetRow = number;
        // Sized to the last filled column: text in columns 0 and 3 makes four cells, the middle
        // two empty.
        if (!columns.empty())
            r.cells.resize(std::size_t(columns.rbegin()->first) + 1);
        for (auto& [column, text] : columns)
            r.cells[std::size_t(column)] = std::move(text);
        sheet.rows.push_back(std::move(r));
    }
    return sheet;
}

QByteArray writeWorkbook(const QString& sheetName, const std::vector<Column>& columns,
                         const std::vector<std::vector<Cell>>& rows) {
    // The library writes to a file: one in a folder of our own, read back whole.
    QTemporaryDir folder;
    const QByteArray path = folder.filePath(QStringLiteral("munkafuzet.xlsx")).toLocal8Bit();
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        throw Error(msg::WorkbookNotWritten, {QString::number(LXW_ERROR_CREATING_XLSX_FILE)});
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    lxw_format* text = workbook_add_format(workbook);
    // Marks the cells as text, so that a spreadsheet keeps an edited "007" as typed instead of
    // making it 7.
    format_set_num_format(text, "@");
    format_set_text_wrap(text);
    format_set_align(text, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* number = workbook_add_format(workbook);
    format_set_align(number, LXW_ALIGN_VERTICAL_TOP);

    // The first error is kept and the writing goes on, because workbook_close() is what frees the
    // workbook; a throw in between would leak it.
    lxw_error error = LXW_NO_ERROR;
    auto keep = [&](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        keep(worksheet_set_column(sheet, col, col, columns[c].width,
                                  columns[c].text ? text : number));
        keep(worksheet_write_string(sheet, 0, col, columns[c].header.toUtf8().constData(), header));
    }
    worksheet_freeze_panes(sheet, 1, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        // Cells beyond the last column are ignored, as they have neither a header nor a format.
        for (std::size_t c = 0; c < rows[r].size() && c < columns.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            lxw_format* format = columns[c].text ? text : number;
            if (const auto* v = std::get_if<double>(&rows[r][c]))
                keep(worksheet_write_number(sheet, row, col, *v, format));
            else if (const auto* s = std::get_if<QString>(&rows[r][c]); s && !s->isEmpty())
                keep(worksheet_write_string(sheet, row, col, s->toUtf8().constData(), format));
        }
    }
    // This writes the file and frees the workbook, so its error counts as well and the throws come
    // only afterwards.
    keep(workbook_close(workbook));
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw Error(msg::WorkbookTextTooLong);
    if (error != LXW_NO_ERROR)
        throw Error(msg::WorkbookNotWritten, {QString::number(int(error))});
    // Declared after `folder`, so it is destroyed and closed before the folder is removed.
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(msg::WorkbookNotWritten, {QString::number(LXW_ERROR_CREATING_XLSX_FILE)});
    return file.readAll();
}

} // namespace kviz::xlsx
