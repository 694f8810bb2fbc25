// SPDX-License-Identifier: GPL-3.0-or-later
#include "PxFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

extern "C" {
#include <paradox.h>
}

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace kviz::testsupport {

namespace {

// Writes Paradox tables with pxlib for tests to read back, and makes or alters the bytes they
// hold. writeQuestionTable turns question records into rows for writeTable, which describes the
// fields to pxlib, builds the table in a memory stream, packs each row into a raw record and at
// the end copies the stream to disk. Memos and pictures go to a blob file beside the table, which
// must be set before the first record. In the writing path, errors end in fail, which throws;
// pxlib's own message arrives through errorHandler and is kept in Doc.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// pxlib converts alpha values only, so every text goes into the table already in its code page.
QByteArray encode(const QString& text, int codepage) {
    // One converter per code page for the whole run: opening iconv costs more than converting.
    static std::map<int, iconv_t> converters;
    auto it = converters.find(codepage);
    if (it == converters.end()) {
        const std::string to = "CP" + std::to_string(codepage);
        iconv_t cd = iconv_open(to.c_str(), "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1))
            fail(QStringLiteral("no iconv conversion to %1").arg(QString::fromStdString(to)));
        it = converters.emplace(codepage, cd).first;
    }
    iconv_t cd = it->second;
    // The converter is shared between calls, so it is put back to its initial state; a conversion
    // that failed earlier could otherwise affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray in = text.toUtf8();
    // Four output bytes for each input byte is ample for a code page, and the extra 4 keep the
    // buffer non-empty for an empty text.
    QByteArray out(in.size() * 4 + 4, '\0');
    char* inp = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outp = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    if (rc == static_cast<size_t>(-1))
        fail(QStringLiteral("text not representable in CP%1: %2").arg(codepage).arg(text));
    // outLeft is the unused room. "Kép" is 4 bytes in UTF-8, so the buffer has 20; CP852 needs 3,
    // outLeft is 17 and 3 bytes remain.
    out.truncate(out.size() - static_cast<int>(outLeft));
    return out;
}

// Maps a field letter to pxlib's type constant. An unknown letter throws here, before writeTable
// asks storedSize for its width.
char typeCode(char letter) {
    switch (letter) {
    case 'A':
        return pxfAlpha;
    case 'D':
        return pxfDate;
    case 'S':
        return pxfShort;
    case 'I':
        return pxfLong;
    case 'N':
        return pxfNumber;
    case 'L':
        return pxfLogical;
    case 'M':
        return pxfMemoBLOb;
    case 'B':
        return pxfBLOb;
    case 'G':
        return pxfGraphic;
    }
    fail(QStringLiteral("unsupported field type %1").arg(QChar::fromLatin1(letter)));
}

// Gives the bytes a field takes in the record, which for blob types is the leader plus 10 bytes
// that refer to the blob file. A question table's record is 8 + 110 + 8 + 25 + 8 = 159 bytes, or
// 179 with the picture field. Both the field description and the record packing use this width, so
// they must agree.
int storedSize(const PxField& f) {
    switch (f.type) {
    case 'A':
        return f.size;
    case 'D':
    case 'I':
        return 4;
    case 'S':
        return 2;
    case 'N':
        return 8;
    case 'L':
        return 1;
    case 'M':
    case 'B':
    case 'G':
        return f.size + 10;
    }
    return 0;
}

// Keeps the latest message in the string that Doc registered, because the pxlib calls themselves
// report failure just by a negative result.
void errorHandler(pxdoc_t*, int, const char* msg, void* data) {
    auto* last = static_cast<std::string*>(data);
    *last = msg ? msg : "";
}

// Owns the pxlib document, the memory stream and the storage under it. The destructor closes the
// document first, then the stream, and the buffer goes last as a member. lastError is declared
// before doc because its address is handed to pxlib. close() clears the pointer, so writeTable can
// call it early and the destructor's call then does nothing.
struct Doc {
    std::string lastError;
    pxdoc_t* doc = nullptr;
    FILE* memory = nullptr;
    std::vector<char> buffer;
    Doc() { doc = PX_new3(errorHandler, nullptr, nullptr, nullptr, &lastError); }
    void close() {
        if (doc) {
            PX_close(doc);
            PX_delete(doc);
            doc = nullptr;
        }
    }
    ~Doc() {
        close();
        if (memory)
            std::fclose(memory);
    }
};

} // namespace

void writeTable(const QString& dbPath, const std::vector<PxField>& fields,
                const std::vector<std::vector<PxValue>>& rows, const PxTableOptions& options) {
    Doc px;
    if (!px.doc)
        fail(QStringLiteral("PX_new failed"));
    pxdoc_t* doc = px.doc;

    // pxlib takes ownership of the field array and its names and frees them with its allocator.
    auto* pxf = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * fields.size(), "fx"));
    bool hasBlob = false;
    int recordSize = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QByteArray name = encode(fields[i].name, options.codepage);
        pxf[i].px_fname =
            static_cast<char*>(doc->malloc(doc, static_cast<size_t>(name.size()) + 1, "fx"));
        // The extra byte copies the terminating zero that QByteArray keeps after its data.
        std::memcpy(pxf[i].px_fname, name.constData(), static_cast<size_t>(name.size()) + 1);
        pxf[i].px_ftype = typeCode(fields[i].type);
        pxf[i].px_flen = storedSize(fields[i]);
        pxf[i].px_fdc = 0;
        recordSize += pxf[i].px_flen;
        hasBlob =
            hasBlob || fields[i].type == 'M' || fields[i].type == 'B' || fields[i].type == 'G';
    }
    // pxlib re-reads the file at every record it puts; in a memory stream that costs no system
    // calls, which makes large tables quick to write. The room is ample for any block filling.
    px.buffer.resize(static_cast<std::size_t>(1 << 20) +
                     rows.size() * static_cast<std::size_t>(recordSize) * 3);
    // The stream works directly in the vector's storage, so px.buffer must not be resized while
    // the stream is open. Mode "w+" lets pxlib read back what it wrote.
    px.memory = fmemopen(px.buffer.data(), px.buffer.size(), "w+");
    if (!px.memory)
        fail(QStringLiteral("fmemopen failed"));
    if (PX_create_fp(doc, pxf, static_cast<int>(fields.size()), px.memory, pxfFileTypNonIndexDB) <
        0)
        fail(QStringLiteral("PX_create_fp %1: %2")
                 .arg(dbPath, QString::fromStdString(px.lastError)));

    pxhead_t* head = doc->px_head;
    head->px_doscodepage = options.codepageInHeader ? options.codepage : 0;
    head->px_fileversion = options.fileVersion;
    // Zero leaves the block size that pxlib chose when it created the table.
    if (options.blockSizeKiB > 0)
        head->px_maxtablesize = options.blockSizeKiB;
    // Re-writes the header with the values above.
    const QByteArray tableName = QFileInfo(dbPath).fileName().toLatin1();
    PX_set_parameter(doc, "tablename", tableName.constData());

    if (hasBlob) {
        const QFileInfo info(dbPath);
        // The blob file follows the case of the table's extension: KVZ5.DB gets KVZ5.MB and
        // kvz5.db gets kvz5.mb. A mixed-case extension such as "Db" gets "MB".
        const QString mbSuffix =
            info.suffix() == info.suffix().toLower() ? QStringLiteral("mb") : QStringLiteral("MB");
        const QString mbPath =
            info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + mbSuffix;
        if (PX_set_blob_file(doc, QFile::encodeName(mbPath).constData()) < 0)
            fail(QStringLiteral("PX_set_blob_file %1: %2")
                     .arg(mbPath, QString::fromStdString(px.lastError)));
    }

    // PX_insert_record drops graphic values, so records are built field by field.
    std::vector<char> record(static_cast<size_t>(recordSize));
    for (const auto& row : rows) {
        // The loop below indexes the row by field number, so a row of another length must be
        // refused first.
        if (row.size() != fields.size())
            fail(QStringLiteral("row has %1 values for %2 fields")
                     .arg(row.size())
                     .arg(fields.size()));
        // One buffer serves all rows. Zeroing it removes the previous row's values and makes every
        // skipped field null, since Paradox stores null as zero bytes.
        std::fill(record.begin(), record.end(), '\0');
        int offset = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const PxField& f = fields[i];
            char* at = record.data() + offset;
            const int len = storedSize(f);
            // The offset moves on before the null check, so a null still takes up its width. In a
            // question table Memo starts at 8, Feladat at 118, Szoveg at 126, Tema at 151 and Kép
            // at 159.
            offset += len;
            const PxValue& v = row[i];
            if (std::holds_alternative<std::monostate>(v))
                continue;
            switch (f.type) {
            case 'N':
                PX_put_data_double(doc, at, len, std::get<double>(v));
                break;
            case 'S':
                PX_put_data_short(doc, at, len, static_cast<short>(std::get<double>(v)));
                break;
            case 'I':
            // A date is given as the day number Paradox stores; no calendar conversion takes
            // place.
            case 'D':
                PX_put_data_long(doc, at, len, static_cast<int>(std::get<double>(v)));
                break;
            case 'L':
                PX_put_data_byte(doc, at, len, std::get<double>(v) != 0.0 ? 1 : 0);
                break;
            case 'A': {
                QByteArray bytes = encode(std::get<QString>(v), options.codepage);
                // The length is compared after encoding, in code page bytes. A text that fills the
                // field exactly is accepted, as no terminator is stored.
                if (bytes.size() > len)
                    fail(QStringLiteral("alpha value longer than its field: %1")
                             .arg(std::get<QString>(v)));
                std::memcpy(at, bytes.constData(), static_cast<size_t>(bytes.size()));
                break;
            }
            case 'M': {
                QByteArray bytes = encode(std::get<QString>(v), options.codepage);
                // An empty memo writes no blob and leaves the field zeroed, the same as a null.
                if (!bytes.isEmpty() && PX_put_data_blob(doc, at, len, bytes.data(),
                                                         static_cast<int>(bytes.size())) < 0)
                    fail(QStringLiteral("PX_put_data_blob: %1")
                             .arg(QString::fromStdString(px.lastError)));
                break;
            }
            case 'B':
            case 'G': {
                // These bytes are stored without any encoding. The local copy provides the
                // writable pointer passed to pxlib.
                QByteArray bytes = std::get<QByteArray>(v);
                if (!bytes.isEmpty() && PX_put_data_blob(doc, at, len, bytes.data(),
                                                         static_cast<int>(bytes.size())) < 0)
                    fail(QStringLiteral("PX_put_data_blob: %1")
                             .arg(QString::fromStdString(px.lastError)));
                break;
            }
            }
        }
        if (PX_put_record(doc, record.data()) < 0)
            fail(QStringLiteral("PX_put_record: %1").arg(QString::fromStdString(px.lastError)));
    }
    // The order matters: pxlib finishes with the stream first, then the flush moves what stdio
    // still holds into px.buffer, and only then are the size and the bytes taken from it.
    px.close();
    std::fflush(px.memory);
    std::fseek(px.memory, 0, SEEK_END);
    const long size = std::ftell(px.memory);
    QFile out(dbPath);
    // A size of zero or less covers both an empty stream and a failed ftell. Just the written part
    // of the buffer goes to disk, not its spare room.
    if (size <= 0 || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(px.buffer.data(), size) != size)
        fail(QStringLiteral("could not write %1").arg(dbPath));
}

