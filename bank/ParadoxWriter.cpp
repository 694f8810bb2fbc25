#include "ParadoxWriter.h"

#include "BankError.h"
#include "CodePage.h"
#include "SystemErrors.h"
#include "Tabla.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace kviz::bank {

namespace {

// Field types and the sizes the question tables use. Blob fields are declared as their leader
// plus the 10-byte pointer to the .MB.
constexpr char kTypeAlpha = 0x01;
constexpr char kTypeNumber = 0x06;
constexpr char kTypeMemo = 0x0C;
constexpr char kTypeGraphic = 0x10;
constexpr int kNumberSize = 8;
constexpr int kMemoLeader = 100;
constexpr int kBlobPointer = 10;
constexpr int kSzovegSize = 25;

constexpr int kHeaderSize = 0x800;
constexpr int kBlockSizeKiB = 2;
constexpr int kBlockSize = kBlockSizeKiB * 1024;
constexpr int kBlockHeader = 6;
constexpr int kTableNameSize = 261; // Paradox 7
constexpr int kMbChunk = 4096;
constexpr int kSingleBlobHeader = 9;

struct Field {
    QString name;
    char type;
    int size;
};

std::vector<Field> questionFields(bool withPicture) {
    std::vector<Field> f{{QStringLiteral("Válasz"), kTypeNumber, kNumberSize},
                         {QStringLiteral("Memo"), kTypeMemo, kMemoLeader + kBlobPointer},
                         {QStringLiteral("Feladat"), kTypeNumber, kNumberSize},
                         {QStringLiteral("Szoveg"), kTypeAlpha, kSzovegSize},
                         {QStringLiteral("Tema"), kTypeNumber, kNumberSize}};
    if (withPicture)
        f.push_back({QStringLiteral("Kép"), kTypeGraphic, kBlobPointer});
    return f;
}

void put16(QByteArray& b, qsizetype at, quint16 v) {
    qToLittleEndian<quint16>(v, reinterpret_cast<uchar*>(b.data() + at));
}
void put32(QByteArray& b, qsizetype at, quint32 v) {
    qToLittleEndian<quint32>(v, reinterpret_cast<uchar*>(b.data() + at));
}

QString where(std::size_t row, const QString& field) {
    return QStringLiteral("A(z) %1. rekord „%2” mezője").arg(row + 1).arg(field);
}

// Paradox numbers: the IEEE double big-endian, its sign bit flipped for values >= 0 and every bit
// inverted for negative ones, so that the bytes sort like the numbers. All zero bytes mean null.
void putNumber(char* at, const std::optional<double>& value, std::size_t row,
               const QString& field) {
    if (!value)
        return;
    if (!std::isfinite(*value))
        throw BankError(QStringLiteral("%1 nem véges szám.").arg(where(row, field)));
    quint64 bits;
    std::memcpy(&bits, &*value, sizeof bits);
    if (std::signbit(*value))
        bits = ~bits;
    else
        bits |= quint64(1) << 63;
    qToBigEndian<quint64>(bits, at);
}

// The .MB file: a 4 KiB header block, then blocks of blob values. As Paradox does, values under
// 2 KiB share sub-allocated 4 KiB blocks (up to 64 values each, in 16-byte paragraphs); larger
// values get a block of their own. The blocks go to the file as they are made; only the shared
// block being filled is kept in memory, so a bank of many pictures never is all at once.
class BlobFile {
public:
    explicit BlobFile(QSaveFile& out) : out_(out) {
        // The header block, with the allocation parameters Paradox itself writes.
        QByteArray head(kMbChunk, '\0');
        put16(head, 1, 1); // the header takes one 4 KiB chunk
        put16(head, 3, 1); // modification count
        const char fixed[] = {'\x82', '\x73', '\x02', '\x00', '\x29', '\x00'};
        std::memcpy(head.data() + 5, fixed, sizeof fixed);
        put16(head, 0x0B, 0x1000);
        put16(head, 0x0D, 0x1000);
        head[0x0F] = 0x10;
        put16(head, 0x10, 0x0040);
        put16(head, 0x12, kSubAllocThreshold);
        append(head);
    }

