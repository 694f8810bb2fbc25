// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParadoxWriter.h"

#include "BankError.h"
#include "BankMessages.h"
#include "CodePage.h"
#include "FileSystem.h"
#include "ParadoxQuestionSource.h"
#include "Paths.h"
#include "RegularFile.h"
#include "SystemErrors.h"
#include "Tabla.h"
#include "paradox/ParadoxLayout.h"
#include "paradox/ParadoxTable.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kviz::bank {

namespace {

namespace px = paradox;
using px::FieldType;
using px::put;

// What the writer chooses where the format leaves a choice: a 2 KiB header, 2 KiB data blocks and
// the newest version.
constexpr int kHeaderSize = 0x800;
constexpr int kBlockSizeKiB = 2;
constexpr int kBlockSize = kBlockSizeKiB * 1024;
constexpr int kVersion = px::kVersion70;
constexpr int kTableNameSize = px::dbHeader::tableNameSize(kVersion);

constexpr int kNumberSize = px::fixedSize(FieldType::Number);

// A field as the writer lays it out: its declaration, its name, and its bytes in the record (a
// blob field its leader, the part of the value kept in the record, plus the pointer to the .MB).
struct Field {
    DeclaredField declared;
    QString name;
    int size;
};

// Whether any record has a value for `field`.
bool anyValue(const QuestionSource& records, const DeclaredField& field) {
    for (std::int32_t row = 0; row < records.recordCount(); ++row) {
        const bool has = field.number ? records.number(row, field.field).has_value()
                         : field.text ? !records.text(row, field.field).isEmpty()
                                      : !records.blob(row, field.field).isEmpty();
        if (has)
            return true;
    }
    return false;
}

// The question table's fields as the programs declare them, in order: the picture's only
// `withPicture`, an optional one only when there is a value to keep (a table without it reads
// the same, and stays as tables were before the field).
std::vector<Field> questionFields(const QuestionSource& records, bool withPicture) {
    std::vector<Field> fields;
    for (const DeclaredField& f : declaredQuestionFields(withPicture, true)) {
        if (f.optional && !anyValue(records, f))
            continue;
        const int bytes = f.type == FieldType::Number ? kNumberSize
                          : px::isBlobType(f.type)    ? f.size + px::blobPointer::kSize
                                                      : f.size;
        fields.push_back({f, QString::fromUtf8(f.name), bytes});
    }
    return fields;
}

// `value` as the narrower T of a header field. The writer's own sizes and counts always fit (those
// that come from the teacher's data are refused with a message before they get here), so one that
// does not is a fault of the code.
template <typename T, typename V> T fitting(V value) {
    if (!std::in_range<T>(value))
        throw std::logic_error("a value too large for its Paradox header field");
    return static_cast<T>(value);
}

// The record's number (from 1) and the field's name, as the messages name a value.
QStringList where(std::size_t row, const QString& field) {
    return {QString::number(row + 1), field};
}

// Paradox numbers: the IEEE double big-endian, its sign bit flipped for values >= 0 and every bit
// inverted for negative ones, so that the bytes sort like the numbers. All zero bytes mean null.
void putNumber(QByteArray& db, qsizetype at, const std::optional<double>& value, std::size_t row,
               const QString& field) {
    if (!value)
        return;
    if (!std::isfinite(*value))
        throw BankError(msg::NumberNotFinite, where(row, field));
    quint64 bits;
    std::memcpy(&bits, &*value, sizeof bits);
    if (std::signbit(*value))
        bits = ~bits;
    else
        bits |= quint64(1) << 63;
    qToBigEndian<quint64>(bits, db.data() + at);
}

// The .MB file: a 4 KiB header block, then blocks of blob values. As Paradox does, values under
// 2 KiB share sub-allocated 4 KiB blocks (up to 64 values each, in 16-byte paragraphs); larger
// values get a block of their own. The blocks go to the file as they are made; only the shared
// block being filled is kept in memory, so a bank of many pictures never is all at once.
class BlobFile {
public:
    BlobFile(QSaveFile& out, std::uint16_t modification) : out_(out), modification_(modification) {
        // The header block, with the allocation parameters Paradox itself writes.
        namespace mb = px::mbBlock;
        QByteArray head(mb::kBlockSize, '\0');
        put(head, mb::blockType, std::uint8_t(mb::BlockType::Header));
        put(head, mb::blockCount, 1);
        put(head, mb::modificationCount, modification_);
        const char fixed[] = {'\x82', '\x73', '\x02', '\x00', '\x29', '\x00'};
        std::memcpy(head.data() + mb::kAllocationParameters, fixed, sizeof fixed);
        put(head, mb::unknown0B, 0x1000);
        put(head, mb::unknown0D, 0x1000);
        put(head, mb::unknown0F, 0x10);
        put(head, mb::unknown10, 0x0040);
        put(head, mb::subAllocationLimit, mb::kSubAllocationLimit);
        append(head);
    }

