// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of a table's files, part by part: the .DB's header, its field descriptors and names,
// the chain of data blocks, and the .MB blocks the records point at. Each part is checked on its
// own, every length and count against what the file holds, before anything more is read.
#include "ParadoxTable.h"

#include "Paths.h"
#include "TableError.h"
#include "TableMessages.h"

#include <algorithm>

namespace kviz::paradox {

namespace {

QString numberText(qint64 n) {
    return QString::number(n);
}

} // namespace

// Throws on every call, so a check that calls it ends the reading there. The table's path goes
// first in the list, and the caller's values follow it in the order given.
void Table::damaged(const ErrorKind& kind, const QStringList& values, const char* detail) const {
    throw TableError(kind, QStringList{shownPath(path_)} + values,
                     std::string("damaged table: ") + detail);
}

// Throws like damaged(), but puts two paths in front of the caller's values: the blob file's
// first, then the table's.
void Table::notItsBlobFile(const ErrorKind& kind, const QStringList& values,
                           const char* detail) const {
    throw TableError(kind, QStringList{shownPath(mbPath_), shownPath(path_)} + values,
                     std::string("blob file does not match its table: ") + detail);
}

// The two values that tell the user which cell is meant: the row counted from 1 (row 0 is shown as
// "1") and the field's name. The field index is not checked here, so it must already be a valid
// one.
QStringList Table::where(std::int32_t row, int field) const {
    return {numberText(row + 1), fields_[static_cast<std::size_t>(field)].name};
}

// --- The .DB's header ---

void Table::readHeader(QIODevice& db, qint64 dbSize, int fallbackCodePage) {
    if (dbSize < dbHeader::kBaseHeaderSize)
        damaged(msg::TableShorterThanHeader, {}, "file shorter than 0x58");
    // The header's full size is itself stored in this fixed part, so the fixed part is read alone
    // first. The read further down replaces it with the whole header.
    data_ = readAt(db, 0, dbHeader::kBaseHeaderSize, path_);
    const int fieldCount = readBaseHeader();
    // Everything the header describes must lie inside the header and inside the file.
    const int fieldInfo = dbHeader::fieldInfoStart(header_.versionByte);
    // The lower bound matters as much as the upper one: a header that ends before its field
    // descriptors start would leave nothing for the steps below to read.
    if (header_.headerSize > dbSize || header_.headerSize < fieldInfo)
        damaged(msg::TableHeaderCut, {}, "header size beyond file");
    // From here on data_ starts with the whole header, so an offset in the header is also an index
    // into data_. readRecords() later appends the records behind it.
    data_ = readAt(db, 0, header_.headerSize, path_);
    refuseEncrypted();
    // Must come before readNames(), because decodeText() needs the code page chosen here.
    useCodePage(fallbackCodePage);
    // Sized once here; both readers below take the number of fields from fields_.size().
    fields_.resize(static_cast<std::size_t>(fieldCount));
    // Passed by reference to readFieldDescriptors(), which leaves it just past the last
    // descriptor, where readNames() picks it up.
    qsizetype p = fieldInfo;
    readFieldDescriptors(p);
    readNames(p);
}

// Copies the numbers of the fixed part into header_ and then checks them, so later steps can
// divide and multiply by them. Returns the number of fields, which is at least 1.
int Table::readBaseHeader() {
    Header& h = header_;
    h.recordSize = get(data_, dbHeader::recordSize);
    h.headerSize = get(data_, dbHeader::headerSize);
    h.fileType = get(data_, dbHeader::fileType);
    const int blockSizeKiB = get(data_, dbHeader::blockSizeKiB);
    // The count is taken as signed: one with its top bit set turns negative here and is refused
    // below as impossible.
    h.declaredRecords = static_cast<std::int32_t>(get(data_, dbHeader::recordCount));
    h.fileBlocks = get(data_, dbHeader::fileBlocks);
    h.firstBlock = get(data_, dbHeader::firstBlock);
    h.lastBlock = get(data_, dbHeader::lastBlock);
    const int fieldCount = get(data_, dbHeader::fieldCount);
    h.primaryKeyFields = get(data_, dbHeader::primaryKeyFields);
    h.versionByte = get(data_, dbHeader::version);

    if (h.versionByte < kFirstVersion || h.versionByte > kLastVersion)
        damaged(msg::TableUnknownVersion, {numberText(h.versionByte)}, "version byte");
    if (h.fileType != int(FileType::KeyedData) && h.fileType != int(FileType::UnkeyedData))
        damaged(msg::TableNotDataFile, {numberText(h.fileType)}, "file type");
    if (blockSizeKiB < 1 || blockSizeKiB > dbHeader::kMaxBlockSizeKiB)
        damaged(msg::TableImpossibleBlockSize, {numberText(blockSizeKiB)}, "block size");
    // Multiplied only after the range check; a stored 4 becomes 4096 bytes.
    h.blockSize = blockSizeKiB * 1024;
    if (h.declaredRecords < 0)
        damaged(msg::TableImpossibleRecordCount, {}, "record count");
    if (fieldCount < 1)
        damaged(msg::TableWithoutFields, {}, "no fields");
    // A record never spans two blocks, so it has to fit in one block behind the block's head. The
    // lower bound also keeps readBlock() from dividing by zero.
    if (h.recordSize < 1 || h.recordSize > h.blockSize - dataBlock::kHeadSize)
        damaged(msg::TableImpossibleRecordSize, {numberText(h.recordSize)}, "record size");
    return fieldCount;
}

// A first word of 0 means a plain table, and one that is neither 0 nor the marker
// kEncryptionInExtendedHeader means an encrypted one. The marker sends the question to the second
// word: the table is then encrypted only if it has an extended header and that word is not 0.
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
    // The header's own code page wins, then the caller's fallback, then 852, the DOS code page for
    // Central Europe. With 0 in the header and a fallback of 0, the result is 852.
    h.codePage =
        h.headerCodePage > 0 ? h.headerCodePage : (fallbackCodePage > 0 ? fallbackCodePage : 852);
    // An unknown number is reported again as a TableError, so that the message names the table.
    // Which message is used depends on where the number came from; the built-in 852 counts as a
    // fallback.
    try {
        codePage_ = CodePage::forNumber(h.codePage);
    } catch (const Error& e) {
        throw TableError(h.headerCodePage > 0 ? msg::TableCodePageUnknown
                                              : msg::TableFallbackCodePageUnknown,
                         {shownPath(path_), numberText(h.codePage)}, e.detail());
    }
}

