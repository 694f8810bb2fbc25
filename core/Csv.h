// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// CSV files as spreadsheets read and write them, over libcsv: the bytes of a file as rows of
// cells, and cells as the bytes of a line.

#include "Error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace kviz::csv {

// The byte-order mark a UTF-8 file written for spreadsheets starts with.
inline constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

// ---- reading ----------------------------------------------------------------------------------

// A spreadsheet's text, whatever it was saved as: UTF-8 (with or without a byte-order mark),
// UTF-16 with its byte-order mark (Excel's "Unicode text"), and anything else as Windows-1250
// (Hungarian Excel's "CSV (pontosvesszővel tagolt)").
// A file that is plainly UTF-8 (marked as such, or with more UTF-8 letters than bytes that are
// not) stays UTF-8 when a few bytes are not: each of those becomes U+FFFD, for the reader to name
// where it stands, rather than the whole file being misread as Windows-1250.
struct SpreadsheetText {
    QString text;
    QString encoding;          // "UTF-8", "UTF-16" or "Windows-1250"
    bool guessed = false;      // neither UTF-8 nor marked: read as Windows-1250
    bool invalidBytes = false; // UTF-8 with bytes that are not: U+FFFD stands for them
};
SpreadsheetText decodeSpreadsheetText(QByteArray data);

struct Row {
    int sheetRow = 0; // as a spreadsheet numbers it: the first row is 1
    std::vector<QString> cells;
};

// A file's rows. Rows are numbered as a spreadsheet numbers them: a blank line is a row too, a
// cell with line breaks is one. A quoting error ends the reading: the rows before it are kept.
struct Sheet {
    SpreadsheetText decoded; // `text` left empty: the rows hold it
    std::vector<Row> rows;
    int stoppedAtRow = 0;                 // the row where the reading stopped, 0 when it did not
    const ErrorKind* stoppedBy = nullptr; // why (msg::CsvBadQuoting, …)
};

// The separator is the one the first row uses most outside quotes: semicolons, commas or tabs.
// Spaces around a cell are part of it; a cell's text is in Unicode's composed form. Throws Error
// only when the parser cannot start.
Sheet readSheet(const QByteArray& data);

// A line that must hold exactly one row (a record of a file written one record a line): its
// cells as they stand in the bytes, or why it does not split (msg::CsvLineBadQuoting, …).
std::variant<std::vector<QByteArray>, const ErrorKind*> splitLine(QByteArrayView line,
                                                                  char separator);

// ---- texts a spreadsheet would take for formulas ----------------------------------------------

// A text a spreadsheet opening a CSV takes for a formula (or, in one that does, for the start of
// one): it begins with =, +, -, @, a tab or a carriage return.
bool startsLikeFormula(QStringView text);
// The text as a CSV cell stores it so that a spreadsheet reads it as text: one apostrophe before
// a text that starts like a formula, or that is already such a text behind apostrophes (so that
// reading it back is exact).
QString protectedText(const QString& text);
// The text a protected cell stands for: one leading apostrophe removed where protectedText() put
// it; any other text as it is.
QString unprotectedText(const QString& cell);

// ---- writing ----------------------------------------------------------------------------------

// A cell as UTF-8, quoted where a spreadsheet would misread it otherwise: when it holds the
// separator, a quote or a line break, or starts or ends with a space; always when `quoted`.
QByteArray cell(QStringView text, char separator, bool quoted = false);
// The cells as one line, ended by CR LF. The cells `quoted` marks are quoted whatever they hold:
// a spreadsheet's text import told to split at commas, semicolons and tabs at once still keeps
// such a cell whole, and reads it as text.
QByteArray line(const QStringList& cells, char separator, const std::vector<bool>& quoted = {});

} // namespace kviz::csv