    // Stores `value`; returns the pointer's offset word: the block's offset with, in its low
    // byte, the value's slot in a sub-allocated block or 0xFF for a block of its own.
    quint32 add(const QByteArray& value, std::size_t row, const QString& field) {
        return value.size() < kSubAllocThreshold ? addShared(value) : addSingle(value, row, field);
    }

    // Writes the last shared block; the file is then complete.
    void finish() { flushShared(); }

private:
    static constexpr int kSubAllocThreshold = 0x800;
    static constexpr int kParagraph = 16;
    static constexpr int kSlots = 64;
    static constexpr int kFirstDataParagraph = 0x15; // after the 12-byte head and 64 5-byte slots

    void fail() { throw unwritableFile(out_.fileName(), fileCause(out_, errno)); }

    void append(const QByteArray& bytes) {
        errno = 0;
        if (out_.write(bytes) != bytes.size())
            fail();
        size_ += bytes.size();
    }

    // The shared block's place was reserved with zeros when it was opened; its content goes
    // there once it is full or the file ends.
    void flushShared() {
        if (sharedAt_ < 0)
            return;
        errno = 0;
        if (!out_.seek(sharedAt_) || out_.write(shared_) != shared_.size() || !out_.seek(size_))
            fail();
        sharedAt_ = -1;
    }

    quint32 addShared(const QByteArray& value) {
        const int paragraphs = static_cast<int>((value.size() + kParagraph - 1) / kParagraph);
        if (sharedAt_ < 0 || nextSlot_ < 0 || nextParagraph_ + paragraphs > kMbChunk / kParagraph) {
            flushShared();
            sharedAt_ = size_;
            shared_.fill('\0', kMbChunk);
            append(shared_);
            shared_[0] = 3;
            put16(shared_, 1, 1);
            nextSlot_ = kSlots - 1; // Paradox hands out the slots from the last one down
            nextParagraph_ = kFirstDataParagraph;
        }
        const qsizetype slotAt = 12 + nextSlot_ * 5;
        shared_[slotAt] = static_cast<char>(nextParagraph_);
        shared_[slotAt + 1] = static_cast<char>(paragraphs);
        put16(shared_, slotAt + 2, 1);
        // The length is (paragraphs - 1) * 16 plus this byte, so a full last paragraph counts 16.
        shared_[slotAt + 4] = static_cast<char>(value.size() - (paragraphs - 1) * kParagraph);
        std::memcpy(shared_.data() + nextParagraph_ * kParagraph, value.constData(),
                    static_cast<size_t>(value.size()));
        const quint32 pointer = static_cast<quint32>(sharedAt_) | static_cast<quint32>(nextSlot_);
        --nextSlot_;
        nextParagraph_ += paragraphs;
        return pointer;
    }

    quint32 addSingle(const QByteArray& value, std::size_t row, const QString& field) {
        const qint64 chunks = (kSingleBlobHeader + value.size() + kMbChunk - 1) / kMbChunk;
        const qint64 offset = size_;
        if (chunks > std::numeric_limits<quint16>::max() ||
            offset + chunks * kMbChunk > std::numeric_limits<qint32>::max())
            throw BankError(QStringLiteral("%1 túl nagy: a tábla memófájlja nem férne el.")
                                .arg(where(row, field)));
        QByteArray block(chunks * kMbChunk, '\0');
        block[0] = 2;
        put16(block, 1, static_cast<quint16>(chunks));
        put32(block, 3, static_cast<quint32>(value.size()));
        put16(block, 7, 1);
        std::memcpy(block.data() + kSingleBlobHeader, value.constData(),
                    static_cast<size_t>(value.size()));
        append(block);
        return static_cast<quint32>(offset) | 0xFF;
    }