// The order here must match the order in which writeQuestionTable fills its rows. The picture
// field comes last, so leaving it out moves no other field.
std::vector<PxField> questionFields(bool withPicture) {
    std::vector<PxField> f{{QStringLiteral("Válasz"), 'N', 0},
                           {QStringLiteral("Memo"), 'M', 100},
                           {QStringLiteral("Feladat"), 'N', 0},
                           {QStringLiteral("Szoveg"), 'A', 25},
                           {QStringLiteral("Tema"), 'N', 0}};
    if (withPicture)
        f.push_back({QStringLiteral("Kép"), 'G', 10});
    return f;
}

void writeQuestionTable(const QString& dbPath, const std::vector<kviz::QuestionRecord>& records,
                        int codepage, bool withPicture) {
    PxTableOptions options;
    options.codepage = codepage;
    writeQuestionTable(dbPath, records, options, withPicture);
}

void writeQuestionTable(const QString& dbPath, const std::vector<kviz::QuestionRecord>& records,
                        const PxTableOptions& options, bool withPicture) {
    // A missing number becomes null rather than 0, so a test can tell the two apart.
    auto num = [](const std::optional<double>& v) -> PxValue {
        return v ? PxValue(*v) : PxValue(std::monostate{});
    };
    auto text = [](const QString& s) -> PxValue {
        // An empty text is stored as null.
        return s.isEmpty() ? PxValue(std::monostate{}) : PxValue(s);
    };
    std::vector<std::vector<PxValue>> rows;
    rows.reserve(records.size());
    for (const auto& r : records) {
        std::vector<PxValue> row{num(r.valasz), text(r.memo), num(r.feladat), text(r.szoveg),
                                 num(r.tema)};
        if (withPicture)
            row.push_back(r.kep.isEmpty() ? PxValue(std::monostate{}) : PxValue(r.kep));
        rows.push_back(std::move(row));
    }
    writeTable(dbPath, questionFields(withPicture), rows, options);
}