// Fills type, size, decimals and offset of each field, and moves p past the descriptors for the
// caller.
void Table::readFieldDescriptors(qsizetype& p) {
    const int fieldCount = static_cast<int>(fields_.size());
    // One check for all descriptors together, so the loop can read each of them without testing
    // the bounds again.
    if (p + qsizetype(fieldCount) * dbHeader::kFieldInfoSize > header_.headerSize)
        damaged(msg::TableFieldInfoCut, {}, "field info beyond header");
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i, p += dbHeader::kFieldInfoSize) {
        Field& f = fields_[static_cast<std::size_t>(i)];
        const std::uint8_t type = get(data_, dbHeader::fieldInfoType, p);
        const int size = get(data_, dbHeader::fieldInfoSize, p);
        // Checked while it is still a plain byte, before the cast to FieldType. The message shows
        // it as two hex digits, so 7 appears as "07".
        if (!isFieldType(type))
            damaged(msg::TableUnknownFieldType,
                    {numberText(i + 1), QStringLiteral("%1").arg(type, 2, 16, QLatin1Char('0'))},
                    "unknown field type");
        f.type = static_cast<FieldType>(type);
        f.size = size;
        // For a BCD field the size byte holds the number of decimals, not a width. A stored 4
        // means 4 decimals in a cell that is still kBcdSize bytes wide.
        if (f.type == FieldType::Bcd) {
            f.decimals = size;
            f.size = kBcdSize;
            if (size > kBcdDigits)
                damaged(msg::TableBadFieldSize, {numberText(i + 1)}, "bcd decimals");
        } else if (const int fixed = fixedSize(f.type); fixed != 0 && fixed != size) {
            damaged(msg::TableBadFieldSize, {numberText(i + 1)}, "field size");
        } else if (isBlobType(f.type) ? size < blobPointer::kSize : size < 1) {
            // A blob field needs room for at least its pointer; what it has beyond that is the
            // leader, where short values are kept. Other types without a fixed size need at least
            // one byte.
            damaged(msg::TableBadFieldSize, {numberText(i + 1)}, "field size");
        }
        // Fields lie side by side without gaps: after a 10-byte and a 2-byte field, the third one
        // starts at offset 12.
        f.offset = offset;
        offset += f.size;
    }
    // Equal sums mean that every field lies inside its record. cell() and blobRef() rely on this
    // and do not check it again.
    if (offset != header_.recordSize)
        damaged(msg::TableFieldsAndRecordSizeDiffer,
                {numberText(offset), numberText(header_.recordSize)}, "record size mismatch");
}

