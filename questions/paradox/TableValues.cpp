// SPDX-License-Identifier: GPL-3.0-or-later
// The values of a table as its records store them: Paradox's integers and doubles, alpha text,
// BCD numbers, and blob values behind their pointers, from the leader or from the .MB blocks
// read when the table opened.
#include "ParadoxTable.h"

#include "Paths.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace kviz::paradox {

namespace {

bool allZero(const unsigned char* p, int n) {
    return std::all_of(p, p + n, [](unsigned char c) { return c == 0; });
}

// Paradox stores integers big-endian with the sign bit flipped; all zero bytes mean null.
std::optional<std::int64_t> storedInteger(const unsigned char* p, int n) {
    // Zero itself is stored as 80 00, so it is not taken for null.
    if (allZero(p, n))
        return std::nullopt;
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    const std::uint64_t sign = std::uint64_t(1) << (n * 8 - 1);
    // Flipping the bit back gives the usual two's complement: the bytes 80 05 become 0x0005 and 7F
    // FF becomes 0xFFFF. The return line then widens them to 5 and -1.
    v ^= sign;
    // Sign-extend the n-byte two's complement value.
    return static_cast<std::int64_t>(v ^ sign) - static_cast<std::int64_t>(sign);
}

// Doubles are stored big-endian; positive values with the sign bit set, negative ones inverted.
std::optional<double> storedDouble(const unsigned char* p) {
    // The number 0.0 is stored with its sign bit set, as 80 followed by zeros, so it stays
    // distinct from null.
    if (allZero(p, 8))
        return std::nullopt;
    unsigned char b[8];
    // 1.0 is 3F F0 00... in IEEE form and stored as BF F0 00..., so only the top bit is cleared.
    // -1.0 is BF F0 00... and stored as 40 0F FF..., so every bit is turned back.
    if (p[0] & 0x80) {
        std::copy(p, p + 8, b);
        b[0] &= 0x7f;
    } else {
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(~p[i]);
    }
    return qFromBigEndian<double>(b);
}

} // namespace

QString fieldTypeCode(FieldType type) {
    switch (type) {
    case FieldType::Alpha:
        return QStringLiteral("A");
    case FieldType::Date:
        return QStringLiteral("D");
    case FieldType::Short:
        return QStringLiteral("S");
    case FieldType::Long:
        return QStringLiteral("I");
    case FieldType::Currency:
        return QStringLiteral("$");
    case FieldType::Number:
        return QStringLiteral("N");
    case FieldType::Logical:
        return QStringLiteral("L");
    case FieldType::Memo:
        return QStringLiteral("M");
    case FieldType::Blob:
        return QStringLiteral("B");
    case FieldType::FormattedMemo:
        return QStringLiteral("F");
    case FieldType::Ole:
        return QStringLiteral("O");
    case FieldType::Graphic:
        return QStringLiteral("G");
    case FieldType::Time:
        return QStringLiteral("T");
    case FieldType::Timestamp:
        return QStringLiteral("@");
    case FieldType::AutoIncrement:
        return QStringLiteral("+");
    case FieldType::Bcd:
        return QStringLiteral("#");
    case FieldType::Bytes:
        return QStringLiteral("Y");
    }
    // Reached only by a value that matches none of the cases above.
    return QStringLiteral("?");
}

QString fieldTypeName(FieldType type) {
    const ErrorKind* words = nullptr;
    switch (type) {
    case FieldType::Alpha:
        words = &msg::FieldTypeAlpha;
        break;
    case FieldType::Date:
        words = &msg::FieldTypeDate;
        break;
    case FieldType::Short:
        words = &msg::FieldTypeShort;
        break;
    case FieldType::Long:
        words = &msg::FieldTypeLong;
        break;
    case FieldType::Currency:
        words = &msg::FieldTypeCurrency;
        break;
    case FieldType::Number:
        words = &msg::FieldTypeNumber;
        break;
    case FieldType::Logical:
        words = &msg::FieldTypeLogical;
        break;
    case FieldType::Memo:
        words = &msg::FieldTypeMemo;
        break;
    case FieldType::Blob:
        words = &msg::FieldTypeBlob;
        break;
    case FieldType::FormattedMemo:
        words = &msg::FieldTypeFormattedMemo;
        break;
    case FieldType::Ole:
        words = &msg::FieldTypeOle;
        break;
    case FieldType::Graphic:
        words = &msg::FieldTypeGraphic;
        break;
    case FieldType::Time:
        words = &msg::FieldTypeTime;
        break;
    case FieldType::Timestamp:
        words = &msg::FieldTypeTimestamp;
        break;
    case FieldType::AutoIncrement:
        words = &msg::FieldTypeAutoIncrement;
        break;
    case FieldType::Bcd:
        words = &msg::FieldTypeBcd;
        break;
    case FieldType::Bytes:
        words = &msg::FieldTypeBytes;
        break;
    }
    return render(msg::FieldTypeWithCode,
                  {words ? render(*words, {}) : QString(), fieldTypeCode(type)});
}