// For the default tinyBmp of 78 bytes the header is 01 00 00 01 4E 00 00 00. The length counts the
// bitmap alone, without these 8 bytes.
QByteArray withPictureHeader(const QByteArray& bmp) {
    QByteArray out(8, '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    qToLittleEndian<quint16>(1, p);
    qToLittleEndian<quint16>(0x0100, p + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(bmp.size()), p + 4);
    return out + bmp;
}

QByteArray tinyBmp(int width, int height, quint32 rgb) {
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes, rounded up to 12. Two
    // such rows after the 54 header bytes make a file of 78.
    const int rowBytes = (width * 3 + 3) & ~3;
    const int dataSize = rowBytes * height;
    QByteArray out(54 + dataSize, '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(out.size()), p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    qToLittleEndian<quint32>(static_cast<quint32>(dataSize), p + 34);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels are stored blue first, so 0x336699 becomes 99 66 33. The padding at the end
            // of each row keeps its zeros.
            uchar* px = p + 54 + y * rowBytes + x * 3;
            px[0] = static_cast<uchar>(rgb & 0xff);
            px[1] = static_cast<uchar>((rgb >> 8) & 0xff);
            px[2] = static_cast<uchar>((rgb >> 16) & 0xff);
        }
    return out;
}

bool storeNaNInPlaceOf(const QString& dbPath, double stored) {
    QFile db(dbPath);
    if (!db.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = db.readAll();
    // Paradox numbers: big-endian, the sign bit flipped for values >= 0.
    QByteArray number(8, '\0');
    qToBigEndian<double>(stored, number.data());
    // Setting the top bit matches the stored form for values of zero or more, so `stored` must not
    // be negative. 1.0 is 3F F0 followed by zeros, and is searched for as BF F0 and zeros.
    number[0] = char(number[0] | 0x80);
    // The search covers the whole file and takes the first match, so choose a number whose bytes
    // occur nowhere earlier.
    const qsizetype at = bytes.indexOf(number);
    if (at <= 0)
        return false;
    // The explicit length keeps the zero bytes, which would otherwise end the literal. Eight bytes
    // replace eight, so nothing in the file moves and rewriting it from the start covers it
    // exactly.
    bytes.replace(at, 8, QByteArray("\xff\xf8\0\0\0\0\0\0", 8));
    return db.seek(0) && db.write(bytes) == bytes.size();
}

} // namespace kviz::testsupport
