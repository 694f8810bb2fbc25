// SPDX-License-Identifier: GPL-3.0-or-later
// The field descriptors in the .DB's header: each field's type and size, which together must
// make the record size, then the table's and the fields' names, none beyond the header.
#include "ParadoxTable.h"

#include "TableMessages.h"

#include <algorithm>

namespace kviz::paradox {

void Table::readFieldDescriptors(qsizetype& p) {
    const int fieldCount = static_cast<int>(fields_.size());
    if (p + qsizetype(fieldCount) * dbHeader::kFieldInfoSize > header_.headerSize)
        damaged(msg::TableFieldInfoCut, {}, "field info beyond header");
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i, p += dbHeader::kFieldInfoSize) {
        Field& f = fields_[static_cast<std::size_t>(i)];
        const std::uint8_t type = get(data_, dbHeader::fieldInfoType, p);
        const int size = get(data_, dbHeader::fieldInfoSize, p);
        if (!isFieldType(type))
            damaged(
                msg::TableUnknownFieldType,
                {QString::number(i + 1), QStringLiteral("%1").arg(type, 2, 16, QLatin1Char('0'))},
                "unknown field type");
        f.type = static_cast<FieldType>(type);
        f.size = size;
        if (f.type == FieldType::Bcd) {
            f.decimals = size;
            f.size = kBcdSize;
            if (size > kBcdDigits)
                damaged(msg::TableBadFieldSize, {QString::number(i + 1)}, "bcd decimals");
        } else if (const int fixed = fixedSize(f.type); fixed != 0 && fixed != size) {
            damaged(msg::TableBadFieldSize, {QString::number(i + 1)}, "field size");
        } else if (isBlobType(f.type) ? size < blobPointer::kSize : size < 1) {
            damaged(msg::TableBadFieldSize, {QString::number(i + 1)}, "field size");
        }
        f.offset = offset;
        offset += f.size;
    }
    if (offset != header_.recordSize)
        damaged(msg::TableFieldsAndRecordSizeDiffer,
                {QString::number(offset), QString::number(header_.recordSize)},
                "record size mismatch");
}

void Table::readNames(qsizetype p) {
    Header& h = header_;
    const char* const header = data_.constData();
    const char* const end = header + h.headerSize;
    // The pointers (unused), then the table name in its fixed width, then the field names.
    p += dbHeader::kNamePointerSize * (1 + qsizetype(fields_.size()));
    const int tableNameSize = dbHeader::tableNameSize(h.versionByte);
    if (p + tableNameSize > h.headerSize)
        damaged(msg::TableHeaderCut, {}, "table name beyond header");
    const char* const tableName = header + p;
    h.tableName =
        decodeText(tableName, std::find(tableName, tableName + tableNameSize, '\0') - tableName);
    p += tableNameSize;
    for (Field& f : fields_) {
        const char* const name = header + p;
        const char* const zero = std::find(name, end, '\0');
        if (zero == end)
            damaged(msg::TableFieldNamesCut, {}, "field names beyond header");
        f.name = decodeText(name, zero - name);
        p += (zero - name) + 1;
    }
}

} // namespace kviz::paradox