// Tested from the newest version down, so each test takes in every byte from its own bound up to
// the next. Only exactly kVersion35 gives "3.5"; what is left is "3.0".
QString Header::versionText() const {
    if (versionByte >= kVersion70)
        return QStringLiteral("7.0");
    if (versionByte >= kVersion50)
        return QStringLiteral("5.0");
    if (versionByte >= kVersion40)
        return QStringLiteral("4.0");
    return versionByte == kVersion35 ? QStringLiteral("3.5") : QStringLiteral("3.0");
}

// The match is exact, upper and lower case included. If two fields share a name the first one is
// found; -1 means there is none.
int Table::fieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

QString Table::decodeText(const char* bytes, qsizetype size) const {
    return codePage_->decode(bytes, size);
}

// The one place where row and field are checked, so the readers below call it before they touch
// fields_ or records_. The pointer leads into data_ and is good only as long as the table lives
// and data_ is left alone.
const unsigned char* Table::cell(std::int32_t row, int field) const {
    if (row < 0 || row >= recordCount() || field < 0 || field >= static_cast<int>(fields_.size()))
        throw TableError(msg::TableHasNoSuchValue,
                         {shownPath(path_), QString::number(row + 1), QString::number(field + 1)},
                         "row or field out of range");
    return reinterpret_cast<const unsigned char*>(data_.constData()) +
           records_[static_cast<std::size_t>(row)] +
           fields_[static_cast<std::size_t>(field)].offset;
}

// A copy of the cell as stored, over its full width: text with its padding, and a blob field with
// its leader and pointer instead of the value.
QByteArray Table::raw(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    return QByteArray(reinterpret_cast<const char*>(c),
                      fields_[static_cast<std::size_t>(field)].size);
}

bool Table::isNull(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field); // checks row and field first
    const Field& f = fields_[static_cast<std::size_t>(field)];
    // Each kind has its own sign of null, so an all-zero test would not do for every type. A blob
    // is judged by its pointer alone, without looking at the .MB.
    if (isBlobType(f.type))
        return blobRef(row, field).place == BlobPlace::Empty;
    if (f.type == FieldType::Bcd)
        return !bcd(row, field).has_value();
    // Text ends at its first zero byte, so the first byte alone decides; what stands behind it
    // does not count.
    if (f.type == FieldType::Alpha)
        return c[0] == 0;
    return allZero(c, f.size);
}

// An empty result means either a null cell or a type that holds no integer. Dates and times come
// back as the bare stored number, without conversion.
std::optional<std::int64_t> Table::integer(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    switch (f.type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoIncrement:
    case FieldType::Date:
    case FieldType::Time:
        return storedInteger(c, f.size);
    case FieldType::Logical:
        if (c[0] == 0)
            return std::nullopt;
        // With the top bit set, the value is the other seven bits: 0x81 gives 1 and 0x80 gives 0.
        // A byte without that bit is returned as it is.
        return (c[0] & 0x80) ? (c[0] & 0x7f) : c[0];
    default:
        return std::nullopt;
    }
}

std::optional<double> Table::number(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    switch (f.type) {
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp: {
        const std::optional<double> v = storedDouble(c);
        // Paradox never stores infinities or NaNs: such bytes are damage, not a number.
        if (v && !std::isfinite(*v))
            damaged(msg::TableValueNotNumber, where(row, field), "number field holds inf or nan");
        return v;
    }
    default:
        // Integer types, dates, times and logical values go through integer(). Text, BCD and blob
        // fields end up empty here; BCD numbers are read with bcd() instead.
        if (auto i = integer(row, field))
            return static_cast<double>(*i);
        return std::nullopt;
    }
}

QString Table::alpha(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    if (f.type != FieldType::Alpha)
        return {};
    const auto* s = reinterpret_cast<const char*>(c);
    // A value that fills the whole field has no closing zero, and then all f.size bytes are taken.
    return decodeText(s, std::find(s, s + f.size, '\0') - s);
}