    QSaveFile& out_;
    qint64 size_ = 0;
    QByteArray shared_;    // the sub-allocated block being filled
    qint64 sharedAt_ = -1; // its place in the file
    int nextSlot_ = -1;
    int nextParagraph_ = 0;
};

// A blob field: `leaderSize` bytes of the value kept in the record, then offset, length and
// modification number. A memo that fits in its leader stays there alone.
void putBlob(char* at, int leaderSize, const QByteArray& value, BlobFile& mb, std::size_t row,
             const QString& field) {
    if (value.isEmpty())
        return;
    const int inLeader = static_cast<int>(std::min<qsizetype>(value.size(), leaderSize));
    std::memcpy(at, value.constData(), static_cast<size_t>(inLeader));
    uchar* p = reinterpret_cast<uchar*>(at + leaderSize);
    if (value.size() <= leaderSize) {
        qToLittleEndian<quint32>(0, p);
        qToLittleEndian<quint32>(static_cast<quint32>(value.size()), p + 4);
        qToLittleEndian<quint16>(0, p + 8);
        return;
    }
    qToLittleEndian<quint32>(mb.add(value, row, field), p);
    qToLittleEndian<quint32>(static_cast<quint32>(value.size()), p + 4);
    qToLittleEndian<quint16>(1, p + 8);
}

// The time of writing; SOURCE_DATE_EPOCH, when set, makes the bundled banks' builds repeatable.
qint64 updateTime() {
    bool ok = false;
    const qint64 fixed = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? fixed : QDateTime::currentSecsSinceEpoch();
}

QByteArray buildHeader(const std::vector<Field>& fields, const std::vector<QByteArray>& names,
                       const QByteArray& tableName, int recordSize, qint64 records, int blocks,
                       int codepage) {
    QByteArray h(kHeaderSize, '\0');
    const int n = static_cast<int>(fields.size());
    put16(h, 0x00, static_cast<quint16>(recordSize));
    put16(h, 0x02, kHeaderSize);
    h[0x04] = 2; // a data file without primary key: records stay in the order written
    h[0x05] = kBlockSizeKiB;
    put32(h, 0x06, static_cast<quint32>(records));
    put16(h, 0x0A, static_cast<quint16>(blocks)); // next block to use
    put16(h, 0x0C, static_cast<quint16>(blocks)); // blocks in the file
    put16(h, 0x0E, blocks > 0 ? 1 : 0);           // first block of the chain
    put16(h, 0x10, static_cast<quint16>(blocks)); // last block of the chain
    put16(h, 0x21, static_cast<quint16>(n));
    put32(h, 0x25, 0xFF00FF00u); // not encrypted; the real word follows at 0x5C
    h[0x29] = 0;                 // sort order
    h[0x2D] = 2;                 // change counts
    h[0x2E] = 1;
    h[0x39] = 0x0C; // Paradox 7
    put16(h, 0x3A, static_cast<quint16>(blocks));
    h[0x3E] = 0x1F;
    h[0x3F] = 0x0F;
    h[0x56] = 0x20;
    // The extended header of version 4 and later.
    put16(h, 0x58, 0x010C);
    put16(h, 0x5A, 0x010C);
    put32(h, 0x5C, 0);
    put32(h, 0x60, static_cast<quint32>(updateTime()));
    put16(h, 0x64, static_cast<quint16>(n + 1));
    int namesSize = 0;
    for (const QByteArray& name : names)
        namesSize += static_cast<int>(name.size()) + 1;
    put16(h, 0x66, static_cast<quint16>(0x20 + n * 6 + 4 + kTableNameSize + namesSize));
    put16(h, 0x6A, static_cast<quint16>(codepage));
    h[0x6C] = 1;
    h[0x6D] = 1;
    put16(h, 0x6E, static_cast<quint16>(0x18 + n * 8 + 4 + kTableNameSize + namesSize + 8));

    qsizetype at = 0x78;
    for (const Field& f : fields) {
        h[at++] = f.type;
        h[at++] = static_cast<char>(f.size);
    }
    at += 4;     // table name pointer: a memory address of the writing program, unused
    at += 4 * n; // field name pointers, likewise
    std::memcpy(h.data() + at, tableName.constData(),
                static_cast<size_t>(std::min<qsizetype>(tableName.size(), kTableNameSize - 1)));
    at += kTableNameSize;
    for (const QByteArray& name : names) {
        std::memcpy(h.data() + at, name.constData(), static_cast<size_t>(name.size()));
        at += name.size() + 1;
    }
    for (int i = 1; i <= n; ++i) {
        put16(h, at, static_cast<quint16>(i));
        at += 2;
    }
    const char sortOrder[] = "ascii";
    std::memcpy(h.data() + at, sortOrder, sizeof sortOrder);
    at += sizeof sortOrder;
    put16(h, 0x51, static_cast<quint16>(at)); // the header's used size
    return h;
}

void openForWriting(const QString& path, QSaveFile& file) {
    file.setFileName(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw unwritableFile(path, fileCause(file, errno));
}

void commit(QSaveFile& file) {
    errno = 0;
    if (!file.commit())
        throw unwritableFile(file.fileName(), fileCause(file, errno));
}

// Another table of the same name in another case ("kvz5.db" beside a new "KVZ5.DB", and its
// .MB): the programs would find one or the other, so the new table replaces it. A file that is
// the new one itself (a file system that ignores case) is left alone.
void removeCaseTwins(const QString& path) {
    const QFileInfo info(path);
    struct stat own {};
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &own) != 0)
        return;
    const QDir dir = info.absoluteDir();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry == info.fileName() || entry.compare(info.fileName(), Qt::CaseInsensitive) != 0)
            continue;
        const QString twin = dir.filePath(entry);
        struct stat other {};
        if (::stat(QFile::encodeName(twin).constData(), &other) != 0 ||
            (other.st_dev == own.st_dev && other.st_ino == own.st_ino))
            continue;
        errno = 0;
        QFile file(twin);
        if (!file.remove())
            throw BankError(QStringLiteral("Az új tábla elkészült, de a régi, csak kis- és "
                                           "nagybetűkben eltérő „%1” nem törölhető: %2.")
                                .arg(QDir::toNativeSeparators(twin), fileCause(file, errno)));
    }
}

} // namespace

