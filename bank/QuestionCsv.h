#pragma once

#include "MemoryQuestionSource.h"

#include <QChar>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace kviz::bank {

// One problem of a CSV file, where a spreadsheet shows it: `row` counts the spreadsheet's rows
// (the header is row 1; 0 for the file as a whole), `column` is the column's header as the file
// writes it (or its letter when it has none).
struct CsvProblem {
    int row = 0;
    QString column;
    QString message;
};

// "7. sor, „Valasz” oszlop: ..." or, for the file as a whole, the message alone.
QString describe(const CsvProblem& problem);

// A question bank as a spreadsheet keeps it. What is read:
// - UTF-8 (with or without a byte-order mark), UTF-16 with its byte-order mark (Excel's "Unicode
//   text"), and anything else as Windows-1250 (Hungarian Excel's "CSV (pontosvesszővel tagolt)");
// - semicolons, commas or tabs between fields, whichever the header row uses most; quoted fields
//   for memos with line breaks; numbers with a decimal comma or point; an empty cell is null;
// - the header names "Válasz", "Memo", "Feladat", "Szoveg", "Tema" and optionally "Kép" in any
//   order, matched without regard to case and accents; other named columns are left out;
// - "Kép" names a PNG, JPEG, GIF or BMP file in the CSV's folder or below it, found without
//   regard to case. The pictures are only looked at here, not loaded (see CsvQuestionSource).
struct CsvBank {
    QString path;
    std::vector<QuestionRecord> records;      // Kép stays empty: the files are in `pictureFiles`
    std::vector<QString> pictureFiles;        // for each record its picture file, "" for none
    std::vector<int> sheetRows;               // for each record its spreadsheet row
    std::map<QuestionField, QString> headers; // each field's column header as the file writes it
    bool hasPicture = false;                  // the CSV has a "Kép" column
    QString encoding;                         // "UTF-8", "UTF-16" or "Windows-1250"
    QStringList notes;                        // what the teacher should know: columns left out, …
    std::vector<CsvProblem> problems;         // every problem, in the order of the rows

    // Where a record's field stands in the spreadsheet: its row and column header.
    CsvProblem at(std::size_t record, QuestionField field, const QString& message) const;
};

// Reads the whole file and collects every problem instead of stopping at the first. Throws
// BankError only when the file cannot be read at all.
CsvBank readQuestionCsv(const QString& csvPath);

// The characters of the bank's texts that code page `codepage` has no place for, listed together
// with where they stand, and the one suggestion that can help: another code page only where it
// holds them all. nullopt when every text can be written.
std::optional<CsvProblem> codePageProblem(const CsvBank& bank, int codepage);

// The questions of a CSV as a table would hold them. Each picture is read and converted to fit
// `pictureView` only when asked for, so no more than one picture is in memory at a time; a picture
// that cannot be converted raises BankError naming its row and file.
class CsvQuestionSource final : public QuestionSource {
public:
    CsvQuestionSource(const CsvBank& bank, QSize pictureView) : bank_(bank), view_(pictureView) {}
    std::int32_t recordCount() const override;
    std::optional<double> number(std::int32_t row, QuestionField field) const override;
    QString text(std::int32_t row, QuestionField field) const override;
    QByteArray blob(std::int32_t row, QuestionField field) const override;

private:
    const CsvBank& bank_;
    QSize view_;
};

struct CsvWriteOptions {
    QChar separator = QLatin1Char(';'); // ';' with decimal commas; ',' with decimal points
    bool overwrite = false;             // replace a CSV or picture file that is already there
};

// Writes `table` as a CSV both spreadsheets open by a double click on a Hungarian system: UTF-8
// with a byte-order mark, CRLF line ends. Each picture becomes a BMP file
// "<name of the CSV>_<record number>.bmp" beside it, its header removed. Unless told to overwrite,
// refuses (before writing anything) when the CSV or any of the pictures is already there. Throws
// BankError when a file cannot be written.
void writeQuestionCsv(const QString& csvPath, const QuestionSource& table, bool withPicture,
                      const CsvWriteOptions& options = {});

} // namespace kviz::bank
