#pragma once

#include "MemoryQuestionSource.h"

#include <QString>

#include <vector>

namespace kviz::bank {

// A question bank as a spreadsheet keeps it: UTF-8 CSV (a byte-order mark is fine), a header row
// naming the fields "Válasz", "Memo", "Feladat", "Szoveg", "Tema" and optionally "Kép" in any
// order, comma or semicolon between fields, quoted fields for memos with line breaks. Numbers may
// use a decimal comma; an empty cell is a null value. "Kép" names a BMP file in the CSV's folder
// (or below it), or is empty.
struct CsvBank {
    std::vector<QuestionRecord> records; // pictures as the files hold them
    bool hasPicture = false;             // the CSV has a "Kép" column
};

// Throws BankError with the file, the row and the field of the first problem.
CsvBank readQuestionCsv(const QString& csvPath);

// Writes `table` as such a CSV (comma-separated, with a byte-order mark so spreadsheets see
// UTF-8), each picture as "<name of the CSV>_<record number>.bmp" beside it, its header removed.
// Throws BankError when a file cannot be written.
void writeQuestionCsv(const QString& csvPath, const QuestionSource& table, bool withPicture);

} // namespace kviz::bank
