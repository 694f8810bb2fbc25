// SPDX-License-Identifier: GPL-3.0-or-later
// The .MB blocks the records point at: each pointer's block read once, within what the file
// holds, and each value checked against its block (type, length, slot, modification number),
// so that a .MB that does not belong to its .DB is refused when the table opens.
#include "ParadoxTable.h"

#include "TableMessages.h"

#include <algorithm>

namespace kviz::paradox {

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
            if (ref.place != BlobPlace::SingleBlock && ref.place != BlobPlace::SubAllocated)
                continue;
            if (ref.mbOffset == 0 || ref.mbOffset % mbBlock::kBlockSize != 0)
                damaged(msg::TableBlobPointerBad, where(row, field), "blob offset");
            if (!mb)
                continue; // reported when the value is read
            if (!headerChecked) {
                if (mbSize == 0)
                    notItsBlobFile(msg::BlobFileEmpty, {}, "empty .MB");
                if (get(readAt(*mb, 0, 1, mbPath_), mbBlock::blockType) !=
                    std::uint8_t(mbBlock::BlockType::Header))
                    notItsBlobFile(msg::BlobFileWithoutHeader, {},
                                   "first block is not a header block");
                headerChecked = true;
            }
            if (!mbBlocks_.count(ref.mbOffset)) {
                if (qint64(ref.mbOffset) + mbBlock::kHeadSize > mbSize)
                    notItsBlobFile(msg::BlobValueBeyondEnd, where(row, field),
                                   "value beyond end of .MB");
                readBlobBlock(*mb, mbSize, ref, budget);
            }
            checkBlobValue(row, field, ref);
        }
    }
}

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
        more = std::min<qint64>(mbBlock::kBlockSize, mbSize - at) - mbBlock::kHeadSize;
    }
    if (block.size() + more > budget)
        notItsBlobFile(msg::BlobValuesOverlap, {}, "overlapping values");
    budget -= block.size() + more;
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
    if (get(block, mbBlock::singleLength) != ref.size ||
        block.size() != mbBlock::kSingleHeadSize + qsizetype(ref.size))
        notItsBlobFile(msg::BlobLengthDiffers, where, "single block size");
    if (get(block, mbBlock::singleModification) != ref.modification)
        notItsBlobFile(msg::BlobOfOtherVersion, where, "single block modification number");
}

void Table::checkSlot(const QByteArray& block, const BlobRef& ref, const QStringList& where) const {
    if (get(block, mbBlock::blockType) != std::uint8_t(mbBlock::BlockType::SubAllocated) ||
        ref.index >= mbBlock::kSlotCount || block.size() < mbBlock::kSlotTableEnd)
        notItsBlobFile(msg::BlobNotSubAllocated, where, "not a type 3 block or bad slot");
    const int slot = mbBlock::slotAt(ref.index);
    const int paragraphs = get(block, mbBlock::slotParagraphs, slot);
    const int lastBytes = get(block, mbBlock::slotLastBytes, slot);
    const qsizetype start =
        qsizetype(get(block, mbBlock::slotParagraph, slot)) * mbBlock::kParagraph;
    const qsizetype length = qsizetype(paragraphs - 1) * mbBlock::kParagraph + lastBytes;
    if (paragraphs == 0 || lastBytes > mbBlock::kParagraph || length != qsizetype(ref.size) ||
        start < mbBlock::kSlotTableEnd || start + length > block.size())
        notItsBlobFile(msg::BlobSlotDiffers, where, "sub-allocated slot");
    if (get(block, mbBlock::slotModification, slot) != ref.modification)
        notItsBlobFile(msg::BlobOfOtherVersion, where, "sub-allocated modification number");
}

} // namespace kviz::paradox