void Table::readNames(qsizetype p) {
    Header& h = header_;
    const char* const header = data_.constData();
    const char* const end = header + h.headerSize;
    // The pointers (unused), then the table name in its fixed width, then the field names.
    p += dbHeader::kNamePointerSize * (1 + qsizetype(fields_.size()));
    // The width depends on the version byte, so a wrong width would shift all the field names
    // after it.
    const int tableNameSize = dbHeader::tableNameSize(h.versionByte);
    if (p + tableNameSize > h.headerSize)
        damaged(msg::TableHeaderCut, {}, "table name beyond header");
    const char* const tableName = header + p;
    // The name ends at its first zero byte, or fills the whole width if there is none.
    h.tableName =
        decodeText(tableName, std::find(tableName, tableName + tableNameSize, '\0') - tableName);
    p += tableNameSize;
    for (Field& f : fields_) {
        const char* const name = header + p;
        // The search stops at the end of the header. If the header ends right after the previous
        // name, the search starts at the end and finds nothing, which is refused as well.
        const char* const zero = std::find(name, end, '\0');
        if (zero == end)
            damaged(msg::TableFieldNamesCut, {}, "field names beyond header");
        f.name = decodeText(name, zero - name);
        // The extra 1 steps over the closing zero: a name of 4 bytes moves p by 5.
        p += (zero - name) + 1;
    }
}

// --- The .DB's data blocks ---

void Table::readRecords(QIODevice& db, qint64 dbSize) {
    const Header& h = header_;
    // The header's promises are held against the file before anything more is read: records
    // that cannot fit in the file are damage, not a reason to read gigabytes.
    const qint64 dataBytes = dbSize - h.headerSize;
    // Multiplied in 64 bits, because a large count times the record size would overflow an int.
    // dataBytes cannot be negative, since readHeader() refused a header larger than the file.
    if (qint64(h.declaredRecords) * h.recordSize > dataBytes)
        damaged(msg::TableRecordsDoNotFit, {numberText(h.declaredRecords), numberText(dbSize)},
                "declared records do not fit in the file");
    // The records, block by block along the chain. Slots after a block's last record may still
    // hold old data and are never records; only the records are kept.
    if (h.firstBlock != 0 || h.declaredRecords != 0) {
        // Rounded up, because the last block may be shorter than the others: 10000 bytes in blocks
        // of 4096 give (10000 + 4095) / 4096 = 3 blocks.
        const qint64 blocksInFile = (dataBytes + h.blockSize - 1) / h.blockSize;
        records_.reserve(static_cast<std::size_t>(h.declaredRecords));
        data_.reserve(h.headerSize + qsizetype(h.declaredRecords) * h.recordSize);
        // Blocks are numbered from 1 and 0 ends the chain, hence one entry more than there are
        // blocks.
        std::vector<bool> visited(static_cast<std::size_t>(blocksInFile) + 1);
        for (int block = h.firstBlock; block != 0;) {
            // Has to come before the lookup in visited, which has no entry for a block beyond the
            // end.
            if (block > blocksInFile)
                damaged(msg::TableBlockBeyondEnd, {numberText(block)}, "block beyond end of file");
            // No block is read twice, so the loop ends after at most blocksInFile rounds even if
            // the chain points back at itself.
            if (visited[static_cast<std::size_t>(block)])
                damaged(msg::TableBlockChainLoops, {}, "block chain loops");
            visited[static_cast<std::size_t>(block)] = true;
            block = readBlock(db, dbSize, block);
        }
    }
    // readBlock() already refuses a record too many, so a difference here means too few. This also
    // catches a table that declares records but has no first block.
    if (records_.size() != static_cast<std::size_t>(h.declaredRecords))
        damaged(msg::TableFewerRecordsThanDeclared,
                {QString::number(records_.size()), numberText(h.declaredRecords)},
                "fewer records than declared");
}