QString blobFilePath(const QString& dbPath) {
    const QFileInfo info(dbPath);
    const bool lower = info.suffix() == info.suffix().toLower() && !info.suffix().isEmpty();
    return info.path() + QLatin1Char('/') + info.completeBaseName() +
           (lower ? QStringLiteral(".mb") : QStringLiteral(".MB"));
}

QByteArray withPictureHeader(const QByteArray& bmp) {
    if (bmp.isEmpty() || stripPictureHeader(bmp).size() != bmp.size())
        return bmp;
    QByteArray out(8, '\0');
    put16(out, 0, 1);
    put16(out, 2, 0x0100);
    put32(out, 4, static_cast<quint32>(bmp.size()));
    return out + bmp;
}

namespace {

// The code page the text is written in. Its errors (a code page the system does not know, a
// character it has no place for) are raised as BankError, which every caller of the writer
// handles: a safe save puts the old table back on it.
class Encoder {
public:
    explicit Encoder(int codepage) {
        try {
            codePage_ = CodePage::forNumber(codepage);
        } catch (const Error& e) {
            raise(e);
        }
    }
    QByteArray encode(const QString& text, const QString& what) const {
        try {
            return codePage_->encode(text, what);
        } catch (const Error& e) {
            raise(e);
        }
    }

private:
    [[noreturn]] static void raise(const Error& e) {
        throw BankError(e.kind(), e.values(), e.detail());
    }
    std::shared_ptr<const CodePage> codePage_;
};

} // namespace

void writeQuestionTable(const QString& dbPath, const std::vector<QuestionRecord>& records,
                        const QuestionTableOptions& options) {
    writeQuestionTable(dbPath, MemoryQuestionSource(records), options);
}

