// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Paradox table format as named things: where each fact stands in a .DB's header, the codes
// of the field types, the data blocks of the .DB, the blocks of the .MB (the blob file), a blob
// value's pointer in its record and the header in front of a stored picture. The reader
// (ParadoxTable) and the writer (bank/ParadoxWriter) take every layout fact from here.
//
// A fact is an `At<T>`: a little-endian T at a fixed offset of one part of a file. It is read and
// written only through get() and put(), which check that the whole T lies in the bytes at hand.
// Those checks never take the place of the reader's own: the reader holds every length and count
// of a file against what it has read before it looks (and says in Hungarian what is wrong); a get
// outside the bytes is a fault of the code and ends in std::out_of_range, never in a read beyond
// a buffer.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace kviz::paradox {

template <typename T> struct At {
    static_assert(std::is_integral_v<T>);
    int offset; // from the start of the part it belongs to
};

namespace detail {
inline void checkSpan(qsizetype size, qsizetype at, qsizetype width) {
    if (at < 0 || width > size || at > size - width)
        throw std::out_of_range("Paradox layout access outside the bytes read");
}
} // namespace detail

// The T of `field` in the part of `bytes` that starts at `base`.
template <typename T> T get(const QByteArray& bytes, At<T> field, qsizetype base = 0) {
    const qsizetype at = base + field.offset;
    detail::checkSpan(bytes.size(), at, qsizetype(sizeof(T)));
    T value;
    // The span is checked just above; GCC, where it inlines this, cannot tie the size to the
    // data and takes the one-byte buffer of an empty QByteArray for the bytes read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
    std::memcpy(&value, bytes.constData() + at, sizeof(T));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    return qFromLittleEndian(value);
}

// Stores `value` as the `field` of the part of `bytes` that starts at `base`.
template <typename T>
void put(QByteArray& bytes, At<T> field, std::type_identity_t<T> value, qsizetype base = 0) {
    const qsizetype at = base + field.offset;
    detail::checkSpan(bytes.size(), at, qsizetype(sizeof(T)));
    const T stored = qToLittleEndian(value);
    std::memcpy(bytes.data() + at, &stored, sizeof(T));
}

// --- Versions (the byte at dbHeader::version) ---

inline constexpr int kVersion30 = 3;
inline constexpr int kVersion35 = 4;
inline constexpr int kVersion40 = 5;  // 5 to 9; from here on the header has its extended part
inline constexpr int kVersion50 = 10; // 10 and 11
inline constexpr int kVersion70 = 12; // the newest; from here on table names are long
inline constexpr int kFirstVersion = kVersion30;
inline constexpr int kLastVersion = kVersion70;

// --- File types (the byte at dbHeader::fileType): a .DB is a data file with or without a key ---

enum class FileType : std::uint8_t {
    KeyedData = 0,
    UnkeyedData = 2, // records stay in the order written
};

// --- Field types (the code in each field descriptor) ---