    // Stores `value`; returns the pointer's offset word: the block's offset with, in its low
    // byte, the value's slot in a sub-allocated block or the mark of a block of its own.
    quint32 add(const QByteArray& value, std::size_t row, const QString& field) {
        return value.size() < px::mbBlock::kSubAllocationLimit ? addShared(value, row, field)
                                                               : addSingle(value, row, field);
    }

    // Writes the last shared block; the file is then complete.
    void finish() { flushShared(); }

    // The number this save gives every value it stores, in its block and in its pointer.
    std::uint16_t modification() const { return modification_; }

private:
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

    // A value shorter than the sub-allocation limit, so of 1 to 128 paragraphs.
    quint32 addShared(const QByteArray& value, std::size_t row, const QString& field) {
        namespace mb = px::mbBlock;
        const int paragraphs = fitting<int>((value.size() + mb::kParagraph - 1) / mb::kParagraph);
        if (sharedAt_ < 0 || nextSlot_ < 0 ||
            nextParagraph_ + paragraphs > mb::kBlockSize / mb::kParagraph) {
            flushShared();
            // The pointer's offset word holds the block's offset as Paradox reads it: a signed
            // 32-bit number.
            if (size_ + mb::kBlockSize > std::numeric_limits<qint32>::max())
                throw BankError(msg::BlobFileTooLarge, where(row, field));
            sharedAt_ = size_;
            shared_.fill('\0', mb::kBlockSize);
            append(shared_);
            put(shared_, mb::blockType, std::uint8_t(mb::BlockType::SubAllocated));
            put(shared_, mb::blockCount, 1);
            nextSlot_ = mb::kSlotCount - 1; // Paradox hands out the slots from the last one down
            nextParagraph_ = mb::kFirstDataParagraph;
        }
        const int slot = mb::slotAt(nextSlot_);
        put(shared_, mb::slotParagraph, fitting<std::uint8_t>(nextParagraph_), slot);
        put(shared_, mb::slotParagraphs, fitting<std::uint8_t>(paragraphs), slot);
        put(shared_, mb::slotModification, modification_, slot);
        // The length is (paragraphs - 1) * 16 plus this byte, so a full last paragraph counts 16.
        put(shared_, mb::slotLastBytes,
            fitting<std::uint8_t>(value.size() - (paragraphs - 1) * mb::kParagraph), slot);
        std::memcpy(shared_.data() + nextParagraph_ * mb::kParagraph, value.constData(),
                    static_cast<size_t>(value.size()));
        const quint32 pointer = static_cast<quint32>(sharedAt_) | static_cast<quint32>(nextSlot_);
        --nextSlot_;
        nextParagraph_ += paragraphs;
        return pointer;
    }

    quint32 addSingle(const QByteArray& value, std::size_t row, const QString& field) {
        namespace mb = px::mbBlock;
        const qint64 blocks =
            (mb::kSingleHeadSize + value.size() + mb::kBlockSize - 1) / mb::kBlockSize;
        const qint64 offset = size_;
        if (blocks > std::numeric_limits<quint16>::max() ||
            offset + blocks * mb::kBlockSize > std::numeric_limits<qint32>::max())
            throw BankError(msg::ValueTooLargeForBlobFile, where(row, field));
        // Both checked above: the value is shorter than 65535 blocks, the block starts below 2 GiB.
        QByteArray block(blocks * mb::kBlockSize, '\0');
        put(block, mb::blockType, std::uint8_t(mb::BlockType::Single));
        put(block, mb::blockCount, static_cast<quint16>(blocks));
        put(block, mb::singleLength, static_cast<quint32>(value.size()));
        put(block, mb::singleModification, modification_);
        std::memcpy(block.data() + mb::kSingleHeadSize, value.constData(),
                    static_cast<size_t>(value.size()));
        append(block);
        return static_cast<quint32>(offset) | px::blobPointer::kSingleBlockSlot;
    }

