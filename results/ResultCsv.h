#pragma once

#include "TestResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <variant>

namespace kviz {

// The results file: UTF-8 with a byte-order mark, semicolons between fields, a header row, then
// one finished test a line, each line ended by CR LF. Both spreadsheets the school uses open it by
// a double click.

// The column names of the header row, in order.
const QStringList& resultColumns();
// The byte-order mark and the header row, with its line end: what a new file starts with.
QByteArray resultsFileStart();
// One record as a whole line, with its line end. Line breaks in a field become spaces, so a record
// is always exactly one line; a field is quoted as csv::cell quotes.
QByteArray resultLine(const TestResult& result);
// A field list as one line with its line end, quoted as resultLine() quotes.
QByteArray csvLine(const QStringList& fields);

// The time as a record writes it: ISO 8601 local time with its offset, "2026-12-15T09:41:07+01:00".
QString isoLocalTime(const QDateTime& time);
// Seconds as a spreadsheet reads a duration: "0:09:00".
QString durationText(int seconds);

// Whether `line` (without a byte-order mark or line end) is the header row.
bool isResultsHeader(QByteArrayView line);
// Reads one record line (without its line end): the record, or the Hungarian words saying what is
// wrong with it ("12 mező helyett 9", "a pontszám nem szám: „x”").
std::variant<TestResult, QString> parseResultLine(QByteArrayView line);

} // namespace kviz
