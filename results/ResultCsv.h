// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <variant>

namespace kviz {

// The results files: UTF-8 with a byte-order mark, semicolons between fields, CR LF line ends,
// so that both spreadsheets the school uses open them by a double click.
//
// A test's file holds one finished test: the header row and the test's line, an empty line, then
// the questions' header row and one line per question asked:
//
//   Időpont;UTC-eltérés;Gép;Felhasználó;Név;Osztály;Program;Téma;Témakör;Kérdések;Pont;…
//   2026-12-15 09:41:07;+01:00;GEP07;diak;Kiss Anna;6.b;Olvenar;3;Számológép;20;68;…
//
//   Sorszám;Rekord;Kérdés;Helyes válasz;Válasz;Helyes;Pont;Max. pont
//   1;17;Mit jelent a CPU?;B;B;igen;4;4
//
// Earlier versions kept one file per machine, one test a line, with the time in ISO 8601
// ("2026-12-15T09:41:07+01:00"); those are still read.

// A test's file, whole.
QByteArray testFileBytes(const TestResult& result);

// Where a file that cannot be read as results goes wrong: the line (from 1; 0 for the file as a
// whole) and the Hungarian words for the fault.
struct FileFault {
    int line = 0;
    QString problem;
};
// What a results file is, by its first line (byte-order mark and line end removed).
enum class ResultsFileKind { Test, Machine, Foreign };
ResultsFileKind resultsFileKind(QByteArrayView firstLine);
// Reads a test's file: the test with every question, or the first fault found.
std::variant<TestResult, FileFault> parseTestFile(QByteArrayView bytes);

// Whether `line` (without a byte-order mark or line end) is the header row of a machine's file.
bool isMachineFileHeader(QByteArrayView line);
// Reads one line of a machine's file (without its line end): the record, or the Hungarian words
// saying what is wrong with it ("13 mező helyett 9", "hibás „Pont” mező: „x”").
std::variant<TestResult, QString> parseMachineFileLine(QByteArrayView line);

// A field list as one line with its line end. Line breaks in a field become spaces, so a record
// is always exactly one line; a field is quoted as csv::cell quotes.
QByteArray csvLine(const QStringList& fields);

// The local time as a spreadsheet reads a date and time: "2026-12-15 09:41:07".
QString spreadsheetTime(const QDateTime& time);
// The time's offset from UTC: "+01:00", "-03:30".
QString utcOffsetText(const QDateTime& time);
// Seconds as a spreadsheet reads a duration: "0:09:00".
QString durationText(int seconds);
// "igen" / "nem", as the questions' lines say whether an answer was right.
QString yesNo(bool yes);

} // namespace kviz
