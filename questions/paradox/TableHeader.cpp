// SPDX-License-Identifier: GPL-3.0-or-later
// The .DB's header: its fixed part (sizes, counts, version, file type), the encryption words and
// the code page, each checked before the next is read; then the field descriptors
// (TableFields.cpp) that follow it in the same header.
#include "ParadoxTable.h"

#include "Paths.h"
#include "TableError.h"
#include "TableMessages.h"

namespace kviz::paradox {

void Table::readHeader(QIODevice& db, qint64 dbSize, int fallbackCodePage) {
    if (dbSize < dbHeader::kBaseHeaderSize)
        damaged(msg::TableShorterThanHeader, {}, "file shorter than 0x58");
    data_ = readAt(db, 0, dbHeader::kBaseHeaderSize, path_);
    const int fieldCount = readBaseHeader();
    // Everything the header describes must lie inside the header and inside the file.
    const int fieldInfo = dbHeader::fieldInfoStart(header_.versionByte);
    if (header_.headerSize > dbSize || header_.headerSize < fieldInfo)
        damaged(msg::TableHeaderCut, {}, "header size beyond file");
    data_ = readAt(db, 0, header_.headerSize, path_);
    refuseEncrypted();
    useCodePage(fallbackCodePage);
    fields_.resize(static_cast<std::size_t>(fieldCount));
    qsizetype p = fieldInfo;
    readFieldDescriptors(p);
    readNames(p);
}

int Table::readBaseHeader() {
    Header& h = header_;
    h.recordSize = get(data_, dbHeader::recordSize);
    h.headerSize = get(data_, dbHeader::headerSize);
    h.fileType = get(data_, dbHeader::fileType);
    const int blockSizeKiB = get(data_, dbHeader::blockSizeKiB);
    h.declaredRecords = static_cast<std::int32_t>(get(data_, dbHeader::recordCount));
    h.fileBlocks = get(data_, dbHeader::fileBlocks);
    h.firstBlock = get(data_, dbHeader::firstBlock);
    h.lastBlock = get(data_, dbHeader::lastBlock);
    const int fieldCount = get(data_, dbHeader::fieldCount);
    h.primaryKeyFields = get(data_, dbHeader::primaryKeyFields);
    h.versionByte = get(data_, dbHeader::version);

    if (h.versionByte < kFirstVersion || h.versionByte > kLastVersion)
        damaged(msg::TableUnknownVersion, {QString::number(h.versionByte)}, "version byte");
    if (h.fileType != int(FileType::KeyedData) && h.fileType != int(FileType::UnkeyedData))
        damaged(msg::TableNotDataFile, {QString::number(h.fileType)}, "file type");
    if (blockSizeKiB < 1 || blockSizeKiB > dbHeader::kMaxBlockSizeKiB)
        damaged(msg::TableImpossibleBlockSize, {QString::number(blockSizeKiB)}, "block size");
    h.blockSize = blockSizeKiB * 1024;
    if (h.declaredRecords < 0)
        damaged(msg::TableImpossibleRecordCount, {}, "record count");
    if (fieldCount < 1)
        damaged(msg::TableWithoutFields, {}, "no fields");
    if (h.recordSize < 1 || h.recordSize > h.blockSize - dataBlock::kHeadSize)
        damaged(msg::TableImpossibleRecordSize, {QString::number(h.recordSize)}, "record size");
    return fieldCount;
}

void Table::refuseEncrypted() const {
    const bool extended = dbHeader::hasExtendedHeader(header_.versionByte);
    const std::uint32_t encryption1 = get(data_, dbHeader::encryption1);
    const std::uint32_t encryption2 = extended ? get(data_, dbHeader::encryption2) : 0;
    const bool encrypted =
        encryption1 != 0 &&
        (encryption1 != dbHeader::kEncryptionInExtendedHeader || (extended && encryption2 != 0));
    if (encrypted)
        throw TableError(msg::TableEncrypted, {shownPath(path_)}, "encrypted table");
}

void Table::useCodePage(int fallbackCodePage) {
    Header& h = header_;
    if (dbHeader::hasExtendedHeader(h.versionByte))
        h.headerCodePage = get(data_, dbHeader::codePage);
    h.codePage =
        h.headerCodePage > 0 ? h.headerCodePage : (fallbackCodePage > 0 ? fallbackCodePage : 852);
    try {
        codePage_ = CodePage::forNumber(h.codePage);
    } catch (const Error& e) {
        throw TableError(h.headerCodePage > 0 ? msg::TableCodePageUnknown
                                              : msg::TableFallbackCodePageUnknown,
                         {shownPath(path_), QString::number(h.codePage)}, e.detail());
    }
}

} // namespace kviz::paradox
