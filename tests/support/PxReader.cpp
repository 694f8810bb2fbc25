// SPDX-License-Identifier: GPL-3.0-or-later
#include "PxReader.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

extern "C" {
#include <paradox.h>
}

#include <iconv.h>

#include <optional>
#include <stdexcept>

namespace kviz::testsupport {

namespace {

// Copies a question table and its blob file into a temporary folder, opens the copies with pxlib
// and walks the records field by field into QuestionRecord values. Texts arrive as raw code page
// bytes and pass through decodeFromCodepage, while pictures keep their stored bytes. When copying,
// opening or reading a record fails, fail throws, so the caller gets no partial list.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

QString blobFileOf(const QString& dbPath) {
    const QFileInfo info(dbPath);
    // An extension without capitals gets .mb and one with a capital gets .MB: t.db goes with t.mb,
    // KVZ5.DB with KVZ5.MB.
    const bool lower = info.suffix() == info.suffix().toLower();
    return info.path() + QLatin1Char('/') + info.completeBaseName() +
           (lower ? QStringLiteral(".mb") : QStringLiteral(".MB"));
}

} // namespace

QString decodeFromCodepage(const QByteArray& bytes, int codepage) {
    const std::string from = "CP" + std::to_string(codepage);
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    // iconv_open reports failure as -1 cast to its handle type, not as a null pointer.
    if (cd == reinterpret_cast<iconv_t>(-1))
        fail(QStringLiteral("no iconv conversion from CP%1").arg(codepage));
    QByteArray in = bytes;
    // A UTF-8 character takes at most four bytes; the unused tail is cut off below by what outLeft
    // still counts.
    QByteArray out(in.size() * 4 + 4, '\0');
    char* inp = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outp = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return QString::fromUtf8(out);
}

std::vector<QuestionRecord> readQuestionTableWithPxlib(const QString& dbPath, int codepage,
                                                       bool withPicture) {
    // pxlib aborts on a .MB whose size is a multiple of 4096, so it reads copies with a byte
    // added.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("t.db"));
    const QString mb = dir.filePath(QStringLiteral("t.mb"));
    if (!QFile::copy(dbPath, db) || !QFile::copy(blobFileOf(dbPath), mb))
        fail(QStringLiteral("cannot copy %1 and its blob file").arg(dbPath));
    QFile mbFile(mb);
    if (!mbFile.open(QIODevice::Append) || mbFile.write("\0", 1) != 1)
        fail(QStringLiteral("cannot extend %1").arg(mb));
    // The added byte has to reach the file before pxlib opens it by name.
    mbFile.close();

    pxdoc_t* doc = PX_new();
    // Declared after dir, so on return or throw the document is closed before the folder with its
    // files goes.
    const auto close = qScopeGuard([doc] {
        PX_close(doc);
        PX_delete(doc);
    });
    if (PX_open_file(doc, QFile::encodeName(db).constData()) < 0 ||
        PX_set_blob_file(doc, QFile::encodeName(mb).constData()) < 0)
        fail(QStringLiteral("pxlib cannot open %1").arg(dbPath));
    // With the picture, its description may follow.
    const int fields = PX_get_num_fields(doc);
    if (withPicture ? fields != 6 && fields != 7 : fields != 5)
        fail(QStringLiteral("%1 has %2 fields").arg(dbPath).arg(fields));

    std::vector<QuestionRecord> records;
    std::vector<char> buffer(static_cast<std::size_t>(PX_get_recordsize(doc)));
    for (int row = 0; row < PX_get_num_records(doc); ++row) {
        if (!PX_get_record(doc, row, buffer.data()))
            fail(QStringLiteral("pxlib cannot read record %1").arg(row + 1));
        // The reads below follow the column order, because `at` moves on by each field's width
        // even when the field is empty. The fields start at bytes 0, 8, 118, 126 and 151, the
        // picture at 159 and its description at 169.
        char* at = buffer.data();
        const auto number = [&](int len) -> std::optional<double> {
            double v = 0;
            const int got = PX_get_data_double(doc, at, len, &v);
            at += len;
            return got > 0 ? std::optional<double>(v) : std::nullopt;
        };
        const auto blob = [&](int len) -> QByteArray {
            int mod = 0, size = 0;
            char* value = nullptr;
            QByteArray out;
            if (PX_get_data_blob(doc, at, len, &mod, &size, &value) > 0 && value) {
                // The length is passed along because a picture may hold zero bytes.
                out = QByteArray(value, size);
                doc->free(doc, value);
            }
            at += len;
            return out;
        };
        QuestionRecord r;
        r.valasz = number(8);
        r.memo = decodeFromCodepage(blob(110), codepage);
        r.feladat = number(8);
        char* alpha = nullptr;
        if (PX_get_data_alpha(doc, at, 25, &alpha) > 0 && alpha) {
            r.szoveg = decodeFromCodepage(QByteArray(alpha), codepage);
            doc->free(doc, alpha);
        }
        at += 25;
        r.tema = number(8);
        if (withPicture)
            r.kep = blob(10);
        if (fields == 7)
            r.kepLeiras = decodeFromCodepage(blob(50), codepage);
        records.push_back(std::move(r));
    }
    return records;
}

} // namespace kviz::testsupport