void writeQuestionTable(const QString& dbPath, const QuestionSource& records,
                        const QuestionTableOptions& options) {
    const Encoder encoder(options.codepage);
    const std::vector<Field> fields = questionFields(options.withPicture);
    std::vector<QByteArray> names;
    for (const Field& f : fields)
        names.push_back(encoder.encode(f.name, QStringLiteral("A mezőnév")));
    const QString tableName =
        options.tableName.isEmpty() ? QFileInfo(dbPath).fileName() : options.tableName;
    const QByteArray encodedTableName = encoder.encode(tableName, QStringLiteral("A tábla neve"));

    int recordSize = 0;
    for (const Field& f : fields)
        recordSize += f.size;
    const int perBlock = (kBlockSize - kBlockHeader) / recordSize;
    const qint64 blockCount =
        (static_cast<qint64>(records.recordCount()) + perBlock - 1) / perBlock;
    if (blockCount > std::numeric_limits<quint16>::max())
        throw BankError(
            QStringLiteral("Túl sok kérdés egy táblához: %1.").arg(records.recordCount()));
    const int blocks = static_cast<int>(blockCount);
    const std::size_t count = static_cast<std::size_t>(records.recordCount());

    QSaveFile mbFile;
    QSaveFile dbFile;
    openForWriting(blobFilePath(dbPath), mbFile);
    BlobFile mb(mbFile);
    QByteArray db =
        buildHeader(fields, names, encodedTableName, recordSize,
                    static_cast<qint64>(records.recordCount()), blocks, options.codepage);
    db.resize(kHeaderSize + static_cast<qsizetype>(blocks) * kBlockSize, '\0');
    for (int b = 0; b < blocks; ++b) {
        const qsizetype blockAt = kHeaderSize + static_cast<qsizetype>(b) * kBlockSize;
        const std::size_t first = static_cast<std::size_t>(b) * static_cast<std::size_t>(perBlock);
        const int inBlock = static_cast<int>(std::min<std::size_t>(perBlock, count - first));
        put16(db, blockAt, static_cast<quint16>(b + 1 < blocks ? b + 2 : 0)); // next
        put16(db, blockAt + 2, static_cast<quint16>(b));                      // previous
        put16(db, blockAt + 4, static_cast<quint16>((inBlock - 1) * recordSize));
        for (int i = 0; i < inBlock; ++i) {
            const std::size_t row = first + static_cast<std::size_t>(i);
            const QuestionRecord r = recordAt(records, static_cast<int>(row), options.withPicture);
            char* at = db.data() + blockAt + kBlockHeader + static_cast<qsizetype>(i) * recordSize;
            putNumber(at, r.valasz, row, fields[0].name);
            at += kNumberSize;
            putBlob(at, kMemoLeader, encoder.encode(r.memo, where(row, fields[1].name)), mb, row,
                    fields[1].name);
            at += kMemoLeader + kBlobPointer;
            putNumber(at, r.feladat, row, fields[2].name);
            at += kNumberSize;
            const QByteArray szoveg = encoder.encode(r.szoveg, where(row, fields[3].name));
            if (szoveg.size() > kSzovegSize)
                throw BankError(QStringLiteral("%1 %2 karakter hosszú, de legfeljebb %3 fér el "
                                               "benne.")
                                    .arg(where(row, fields[3].name))
                                    .arg(r.szoveg.size())
                                    .arg(kSzovegSize));
            std::memcpy(at, szoveg.constData(), static_cast<size_t>(szoveg.size()));
            at += kSzovegSize;
            putNumber(at, r.tema, row, fields[4].name);
            at += kNumberSize;
            if (options.withPicture)
                putBlob(at, 0, withPictureHeader(r.kep), mb, row, fields[5].name);
        }
    }

    mb.finish();
    openForWriting(dbPath, dbFile);
    errno = 0;
    if (dbFile.write(db) != db.size())
        throw unwritableFile(dbPath, fileCause(dbFile, errno));
    // The .MB first: a .DB never points into a blob file older than itself.
    commit(mbFile);
    commit(dbFile);
    removeCaseTwins(dbPath);
    removeCaseTwins(blobFilePath(dbPath));
}

} // namespace kviz::bank
