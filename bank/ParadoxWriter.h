// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MemoryQuestionSource.h"

#include <QString>

#include <vector>

namespace kviz::bank {

struct QuestionTableOptions {
    int codepage = 852;      // the code page named in the header; all text is stored in it
    bool withPicture = true; // the picture's fields ("Kép", "KepLeiras") after "Tema"
    QString tableName;       // the name kept in the header; empty: the .DB's file name
};

// Writes the questions of `records` as a Paradox 7 question table at `dbPath`, with its .MB
// beside it: the question fields as the programs declare them (QuestionFields.h), the picture's
// when asked, and an optional one when a record has a value for it. Pictures are stored behind
// the 8-byte picture header. One record is read at a time and its blobs go straight to the file, so
// the pictures are never all in memory. Both files are written to temporary files first and only
// renamed over the targets once complete, so a failure leaves no half-written table; a table whose
// name differs from `dbPath` only in case is then replaced (both its files), never left beside the
// new one. Throws BankError naming the record and the field of a value that does not fit.
void writeQuestionTable(const QString& dbPath, const QuestionSource& records,
                        const QuestionTableOptions& options = {});
void writeQuestionTable(const QString& dbPath, const std::vector<QuestionRecord>& records,
                        const QuestionTableOptions& options = {});

// The .MB beside a .DB: same base name, extension "MB" or "mb" after the case of the .DB's.
QString blobFilePath(const QString& dbPath);

// `bmp` behind the 8-byte picture header (1, 0x0100, length; little-endian), unless it already
// carries one.
QByteArray withPictureHeader(const QByteArray& bmp);

} // namespace kviz::bank
