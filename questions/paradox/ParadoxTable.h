// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A read-only reader of Paradox tables (versions 3.0 to 7). At open the .DB's header is checked
// against the file's size, its records are read along the block chain, and every memo and graphic
// value the records point at is read from the .MB and checked against its block there: the table
// is one snapshot of both files from then on, whatever happens to them on disk, and a .MB that
// does not hold the values its .DB points at is refused. Every length, offset and count taken from
// the files is checked before use; damage is reported as a TableError naming the file.

#include "CodePage.h"
#include "Error.h"
#include "ParadoxLayout.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kviz::paradox {

// The one-letter code Paradox users know the type by ("A", "N", "M", "G", "+", ...).
QString fieldTypeCode(FieldType type);
// The type in Hungarian words, with its code: "pénznem ($)", "időbélyeg (@)", "bináris (B)".
QString fieldTypeName(FieldType type);

struct Field {
    QString name;
    FieldType type = FieldType::Alpha;
    int size = 0;     // bytes in the record (for blob fields: leader + blobPointer::kSize)
    int offset = 0;   // from the start of the record
    int decimals = 0; // BCD only: digits after the point
};

struct Header {
    int versionByte = 0; // 3 .. 12
    int fileType = 0;    // 0 keyed, 2 unkeyed
    int recordSize = 0;
    int headerSize = 0;
    int blockSize = 0; // bytes
    std::int32_t declaredRecords = 0;
    int fileBlocks = 0;
    int firstBlock = 0;
    int lastBlock = 0;
    int primaryKeyFields = 0;
    int headerCodePage = 0; // 0 when the header names none
    int codePage = 0;       // the one text is decoded with
    QString tableName;

    // "3.0", "3.5", "4.0", "5.0", "7.0"
    QString versionText() const;
};

// Where a blob value lives.
enum class BlobPlace { Empty, Inline, SubAllocated, SingleBlock };

struct BlobRef {
    BlobPlace place = BlobPlace::Empty;
    std::uint32_t size = 0;
    std::uint32_t mbOffset = 0; // block offset in the .MB
    int index = 0;              // slot in a sub-allocated block, 0xFF for a single-blob block
    int modification = 0;       // the value's modification number, kept in its block too
};

class Table {
public:
    // Opens `dbPath` read-only and reads what the table holds of it and of `mbPath`, the blob file
    // (which may not exist: blob values that need it then raise TableError when read; one that
    // exists but does not hold the values the table points at refuses the table). Neither file is
    // read again. `fallbackCodePage` serves tables whose header names none.
    static std::unique_ptr<Table> open(const QString& dbPath, const QString& mbPath,
                                       int fallbackCodePage);
    // The same from bytes already in memory (`name` stands for the file in messages); `mb` empty
    // when there is no blob file.
    static std::unique_ptr<Table> fromBytes(const QByteArray& db, const QByteArray& mb,
                                            const QString& name, int fallbackCodePage);
    ~Table();

    const QString& path() const { return path_; }
    const QString& blobPath() const { return mbPath_; }
    const Header& header() const { return header_; }
    const std::vector<Field>& fields() const { return fields_; }
    std::int32_t recordCount() const { return static_cast<std::int32_t>(records_.size()); }
    // Index of the field named `name` (exact, case-sensitive), or -1.
    int fieldIndex(const QString& name) const;

    // The record's stored bytes of one field.
    QByteArray raw(std::int32_t row, int field) const;
    bool isNull(std::int32_t row, int field) const;

    // Number, Currency, Timestamp (milliseconds), and every integer type; nullopt for null.
    std::optional<double> number(std::int32_t row, int field) const;
    // Short, Long, AutoIncrement, Date (days), Time (milliseconds), Logical (0/1); nullopt for
    // null.
    std::optional<std::int64_t> integer(std::int32_t row, int field) const;
    // Alpha: text up to the first zero byte; "" for null.
    QString alpha(std::int32_t row, int field) const;
    // BCD as plain decimal text with its decimals ("-12.50"); nullopt for null.
    std::optional<QString> bcd(std::int32_t row, int field) const;

    BlobRef blobRef(std::int32_t row, int field) const;
    // The whole blob value (a graphic's 8-byte header included), as it was when the table opened;
    // empty for an empty value.
    QByteArray blob(std::int32_t row, int field) const;
    // A memo's text, decoded from the table's code page.
    QString memoText(std::int32_t row, int field) const;

    QString decode(const QByteArray& bytes) const {
        return decodeText(bytes.constData(), bytes.size());
    }

private:
    Table() = default;

    // The one-version snapshot of the two files (TableSnapshot.cpp): exactly `size` bytes of the
    // file behind `device` from `offset`, or the error that names the file and the cause.
    QByteArray readAt(QIODevice& device, qint64 offset, qint64 size, const QString& file) const;

    // The layout, a file for each part of the files, each read and checked on its own, in the
    // order they are read:
    // the .DB's header (TableHeader.cpp);
    void readHeader(QIODevice& db, qint64 dbSize, int fallbackCodePage);
    int readBaseHeader(); // returns the number of fields
    void refuseEncrypted() const;
    void useCodePage(int fallbackCodePage);
    // the field descriptors and names in it (TableFields.cpp);
    void readFieldDescriptors(qsizetype& p);
    void readNames(qsizetype p);
    // the .DB's data blocks (TableBlocks.cpp);
    void readRecords(QIODevice& db, qint64 dbSize);
    int readBlock(QIODevice& db, qint64 dbSize, int block); // returns the next block
    // the .MB blocks the records point at (TableBlobs.cpp).
    void readBlobValues(QIODevice* mb, qint64 mbSize);
    void readBlobBlock(QIODevice& mb, qint64 mbSize, const BlobRef& ref, qint64& budget);
    void checkBlobValue(std::int32_t row, int field, const BlobRef& ref) const;
    void checkSingleBlock(const QByteArray& block, const BlobRef& ref,
                          const QStringList& where) const;
    void checkSlot(const QByteArray& block, const BlobRef& ref, const QStringList& where) const;

    // The errors that name the .DB (damaged) or the .MB with its .DB (notItsBlobFile); `values`
    // follow the file names in the kind's wording (TableSnapshot.cpp).
    [[noreturn]] void damaged(const ErrorKind& kind, const QStringList& values,
                              const char* detail) const;
    [[noreturn]] void notItsBlobFile(const ErrorKind& kind, const QStringList& values,
                                     const char* detail) const;
    // The record's number (from 1) and the field's name, as the messages name a value.
    QStringList where(std::int32_t row, int field) const;

    // Value decoding (TableValues.cpp).
    const unsigned char* cell(std::int32_t row, int field) const;
    QString decodeText(const char* bytes, qsizetype size) const;

    QString path_;
    QString mbPath_;
    QByteArray data_; // the header, then the records read along the block chain
    Header header_;
    std::vector<Field> fields_;
    std::vector<qsizetype> records_; // byte offset of each record in data_
    std::shared_ptr<const CodePage> codePage_;
    // The .MB blocks the records point at, by offset: a single value's bytes, or a whole
    // sub-allocated block. Empty when there is no .MB.
    std::map<std::uint32_t, QByteArray> mbBlocks_;
    bool hasMb_ = false;
};

} // namespace kviz::paradox
