// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes Paradox tables at test time with pxlib, an independent implementation of the format, so
// that the reader is checked against files it did not write itself.
//
//   kviz::testsupport::writeQuestionTable(dir + "/KVZ5.DB", records);      // 852, with "Kép"
//   kviz::testsupport::writeQuestionTable(path, records, 1250, false);     // 1250, no picture
//
// The .MB file is written beside the .DB (same base name, extension "MB" or "mb" following the
// case of the .DB's extension). Failures throw std::runtime_error.

#include "MemoryQuestionSource.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace kviz::testsupport {

// One field of a table: `type` is the Paradox field letter: 'A' alpha (size = characters),
// 'N' number, 'S' short, 'I' long, 'L' logical, 'D' date, 'M' memo (size = leader bytes held in
// the record), 'G' graphic (size = leader), 'B' binary blob.
struct PxField {
    QString name;
    char type = 'N';
    int size = 0;
};

// A value: null, a number (for N/S/I/L/D), text (for A and M), raw bytes (for G and B; stored
// exactly as given).
using PxValue = std::variant<std::monostate, double, QString, QByteArray>;

struct PxTableOptions {
    int codepage = 852;
    int fileVersion = 70;         // 70 (version 7) or 50 (version 5.0)
    int blockSizeKiB = 0;         // 0: pxlib's default for the version
    bool codepageInHeader = true; // false: text still in `codepage`, the header names none
};

// Any table: fields in order, rows of values (each row as long as `fields`).
void writeTable(const QString& dbPath, const std::vector<PxField>& fields,
                const std::vector<std::vector<PxValue>>& rows, const PxTableOptions& options = {});

// The fields of a question table: Válasz N, Memo M100, Feladat N, Szoveg A25, Tema N (and Kép G10
// when `withPicture`).
std::vector<PxField> questionFields(bool withPicture = true);

// A question table holding `records` in order. "Kép" is stored exactly as `kep` holds it: give
// it withPictureHeader(bmp) to store the 8-byte header in front of the bitmap.
void writeQuestionTable(const QString& dbPath, const std::vector<kviz::QuestionRecord>& records,
                        int codepage = 852, bool withPicture = true);

// The same with the file version and block size of `options`.
void writeQuestionTable(const QString& dbPath, const std::vector<kviz::QuestionRecord>& records,
                        const PxTableOptions& options, bool withPicture = true);

// Puts a NaN where the table at `dbPath` stores the number `stored` (found by its bytes; pxlib
// cannot store a NaN itself): a value the reader refuses as "not a number". False when the number
// is not there.
bool storeNaNInPlaceOf(const QString& dbPath, double stored);

// The 8-byte picture header (1, 0x0100, length, little-endian) followed by `bmp`.
QByteArray withPictureHeader(const QByteArray& bmp);

// A small valid 24-bit BMP file image of `width` x `height` pixels filled with one colour.
QByteArray tinyBmp(int width = 3, int height = 2, quint32 rgb = 0x336699);

} // namespace kviz::testsupport