// Returns the number as text, so that no digit is lost by rounding to a double. Empty for null and
// for fields of other types.
std::optional<QString> Table::bcd(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    if (f.type != FieldType::Bcd)
        return std::nullopt;
    // The first byte holds the sign in its top bit; the digits follow from the second byte on, two
    // to a byte.
    const bool positive = (c[0] & 0x80) != 0;
    // Negative values hold every digit inverted; a cleared sign with zero digits is null.
    if (!positive && allZero(c + 1, kBcdSize - 1))
        return std::nullopt;
    // XOR with 0xF turns an inverted digit back: a 3 in a negative number is stored as 0xC, and
    // 0xC ^ 0xF is 3.
    const int flip = positive ? 0x0 : 0xF;
    const int decimals = std::min(f.decimals, kBcdDigits);
    QString digits;
    for (int i = 0; i < kBcdDigits; ++i) {
        // Digits 0 and 1 are the high and low half of c[1], digits 2 and 3 those of c[2], and so
        // on.
        const unsigned char pair = c[1 + i / 2];
        const int nibble = ((i % 2 == 0) ? (pair >> 4) : (pair & 0x0f)) ^ flip;
        if (nibble > 9)
            return QStringLiteral("?"); // not a decimal digit: show that, never a made-up number
        digits += QChar(u'0' + nibble);
    }
    // The last f.decimals digits are the fraction. With 2 decimals, digits ending in 001250 and
    // zeros before them give "0...0012" and "50", and in the end "12.50".
    QString whole = digits.left(kBcdDigits - decimals);
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    // Happens when every digit is a decimal, so that the result reads "0." and the digits.
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString out = whole;
    if (decimals > 0)
        out += u'.' + digits.right(decimals);
    // Looks at all the digits, not only the whole part: -0.05 keeps its sign, while a negative
    // zero is shown without one.
    const bool zero =
        std::all_of(digits.begin(), digits.end(), [](QChar ch) { return ch == u'0'; });
    return (!positive && !zero) ? u'-' + out : out;
}

// Takes the pointer at the end of the cell apart and tells where the value lies. It does not look
// at the .MB; whether the pointer is right is checked by readBlobValues().
BlobRef Table::blobRef(std::int32_t row, int field) const {
    cell(row, field); // checks row and field
    const Field& f = fields_[static_cast<std::size_t>(field)];
    BlobRef ref;
    if (!isBlobType(f.type))
        return ref;
    const int leader = f.size - blobPointer::kSize;
    const qsizetype pointer = records_[static_cast<std::size_t>(row)] + f.offset + leader;
    const std::uint32_t offsetAndSlot = get(data_, blobPointer::offsetAndSlot, pointer);
    ref.size = get(data_, blobPointer::length, pointer);
    ref.modification = get(data_, blobPointer::modification, pointer);
    if (ref.size == 0)
        return ref;
    // A value that fits in the leader is stored there whole. With a leader of 20 bytes, a length
    // of 20 is inline and 21 is in the .MB.
    if (ref.size <= static_cast<std::uint32_t>(leader)) {
        ref.place = BlobPlace::Inline;
        return ref;
    }
    // One stored number holds both parts: the mask for the offset picks out the block, the other
    // mask the slot in it. A special slot number says that the block holds this one value alone.
    ref.mbOffset = offsetAndSlot & blobPointer::kOffsetMask;
    ref.index = static_cast<int>(offsetAndSlot & blobPointer::kSlotMask);
    ref.place = ref.index == blobPointer::kSingleBlockSlot ? BlobPlace::SingleBlock
                                                           : BlobPlace::SubAllocated;
    return ref;
}

QByteArray Table::blob(std::int32_t row, int field) const {
    const BlobRef ref = blobRef(row, field);
    switch (ref.place) {
    case BlobPlace::Empty:
        return {};
    case BlobPlace::Inline:
        // The leader comes before the pointer, so an inline value starts at the first byte of the
        // cell.
        return QByteArray(reinterpret_cast<const char*>(cell(row, field)),
                          static_cast<qsizetype>(ref.size));
    case BlobPlace::SingleBlock:
    case BlobPlace::SubAllocated:
        break;
    }
    // A missing .MB is reported only here, when a value in it is asked for; the table's other
    // values can be read without it.
    if (!hasMb_)
        throw TableError(
            msg::BlobFileMissing,
            {shownPath(path_), mbPath_.isEmpty() ? QStringLiteral(".MB") : shownPath(mbPath_)},
            "no .MB file");
    // Every value was read and checked against its block when the table opened.
    const auto found = mbBlocks_.find(ref.mbOffset);
    if (found == mbBlocks_.end())
        damaged(msg::TableValueNotKept, where(row, field), "value not kept");
    const QByteArray& block = found->second;
    if (ref.place == BlobPlace::SingleBlock)
        return block.mid(mbBlock::kSingleHeadSize, ref.size);
    // Found through the slot table as in checkSlot(), which has already checked that these bytes
    // lie inside the block and that the slot's length is ref.size.
    const qsizetype start =
        qsizetype(get(block, mbBlock::slotParagraph, mbBlock::slotAt(ref.index))) *
        mbBlock::kParagraph;
    return block.mid(start, ref.size);
}

QString Table::memoText(std::int32_t row, int field) const {
    return decode(blob(row, field));
}

} // namespace kviz::paradox