// Appends the records of one block to data_, notes where each starts in records_, and returns the
// number of the next block, 0 at the end of the chain.
int Table::readBlock(QIODevice& db, qint64 dbSize, int block) {
    const Header& h = header_;
    // Block 1 starts right behind the header. With a header of 2048 bytes and blocks of 4096,
    // block 3 starts at 2048 + 2 * 4096 = 10240.
    const qint64 start = h.headerSize + qint64(block - 1) * h.blockSize;
    if (start + dataBlock::kHeadSize > dbSize)
        damaged(msg::TableBlockCut, {numberText(block)}, "block header cut");
    const QByteArray head = readAt(db, start, dataBlock::kHeadSize, path_);
    // This is where the last record starts, not how many bytes are used: with records of 50 bytes,
    // 150 means 4 records and 0 means one. A negative value marks an empty block.
    const int lastRecordOffset = get(head, dataBlock::lastRecordOffset);
    int count = 0;
    if (lastRecordOffset >= 0) {
        if (lastRecordOffset % h.recordSize != 0)
            damaged(msg::TableBlockHeadBad, {numberText(block)},
                    "addDataSize not a multiple of the record size");
        count = lastRecordOffset / h.recordSize + 1;
    }
    if (count > (h.blockSize - dataBlock::kHeadSize) / h.recordSize)
        damaged(msg::TableBlockTooManyRecords, {numberText(block)}, "block record count");
    // Only the used part of the block has to be in the file, so a last block cut off after its
    // records is accepted.
    if (start + dataBlock::kHeadSize + qint64(count) * h.recordSize > dbSize)
        damaged(msg::TableBlockCut, {numberText(block)}, "block data cut");
    if (records_.size() + static_cast<std::size_t>(count) >
        static_cast<std::size_t>(h.declaredRecords))
        damaged(msg::TableMoreRecordsThanDeclared, {numberText(h.declaredRecords)},
                "more records than declared");
    // records_ keeps offsets into data_, not pointers, so they stay right even if appending moves
    // the buffer.
    const qsizetype at = data_.size();
    data_.append(readAt(db, start + dataBlock::kHeadSize, qint64(count) * h.recordSize, path_));
    for (int r = 0; r < count; ++r)
        records_.push_back(at + qsizetype(r) * h.recordSize);
    return get(head, dataBlock::next);
}

// --- The .MB blocks the records point at ---

void Table::readBlobValues(QIODevice* mb, qint64 mbSize) {
    hasMb_ = mb != nullptr;
    std::vector<int> blobFields;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (isBlobType(fields_[i].type))
            blobFields.push_back(static_cast<int>(i));
    // However the pointers overlap, no more is read than the file holds.
    qint64 budget = mbSize;
    bool headerChecked = false;
    for (std::int32_t row = 0; row < recordCount(); ++row) {
        for (const int field : blobFields) {
            const BlobRef ref = blobRef(row, field);
            // Empty values and those kept whole in the record need nothing from the .MB.
            if (ref.place != BlobPlace::SingleBlock && ref.place != BlobPlace::SubAllocated)
                continue;
            // Values start on block boundaries, and the block at offset 0 is the file's header, so
            // no pointer may lead there.
            if (ref.mbOffset == 0 || ref.mbOffset % mbBlock::kBlockSize != 0)
                damaged(msg::TableBlobPointerBad, where(row, field), "blob offset");
            if (!mb)
                continue; // reported when the value is read
            // Done once, at the first pointer that needs the file. A table with no such pointer
            // opens whatever its .MB holds.
            if (!headerChecked) {
                if (mbSize == 0)
                    notItsBlobFile(msg::BlobFileEmpty, {}, "empty .MB");
                if (get(readAt(*mb, 0, 1, mbPath_), mbBlock::blockType) !=
                    std::uint8_t(mbBlock::BlockType::Header))
                    notItsBlobFile(msg::BlobFileWithoutHeader, {},
                                   "first block is not a header block");
                headerChecked = true;
            }
            // Several values can share one sub-allocated block, so a block that is already kept is
            // not read again.
            if (!mbBlocks_.count(ref.mbOffset)) {
                if (qint64(ref.mbOffset) + mbBlock::kHeadSize > mbSize)
                    notItsBlobFile(msg::BlobValueBeyondEnd, where(row, field),
                                   "value beyond end of .MB");
                readBlobBlock(*mb, mbSize, ref, budget);
            }
            // Runs for every pointer, even when its block was read for an earlier one: a good
            // block says nothing about this pointer's slot, length or modification number.
            checkBlobValue(row, field, ref);
        }
    }
}