    QSaveFile& out_;
    const std::uint16_t modification_;
    qint64 size_ = 0;
    QByteArray shared_;    // the sub-allocated block being filled
    qint64 sharedAt_ = -1; // its place in the file
    int nextSlot_ = -1;
    int nextParagraph_ = 0;
};

// A blob field: `leaderSize` bytes of the value kept in the record, then its pointer (offset,
// length, modification number). A memo that fits in its leader stays there alone.
void putBlob(QByteArray& db, qsizetype at, int leaderSize, const QByteArray& value, BlobFile& mb,
             std::size_t row, const QString& field) {
    if (value.isEmpty())
        return;
    const qsizetype inLeader = std::min<qsizetype>(value.size(), leaderSize);
    std::memcpy(db.data() + at, value.constData(), static_cast<size_t>(inLeader));
    const qsizetype pointer = at + leaderSize;
    const bool inLeaderOnly = value.size() <= leaderSize;
    put(db, px::blobPointer::offsetAndSlot, inLeaderOnly ? 0 : mb.add(value, row, field), pointer);
    // The value is in the leader or in the .MB, which has refused any value of 2 GiB or more.
    put(db, px::blobPointer::length, static_cast<quint32>(value.size()), pointer);
    put(db, px::blobPointer::modification, inLeaderOnly ? std::uint16_t(0) : mb.modification(),
        pointer);
}

// The modification number of this save: one greater than the largest the table at `dbPath` had
// (in its values' pointers and blocks, and in its .MB's header), wrapping round in its 16 bits
// (0 stays the mark of a value kept in the record alone). So the .DB of one save never pairs with
// the .MB of another: the readers compare the two numbers of every value. A table that is not
// there, or cannot be read, counts as none.
std::uint16_t nextModification(const QString& dbPath) {
    int largest = 0;
    const QString mbPath = [&dbPath] {
        try {
            return findBlobFile(dbPath);
        } catch (const Error&) {
            return QString();
        }
    }();
    if (mbPath.isEmpty())
        return 1;
    QFile mb(mbPath);
    if (!openRegularFile(mb)) {
        const QByteArray head = mb.read(px::mbBlock::kHeadSize + 2);
        if (head.size() == px::mbBlock::kHeadSize + 2)
            largest = px::get(head, px::mbBlock::modificationCount);
    }
    try {
        const auto old = px::Table::open(dbPath, mbPath, 0);
        for (std::int32_t row = 0; row < old->recordCount(); ++row)
            for (std::size_t f = 0; f < old->fields().size(); ++f)
                if (px::isBlobType(old->fields()[f].type))
                    largest =
                        std::max(largest, old->blobRef(row, static_cast<int>(f)).modification);
    } catch (const Error&) {
        // A damaged old table gives what its .MB's header says.
    }
    return static_cast<std::uint16_t>(largest % 0xFFFF + 1);
}

// The time of writing; SOURCE_DATE_EPOCH, when set, makes the bundled banks' builds repeatable.
quint32 updateTime() {
    bool ok = false;
    const qint64 fixed = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    const qint64 seconds = ok ? fixed : QDateTime::currentSecsSinceEpoch();
    // The header keeps unsigned 32-bit seconds (until 2106); a time it cannot hold is left out.
    return std::in_range<quint32>(seconds) ? static_cast<quint32>(seconds) : 0;
}

QByteArray buildHeader(const std::vector<Field>& fields, const std::vector<QByteArray>& names,
                       const QByteArray& tableName, int recordSize, quint32 records, quint16 blocks,
                       quint16 codepage) {
    namespace h = px::dbHeader;
    QByteArray head(kHeaderSize, '\0');
    const int n = static_cast<int>(fields.size());
    put(head, h::recordSize, fitting<quint16>(recordSize));
    put(head, h::headerSize, kHeaderSize);
    // A data file without primary key: records stay in the order written.
    put(head, h::fileType, std::uint8_t(px::FileType::UnkeyedData));
    put(head, h::blockSizeKiB, kBlockSizeKiB);
    put(head, h::recordCount, records);
    put(head, h::nextBlock, blocks);
    put(head, h::fileBlocks, blocks);
    put(head, h::firstBlock, blocks > 0 ? 1 : 0);
    put(head, h::lastBlock, blocks);
    put(head, h::fieldCount, fitting<quint16>(n));
    // Not encrypted: the word that leaves it to the extended header, which says no.
    put(head, h::encryption1, h::kEncryptionInExtendedHeader);
    put(head, h::sortOrder, 0);
    put(head, h::changeCount1, 2);
    put(head, h::changeCount2, 1);
    put(head, h::version, kVersion);
    put(head, h::maxBlocks, blocks);
    put(head, h::unknown3E, 0x1F);
    put(head, h::unknown3F, 0x0F);
    put(head, h::unknown56, 0x20);
    put(head, h::versionId3, 0x0100 | kVersion);
    put(head, h::versionId4, 0x0100 | kVersion);
    put(head, h::encryption2, 0);
    put(head, h::updateTime, updateTime());
    put(head, h::hiFieldId, fitting<quint16>(n + 1));
    int namesSize = 0;
    for (const QByteArray& name : names)
        namesSize += static_cast<int>(name.size()) + 1;
    put(head, h::hiFieldIdInfo, fitting<quint16>(0x20 + n * 6 + 4 + kTableNameSize + namesSize));
    put(head, h::codePage, codepage);
    put(head, h::unknown6C, 1);
    put(head, h::unknown6D, 1);
    put(head, h::unknown6E, fitting<quint16>(0x18 + n * 8 + 4 + kTableNameSize + namesSize + 8));

    qsizetype at = h::fieldInfoStart(kVersion);
    for (const Field& f : fields) {
        put(head, h::fieldInfoType, std::uint8_t(f.declared.type), at);
        put(head, h::fieldInfoSize, fitting<std::uint8_t>(f.size), at);
        at += h::kFieldInfoSize;
    }
    // The table's and the fields' name pointers: memory addresses of the writing program, unused.
    at += h::kNamePointerSize * (1 + qsizetype(n));
    std::memcpy(head.data() + at, tableName.constData(),
                static_cast<size_t>(std::min<qsizetype>(tableName.size(), kTableNameSize - 1)));
    at += kTableNameSize;
    for (const QByteArray& name : names) {
        std::memcpy(head.data() + at, name.constData(), static_cast<size_t>(name.size()));
        at += name.size() + 1;
    }
    for (int i = 1; i <= n; ++i) {
        put(head, h::fieldNumber, fitting<quint16>(i), at);
        at += h::kFieldNumberSize;
    }
    const char sortOrder[] = "ascii";
    std::memcpy(head.data() + at, sortOrder, sizeof sortOrder);
    at += qsizetype(sizeof sortOrder);
    put(head, h::usedHeaderSize, fitting<quint16>(at));
    return head;
}

void openForWriting(const QString& path, QSaveFile& file) {
    // The new file is renamed into place: only a regular file may be replaced so, never a device,
    // a FIFO or a socket that happens to have the table's name.
    // (A folder there is told apart by unwritableFile.)
    if (const std::optional<QString> why = notRegularFile(path); why && !QFileInfo(path).isDir())
        throw BankError(msg::FileNotWritable, {shownPath(path), *why});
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
    const std::optional<FileIdentity> own = identityOf(info.absoluteFilePath());
    if (!own)
        return;
    const QDir dir = info.absoluteDir();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry == info.fileName() || entry.compare(info.fileName(), Qt::CaseInsensitive) != 0)
            continue;
        const QString twin = dir.filePath(entry);
        const std::optional<FileIdentity> other = identityOf(twin);
        if (!other || *other == *own)
            continue;
        errno = 0;
        QFile file(twin);
        if (!file.remove())
            throw BankError(msg::CaseTwinNotRemoved, {shownPath(twin), fileCause(file, errno)});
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
    namespace picture = px::pictureHeader;
    QByteArray out(picture::kHeaderSize, '\0');
    put(out, picture::mark1, picture::kMark1);
    put(out, picture::mark2, picture::kMark2);
    put(out, picture::length, fitting<quint32>(bmp.size()));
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

namespace {

// Record `row`'s value of field `f`, at `at` in the data file, as the field's type stores it.
void putValue(QByteArray& db, qsizetype at, const Field& f, const QuestionRecord& r,
              std::size_t row, const Encoder& encoder, BlobFile& mb) {
    const DeclaredField& d = f.declared;
    const auto encoded = [&](const QString& text) {
        return encoder.encode(text, render(msg::ValueWritten, where(row, f.name)));
    };
    switch (d.type) {
    case FieldType::Number:
        putNumber(db, at, r.*d.number, row, f.name);
        return;
    case FieldType::Alpha: {
        const QString& text = r.*d.text;
        const QByteArray bytes = encoded(text);
        if (bytes.size() > d.size)
            throw BankError(msg::TextTooLongForField,
                            where(row, f.name) + QStringList{QString::number(typedLength(text)),
                                                             QString::number(d.size)});
        std::memcpy(db.data() + at, bytes.constData(), static_cast<size_t>(bytes.size()));
        return;
    }
    case FieldType::Memo:
        putBlob(db, at, d.size, encoded(r.*d.text), mb, row, f.name);
        return;
    case FieldType::Graphic:
        putBlob(db, at, d.size, withPictureHeader(r.*d.picture), mb, row, f.name);
        return;
    default:
        // The declaration holds no other type (QuestionFields.h checks it as it compiles).
        throw std::logic_error("a question field of a type the writer does not store");
    }
}

} // namespace

void writeQuestionTable(const QString& dbPath, const std::vector<QuestionRecord>& records,
                        const QuestionTableOptions& options) {
    writeQuestionTable(dbPath, MemoryQuestionSource(records), options);
}

void writeQuestionTable(const QString& dbPath, const QuestionSource& records,
                        const QuestionTableOptions& options) {
    const Encoder encoder(options.codepage);
    const std::vector<Field> fields = questionFields(records, options.withPicture);
    std::vector<QByteArray> names;
    for (const Field& f : fields)
        names.push_back(encoder.encode(f.name, render(msg::FieldNameWritten, {})));
    const QString tableName =
        options.tableName.isEmpty() ? QFileInfo(dbPath).fileName() : options.tableName;
    const QByteArray encodedTableName =
        encoder.encode(tableName, render(msg::TableNameWritten, {}));

    int recordSize = 0;
    for (const Field& f : fields)
        recordSize += f.size;
    const int perBlock = (kBlockSize - px::dataBlock::kHeadSize) / recordSize;
    const qint64 blockCount =
        (static_cast<qint64>(records.recordCount()) + perBlock - 1) / perBlock;
    if (blockCount > std::numeric_limits<quint16>::max())
        throw BankError(msg::TooManyQuestions, {QString::number(records.recordCount())});
    const auto blocks = static_cast<quint16>(blockCount); // checked above
    const auto count = fitting<std::size_t>(records.recordCount());

    const std::uint16_t modification = nextModification(dbPath);
    QSaveFile mbFile;
    QSaveFile dbFile;
    openForWriting(blobFilePath(dbPath), mbFile);
    BlobFile mb(mbFile, modification);
    QByteArray db =
        buildHeader(fields, names, encodedTableName, recordSize, fitting<quint32>(count), blocks,
                    fitting<quint16>(options.codepage));
    db.resize(kHeaderSize + static_cast<qsizetype>(blocks) * kBlockSize, '\0');
    for (int b = 0; b < blocks; ++b) {
        const qsizetype blockAt = kHeaderSize + static_cast<qsizetype>(b) * kBlockSize;
        const std::size_t first = static_cast<std::size_t>(b) * static_cast<std::size_t>(perBlock);
        const int inBlock = static_cast<int>(
            std::min(static_cast<std::size_t>(perBlock), count - first)); // at most perBlock
        // Block numbers up to `blocks`, offsets within a 2 KiB block: all fit.
        put(db, px::dataBlock::next, static_cast<quint16>(b + 1 < blocks ? b + 2 : 0), blockAt);
        put(db, px::dataBlock::previous, static_cast<quint16>(b), blockAt);
        put(db, px::dataBlock::lastRecordOffset, static_cast<qint16>((inBlock - 1) * recordSize),
            blockAt);
        for (int i = 0; i < inBlock; ++i) {
            const std::size_t row = first + static_cast<std::size_t>(i);
            // A row below recordCount(), an int.
            const QuestionRecord r = recordAt(records, static_cast<int>(row), options.withPicture);
            qsizetype at = blockAt + px::dataBlock::kHeadSize + qsizetype(i) * recordSize;
            for (const Field& f : fields) {
                putValue(db, at, f, r, row, encoder, mb);
                at += f.size;
            }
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