enum class FieldType : std::uint8_t {
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FormattedMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoIncrement = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

constexpr bool isFieldType(std::uint8_t code) {
    switch (static_cast<FieldType>(code)) {
    case FieldType::Alpha:
    case FieldType::Date:
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Logical:
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
    case FieldType::Time:
    case FieldType::Timestamp:
    case FieldType::AutoIncrement:
    case FieldType::Bcd:
    case FieldType::Bytes:
        return true;
    }
    return false;
}

// Memo, binary, formatted memo, OLE and graphic fields: a leader of the value's first bytes in the
// record, then a blobPointer to the rest in the .MB.
constexpr bool isBlobType(FieldType type) {
    return type == FieldType::Memo || type == FieldType::Blob || type == FieldType::FormattedMemo ||
           type == FieldType::Ole || type == FieldType::Graphic;
}

// A BCD field's descriptor gives its decimals; the field itself always takes this many bytes: a
// sign and exponent byte, then 32 digits of four bits.
inline constexpr int kBcdSize = 17;
inline constexpr int kBcdDigits = 32;

// The bytes a value of a fixed-size type takes in the record; 0 for types whose descriptor gives
// the size (alpha, bytes, blob fields).
constexpr int fixedSize(FieldType type) {
    switch (type) {
    case FieldType::Logical:
        return 1;
    case FieldType::Short:
        return 2;
    case FieldType::Date:
    case FieldType::Long:
    case FieldType::Time:
    case FieldType::AutoIncrement:
        return 4;
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Timestamp:
        return 8;
    case FieldType::Bcd:
        return kBcdSize;
    default:
        return 0;
    }
}

// --- The .DB file: its header ---

namespace dbHeader {

// The part of the header every version has.
inline constexpr At<std::uint16_t> recordSize{0x00};
inline constexpr At<std::uint16_t> headerSize{0x02};
inline constexpr At<std::uint8_t> fileType{0x04};
inline constexpr At<std::uint8_t> blockSizeKiB{0x05}; // 1 to kMaxBlockSizeKiB
inline constexpr At<std::uint32_t> recordCount{0x06};
inline constexpr At<std::uint16_t> nextBlock{0x0A}; // the next block to use
inline constexpr At<std::uint16_t> fileBlocks{0x0C};
inline constexpr At<std::uint16_t> firstBlock{0x0E}; // the chain's first block, 0 when empty
inline constexpr At<std::uint16_t> lastBlock{0x10};
inline constexpr At<std::uint16_t> fieldCount{0x21};
inline constexpr At<std::uint16_t> primaryKeyFields{0x23};
inline constexpr At<std::uint32_t> encryption1{0x25};
inline constexpr At<std::uint8_t> sortOrder{0x29};
inline constexpr At<std::uint8_t> changeCount1{0x2D};
inline constexpr At<std::uint8_t> changeCount2{0x2E};
inline constexpr At<std::uint8_t> version{0x39};
inline constexpr At<std::uint16_t> maxBlocks{0x3A};
inline constexpr At<std::uint8_t> unknown3E{0x3E}; // written as Paradox 7 writes them
inline constexpr At<std::uint8_t> unknown3F{0x3F};
inline constexpr At<std::uint16_t> usedHeaderSize{0x51}; // where the sort order's name ends
inline constexpr At<std::uint8_t> unknown56{0x56};
inline constexpr int kBaseHeaderSize = 0x58;
inline constexpr int kMaxBlockSizeKiB = 32;

// encryption1 of a table without a password: 0, or this word (version 4.0 and later), which
// leaves the answer to encryption2.
inline constexpr std::uint32_t kEncryptionInExtendedHeader = 0xFF00FF00u;

// The extended part of version 4.0 and later.
inline constexpr At<std::uint16_t> versionId3{0x58};
inline constexpr At<std::uint16_t> versionId4{0x5A};
inline constexpr At<std::uint32_t> encryption2{0x5C};
inline constexpr At<std::uint32_t> updateTime{0x60}; // seconds since 1970
inline constexpr At<std::uint16_t> hiFieldId{0x64};
inline constexpr At<std::uint16_t> hiFieldIdInfo{0x66};
inline constexpr At<std::uint16_t> codePage{0x6A}; // 0 when the header names none
inline constexpr At<std::uint8_t> unknown6C{0x6C}; // written as Paradox 7 writes them
inline constexpr At<std::uint8_t> unknown6D{0x6D};
inline constexpr At<std::uint16_t> unknown6E{0x6E};
inline constexpr int kExtendedHeaderSize = 0x78;

constexpr bool hasExtendedHeader(int versionByte) {
    return versionByte >= kVersion40;
}

// After the header (and its extended part) come, in this order: one descriptor per field, the
// table name's pointer, one name pointer per field (memory addresses of the program that wrote
// the file, never used), the table name in a fixed width, the field names each ended by a zero
// byte; in the files Paradox 7 writes, then the field numbers and the sort order's name.
constexpr int fieldInfoStart(int versionByte) {
    return hasExtendedHeader(versionByte) ? kExtendedHeaderSize : kBaseHeaderSize;
}
inline constexpr At<std::uint8_t> fieldInfoType{0};
inline constexpr At<std::uint8_t> fieldInfoSize{1}; // bytes; a BCD field's decimals
inline constexpr int kFieldInfoSize = 2;
inline constexpr int kNamePointerSize = 4;
constexpr int tableNameSize(int versionByte) {
    return versionByte >= kVersion70 ? 261 : 79;
}
inline constexpr At<std::uint16_t> fieldNumber{0}; // from 1
inline constexpr int kFieldNumberSize = 2;

} // namespace dbHeader

// --- The .DB file: its data blocks ---

// Block n (from 1) starts at headerSize + (n - 1) * block size; its records follow its head.
namespace dataBlock {
inline constexpr At<std::uint16_t> next{0}; // 0 ends the chain
inline constexpr At<std::uint16_t> previous{2};
// The offset of the block's last record from its first; negative when the block holds none.
inline constexpr At<std::int16_t> lastRecordOffset{4};
inline constexpr int kHeadSize = 6;
} // namespace dataBlock

// --- A blob field in its record ---

// The field's last bytes; the leader (the value's first bytes) stands before them.
namespace blobPointer {
// The .MB block's offset, with the value's slot in its low byte (kSingleBlockSlot for a value in
// a block of its own). 0 for a value that lives in the leader only.
inline constexpr At<std::uint32_t> offsetAndSlot{0};
inline constexpr At<std::uint32_t> length{4};
inline constexpr At<std::uint16_t> modification{8};
inline constexpr int kSize = 10;
inline constexpr std::uint32_t kOffsetMask = 0xFFFFFF00u;
inline constexpr std::uint32_t kSlotMask = 0xFFu;
inline constexpr int kSingleBlockSlot = 0xFF;
} // namespace blobPointer

// --- The .MB file ---

// Blocks of 4 KiB; the first is the file's header. A value of its own takes as many blocks as it
// needs; smaller values share sub-allocated blocks, in 16-byte paragraphs.
namespace mbBlock {
inline constexpr int kBlockSize = 4096;

enum class BlockType : std::uint8_t { Header = 0, Single = 2, SubAllocated = 3 };
// Every block starts with its type and its length in kBlockSize units.
inline constexpr At<std::uint8_t> blockType{0};
inline constexpr At<std::uint16_t> blockCount{1};
inline constexpr int kHeadSize = 3;

// The header block.
inline constexpr At<std::uint16_t> modificationCount{3};
inline constexpr int kAllocationParameters = 5; // 6 bytes, written as Paradox writes them
inline constexpr At<std::uint16_t> unknown0B{0x0B};
inline constexpr At<std::uint16_t> unknown0D{0x0D};
inline constexpr At<std::uint8_t> unknown0F{0x0F};
inline constexpr At<std::uint16_t> unknown10{0x10};
inline constexpr At<std::uint16_t> subAllocationLimit{0x12};
// Values shorter than this share sub-allocated blocks; longer ones get blocks of their own.
inline constexpr std::uint16_t kSubAllocationLimit = 0x800;

// A value of its own: this head, then exactly its bytes.
inline constexpr At<std::uint32_t> singleLength{3};
inline constexpr At<std::uint16_t> singleModification{7};
inline constexpr int kSingleHeadSize = 9;

// A sub-allocated block: its head, a table of slots (one per value), then the values.
inline constexpr int kSlotTable = 12;
inline constexpr int kSlotCount = 64;
inline constexpr int kSlotSize = 5;
inline constexpr int kSlotTableEnd = kSlotTable + kSlotCount * kSlotSize;
inline constexpr int kParagraph = 16;
inline constexpr int kFirstDataParagraph = (kSlotTableEnd + kParagraph - 1) / kParagraph;
constexpr int slotAt(int slot) {
    return kSlotTable + slot * kSlotSize;
}
// A slot, from slotAt(its number): where its value starts and how many paragraphs it takes, its
// modification number, and how many bytes of the last paragraph it uses (1 to 16).
inline constexpr At<std::uint8_t> slotParagraph{0};
inline constexpr At<std::uint8_t> slotParagraphs{1};
inline constexpr At<std::uint16_t> slotModification{2};
inline constexpr At<std::uint8_t> slotLastBytes{4};
} // namespace mbBlock

// --- The picture header ---

// A graphic value holds its bitmap behind 8 bytes: the numbers 1 and 0x0100, then the bitmap's
// length.
namespace pictureHeader {
inline constexpr At<std::uint16_t> mark1{0};
inline constexpr At<std::uint16_t> mark2{2};
inline constexpr At<std::uint32_t> length{4};
inline constexpr std::uint16_t kMark1 = 1;
inline constexpr std::uint16_t kMark2 = 0x0100;
inline constexpr int kHeaderSize = 8;
} // namespace pictureHeader

// Whether `blob` starts with the picture header's two marks; whether its length matches is the
// caller's judgement.
inline bool hasPictureMarks(const QByteArray& blob) {
    return blob.size() >= pictureHeader::kHeaderSize &&
           get(blob, pictureHeader::mark1) == pictureHeader::kMark1 &&
           get(blob, pictureHeader::mark2) == pictureHeader::kMark2;
}

} // namespace kviz::paradox