// Reads as much as the block's own type and head call for, whatever the pointer claims. When the
// head does not add up, only the head is kept; checkBlobValue() then refuses it, naming the row
// and field.
void Table::readBlobBlock(QIODevice& mb, qint64 mbSize, const BlobRef& ref, qint64& budget) {
    const qint64 at = ref.mbOffset;
    QByteArray block = readAt(mb, at, mbBlock::kHeadSize, mbPath_);
    const auto type = static_cast<mbBlock::BlockType>(get(block, mbBlock::blockType));
    qint64 more = 0;
    if (type == mbBlock::BlockType::Single && at + mbBlock::kSingleHeadSize <= mbSize) {
        // A value of its own: its head, then exactly its bytes (the last block of the file may
        // end with them).
        block = readAt(mb, at, mbBlock::kSingleHeadSize, mbPath_);
        const qint64 size = get(block, mbBlock::singleLength);
        if (mbBlock::kSingleHeadSize + size <=
                qint64(get(block, mbBlock::blockCount)) * mbBlock::kBlockSize &&
            at + mbBlock::kSingleHeadSize + size <= mbSize)
            more = size;
    } else if (type == mbBlock::BlockType::SubAllocated) {
        // The whole block, or what the file still has of it, less the head already read. The
        // caller made sure that the head fits, so this is never negative.
        more = std::min<qint64>(mbBlock::kBlockSize, mbSize - at) - mbBlock::kHeadSize;
    }
    if (block.size() + more > budget)
        notItsBlobFile(msg::BlobValuesOverlap, {}, "overlapping values");
    budget -= block.size() + more;
    // Must follow the budget check: the length comes from the file, and nothing of that size may
    // be read before it is held against what is left.
    if (more > 0)
        block.append(readAt(mb, at + block.size(), more, mbPath_));
    mbBlocks_.emplace(ref.mbOffset, std::move(block));
}

void Table::checkBlobValue(std::int32_t row, int field, const BlobRef& ref) const {
    const QByteArray& block = mbBlocks_.at(ref.mbOffset);
    if (ref.place == BlobPlace::SingleBlock)
        checkSingleBlock(block, ref, where(row, field));
    else
        checkSlot(block, ref, where(row, field));
}

void Table::checkSingleBlock(const QByteArray& block, const BlobRef& ref,
                             const QStringList& where) const {
    if (get(block, mbBlock::blockType) != std::uint8_t(mbBlock::BlockType::Single) ||
        block.size() < mbBlock::kSingleHeadSize)
        notItsBlobFile(msg::BlobNotSingleValue, where, "not a type 2 block");
    // The second test catches a block of which readBlobBlock() kept only the head because its
    // length did not fit.
    if (get(block, mbBlock::singleLength) != ref.size ||
        block.size() != mbBlock::kSingleHeadSize + qsizetype(ref.size))
        notItsBlobFile(msg::BlobLengthDiffers, where, "single block size");
    // Pointer and block each carry the number; if they differ, the block belongs to another state
    // of the value, even if the length matches.
    if (get(block, mbBlock::singleModification) != ref.modification)
        notItsBlobFile(msg::BlobOfOtherVersion, where, "single block modification number");
}

void Table::checkSlot(const QByteArray& block, const BlobRef& ref, const QStringList& where) const {
    // The order counts: the slot number and the length of the block are checked before anything is
    // read from the slot table below.
    if (get(block, mbBlock::blockType) != std::uint8_t(mbBlock::BlockType::SubAllocated) ||
        ref.index >= mbBlock::kSlotCount || block.size() < mbBlock::kSlotTableEnd)
        notItsBlobFile(msg::BlobNotSubAllocated, where, "not a type 3 block or bad slot");
    const int slot = mbBlock::slotAt(ref.index);
    const int paragraphs = get(block, mbBlock::slotParagraphs, slot);
    const int lastBytes = get(block, mbBlock::slotLastBytes, slot);
    const qsizetype start =
        qsizetype(get(block, mbBlock::slotParagraph, slot)) * mbBlock::kParagraph;
    // All paragraphs but the last are full: 3 paragraphs with 5 last bytes make 2 * kParagraph + 5
    // bytes.
    const qsizetype length = qsizetype(paragraphs - 1) * mbBlock::kParagraph + lastBytes;
    // A slot with 0 paragraphs holds no value. The value must also start behind the slot table and
    // end within the bytes that were read, which is what lets blob() cut it out later without
    // checks.
    if (paragraphs == 0 || lastBytes > mbBlock::kParagraph || length != qsizetype(ref.size) ||
        start < mbBlock::kSlotTableEnd || start + length > block.size())
        notItsBlobFile(msg::BlobSlotDiffers, where, "sub-allocated slot");
    if (get(block, mbBlock::slotModification, slot) != ref.modification)
        notItsBlobFile(msg::BlobOfOtherVersion, where, "sub-allocated modification number");
}

} // namespace kviz::paradox
