// SPDX-License-Identifier: GPL-3.0-or-later
// The .DB's data blocks: the chain from the header's first block, each block's head and records
// checked against the file and against the records the header declares.
#include "ParadoxTable.h"

#include "TableMessages.h"

namespace kviz::paradox {

void Table::readRecords(QIODevice& db, qint64 dbSize) {
    const Header& h = header_;
    // The header's promises are held against the file before anything more is read: records
    // that cannot fit in the file are damage, not a reason to read gigabytes.
    const qint64 dataBytes = dbSize - h.headerSize;
    if (qint64(h.declaredRecords) * h.recordSize > dataBytes)
        damaged(msg::TableRecordsDoNotFit,
                {QString::number(h.declaredRecords), QString::number(dbSize)},
                "declared records do not fit in the file");
    // The records, block by block along the chain. Slots after a block's last record may still
    // hold old data and are never records; only the records are kept.
    if (h.firstBlock != 0 || h.declaredRecords != 0) {
        const qint64 blocksInFile = (dataBytes + h.blockSize - 1) / h.blockSize;
        records_.reserve(static_cast<std::size_t>(h.declaredRecords));
        data_.reserve(h.headerSize + qsizetype(h.declaredRecords) * h.recordSize);
        std::vector<bool> visited(static_cast<std::size_t>(blocksInFile) + 1);
        for (int block = h.firstBlock; block != 0;) {
            if (block > blocksInFile)
                damaged(msg::TableBlockBeyondEnd, {QString::number(block)},
                        "block beyond end of file");
            if (visited[static_cast<std::size_t>(block)])
                damaged(msg::TableBlockChainLoops, {}, "block chain loops");
            visited[static_cast<std::size_t>(block)] = true;
            block = readBlock(db, dbSize, block);
        }
    }
    if (records_.size() != static_cast<std::size_t>(h.declaredRecords))
        damaged(msg::TableFewerRecordsThanDeclared,
                {QString::number(records_.size()), QString::number(h.declaredRecords)},
                "fewer records than declared");
}

int Table::readBlock(QIODevice& db, qint64 dbSize, int block) {
    const Header& h = header_;
    const qint64 start = h.headerSize + qint64(block - 1) * h.blockSize;
    if (start + dataBlock::kHeadSize > dbSize)
        damaged(msg::TableBlockCut, {QString::number(block)}, "block header cut");
    const QByteArray head = readAt(db, start, dataBlock::kHeadSize, path_);
    const int lastRecordOffset = get(head, dataBlock::lastRecordOffset);
    int count = 0;
    if (lastRecordOffset >= 0) {
        if (lastRecordOffset % h.recordSize != 0)
            damaged(msg::TableBlockHeadBad, {QString::number(block)},
                    "addDataSize not a multiple of the record size");
        count = lastRecordOffset / h.recordSize + 1;
    }
    if (count > (h.blockSize - dataBlock::kHeadSize) / h.recordSize)
        damaged(msg::TableBlockTooManyRecords, {QString::number(block)}, "block record count");
    if (start + dataBlock::kHeadSize + qint64(count) * h.recordSize > dbSize)
        damaged(msg::TableBlockCut, {QString::number(block)}, "block data cut");
    if (records_.size() + static_cast<std::size_t>(count) >
        static_cast<std::size_t>(h.declaredRecords))
        damaged(msg::TableMoreRecordsThanDeclared, {QString::number(h.declaredRecords)},
                "more records than declared");
    const qsizetype at = data_.size();
    data_.append(readAt(db, start + dataBlock::kHeadSize, qint64(count) * h.recordSize, path_));
    for (int r = 0; r < count; ++r)
        records_.push_back(at + qsizetype(r) * h.recordSize);
    return get(head, dataBlock::next);
}

} // namespace kviz::paradox
