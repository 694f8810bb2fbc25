// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankCheck.h"
#include "Error.h"
#include "MemoryQuestionSource.h"
#include "ParadoxWriter.h"
#include "Profile.h"

#include <QChar>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace kviz::bank {

// One problem of a CSV file, where a spreadsheet shows it: `row` counts the spreadsheet's rows
// (the header is row 1; 0 for the file as a whole), `column` is the column's header as the file
// writes it (or its letter when it has none). A warning is worth a look but stops nothing.
struct CsvProblem {
    int row = 0;
    QString column;
    QString message;
    bool warning = false;
};

// "7. sor, „Kérdés” oszlop: ..." or, for the file as a whole, the message alone.
QString describe(const CsvProblem& problem);
// How many of `problems` are errors: an import writes nothing while there is one.
int errorCount(const std::vector<CsvProblem>& problems);

// A question bank as a spreadsheet keeps it, in a CSV file or an Excel workbook (.xlsx, its first
// sheet). What is read:
// - a CSV in UTF-8 (with or without a byte-order mark), UTF-16 with its byte-order mark (Excel's
//   "Unicode text"), and anything else as Windows-1250 (Hungarian Excel's "CSV (pontosvesszővel
//   tagolt)"); semicolons, commas or tabs between cells, whichever the header row uses most;
//   quoted cells for texts with line breaks;
// - numbers with a decimal comma or point; an empty cell is null;
// - a header row naming the columns in any order, matched without regard to case and accents,
//   by the headers the export writes or by the table's field names earlier exports wrote (both
//   as the fields' declaration gives them, QuestionFields.h); other named columns are left out.
//   Under "Helyes válasz" the right letter (A–F) or its number, under "Feladat" its number; the
//   optional columns may be missing, and a picture's columns mean nothing without "Kép";
// - texts a CSV export protected from spreadsheets' formulas (a leading apostrophe) as they were;
// - typographic punctuation the table's code page lacks in its plain form, each kind noted once;
// - "Kép" names a PNG, JPEG, GIF or BMP file in the file's folder or below it (its real path, links
//   followed, stays there), found without regard to case. The pictures are only looked at here,
//   not loaded (see CsvQuestionSource).
// The column an export adds after the fields: each question's record number in the bank it came
// from, so that an import into that bank can put a changed question back in its place.
inline constexpr char kRecordNumberHeader[] = "Sorszám";

// The warning for a typed answer that looks as a spreadsheet shows a value it converted (a date,
// a number in exponent form, a percentage with decimals), or nullptr: the teacher's own answer may
// have been "3-4", "1e5" or "50%".
const ErrorKind* spreadsheetRendering(const QString& answer);

struct CsvBank {
    QString path;
    std::vector<QuestionRecord> records; // Kép stays empty: the files are in `pictureFiles`
    std::vector<QString> pictureFiles;   // for each record its picture file, "" for none
    std::vector<int> sheetRows;          // for each record its spreadsheet row
    // For each record its number under "Sorszám" (kRecordNumberHeader), 0 where it has none;
    // `numbered` when the file has the column at all.
    std::vector<int> recordNumbers;
    bool numbered = false;
    std::map<QuestionField, QString> headers; // each field's column header as the file writes it
    bool hasPicture = false;                  // the file has a "Kép" column
    QString encoding;                         // "UTF-8", "UTF-16", "Windows-1250" or "xlsx"
    QStringList notes;                        // what the teacher should know: columns left out, …
    std::vector<CsvProblem> problems;         // every problem, in the order of the rows

    // Where a record's field stands in the spreadsheet: its row and column header.
    CsvProblem at(std::size_t record, QuestionField field, const QString& message) const;
};

// The file is an Excel workbook: its name ends in .xlsx.
bool isWorkbook(const QString& path);

// Reads the whole file (a CSV, or a workbook when its name ends in .xlsx) for a table in code page
// `codepage`, and collects every problem instead of stopping at the first: reading, characters
// the code page lacks (each with every place it stands), lengths, numbers, letters, pictures.
// Throws BankError only when the file cannot be read at all.
CsvBank readQuestionCsv(const QString& path, int codepage = QuestionTableOptions{}.codepage);

// Converts every picture to fit `view` and adds a problem for each one that does not convert
// (its first look passed, its pixels do not), leaving that question without its picture, so no
// later step stops at it.
void addPictureProblems(CsvBank& bank, QSize view);

// Adds to `bank.problems` every picture's problem (addPictureProblems) and what the check of
// `profile`'s program finds in each question (kinds, letters, topics, texts that do not fit,
// pictures), by row and column, each place named once: what the reading already said of a cell is
// not said again. Findings about the bank as a whole (a topic with too few questions) are not among
// them: they belong to the table once written.
void addQuestionFindings(CsvBank& bank, const Profile& profile);

// Warnings about texts a spreadsheet would take for formulas (see csv::startsLikeFormula): the
// export protects them, but a teacher pasting them into a spreadsheet by hand should know.
std::vector<Finding> formulaFindings(const QuestionSource& table);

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
    QChar separator = QLatin1Char(';'); // CSV: ';' with decimal commas; ',' with decimal points
    bool overwrite = false;             // replace a CSV or picture file that is already there
};

// Writes `table` for a spreadsheet, with the column headers a teacher reads and the right answer
// as its letter: when `csvPath` ends in .xlsx, as an Excel workbook whose text columns are text
// (so "0101", "3-4" and "1e5" stay as they are), otherwise as a CSV both spreadsheets open by a
// double click on a Hungarian system: UTF-8 with a byte-order mark, CRLF line ends, texts that
// would be taken for formulas protected by a leading apostrophe, every text cell quoted. A typed
// question's right letter stays empty; the last column, "Sorszám", holds each question's record
// number (kRecordNumberHeader). Each picture becomes a BMP file
// "<name of the CSV>_<record number>.bmp" beside it, its header removed. Unless told to overwrite,
// refuses (before writing anything) when the CSV or any of the pictures is already there. Throws
// BankError when a file cannot be written.
void writeQuestionCsv(const QString& csvPath, const QuestionSource& table, bool withPicture,
                      const CsvWriteOptions& options = {});

} // namespace kviz::bank
