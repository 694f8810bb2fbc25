// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

// The wording of kerdesbank's own messages: a command used wrongly, a command that stopped.
namespace kviz::msg {

// --- Wrong use (exit code 2, followed by the command's usage) ---

inline constexpr ErrorKind UnknownCommand{"unknown-command", "Ismeretlen parancs: „%1”."};
inline constexpr ErrorKind UnknownOption{"unknown-option", "Ismeretlen kapcsoló: „%1”."};
inline constexpr ErrorKind OptionWithoutValue{"option-without-value",
                                              "A(z) „--%1” kapcsoló után hiányzik az érték."};
inline constexpr ErrorKind WrongFileCount{"wrong-file-count",
                                          "A parancs %1 fájlnevet vár, %2 érkezett."};
inline constexpr ErrorKind UnknownCodepageOption{
    "unknown-codepage-option", "Ismeretlen kódlap: „%1” (például 852 vagy 1250 lehet)."};
inline constexpr ErrorKind UnknownProgramOption{"unknown-program-option",
                                                "Ismeretlen program: „%1” (%2 lehet)."};
inline constexpr ErrorKind ProgramNotNamed{
    "program-not-named", "Adja meg a programot: --program %2 (a(z) „%1” nevéből nem derül ki)."};
inline constexpr ErrorKind OutputNotDb{
    "output-not-db", "A kimeneti tábla neve „.DB” végű legyen (például KVZ5.DB), nem „%1”."};
inline constexpr ErrorKind BadDateOption{
    "bad-date-option", "Hibás dátum a --%1 után: „%2” (például 2026-12-15 vagy 2026.12.15.)."};
inline constexpr ErrorKind DatesReversed{"dates-reversed",
                                         "A --tol dátuma később van, mint az --ig dátuma."};
inline constexpr ErrorKind OneResultsView{
    "one-results-view", "A --osztaly és a --kerdesek közül csak az egyik adható meg."};
inline constexpr ErrorKind MergedFileInsideFolder{
    "merged-file-inside-folder", "Az összesített fájl („%1”) ne az eredmények mappájába kerüljön."};

// --- A command that stopped (exit code 1) ---

inline constexpr ErrorKind ValuesUnreadable{"values-unreadable", "%1 érték nem volt olvasható."};
inline constexpr ErrorKind CsvNotImported{
    "csv-not-imported", "A(z) „%1” fájlban %2 hibát találtam; a táblát nem írtam meg."};

// --- What the commands report ---

// A line of a report: %1 the severity ("hiba"), %2 the finding; a note; an error alone.
inline constexpr ErrorKind ReportFinding{"report-finding", "%1: %2"};
inline constexpr ErrorKind ReportNote{"report-note", "megjegyzés: %1"};
inline constexpr ErrorKind ReportError{"report-error", "hiba: %1"};
// Where the check looked, for ReportFound's %2.
inline constexpr ErrorKind ReportInTable{"report-in-table", "táblában"};
inline constexpr ErrorKind ReportInSheet{"report-in-sheet", "táblázatban"};
// %1: the program.
inline constexpr ErrorKind ReportTopics{"report-topics", "Témakörök (%1):"};
// %1: the topic, %2: its caption, %3: its questions, %4 letter and %5 typed ones among them,
// %6: ReportTopicPictures or nothing, %7: ReportTopicEnough or ReportTopicTooFew.
inline constexpr ErrorKind ReportTopic{"report-topic",
                                       "  %1. %2: %3 kérdés (%4 betűs, %5 beírandó válaszú)%6; %7"};
inline constexpr ErrorKind ReportTopicPictures{"report-topic-pictures", ", %1 képpel"};
// %1: the questions a test asks.
inline constexpr ErrorKind ReportTopicEnough{"report-topic-enough", "egy teszthez elég (%1 kell)"};
inline constexpr ErrorKind ReportTopicTooFew{"report-topic-too-few",
                                             "egy teszthez kevés (%1 kell)"};
// %1: the bank, %2: the program, %3: its questions.
inline constexpr ErrorKind ReportAllRight{
    "report-all-right", "A(z) „%1” rendben van a(z) %2 programhoz: %3 kérdés, hibát nem találtam."};
// %1: the bank, %2: ReportInTable or ReportInSheet, %3 errors, %4 warnings, %5 questions, %6 the
// program.
inline constexpr ErrorKind ReportFound{
    "report-found",
    "A(z) „%1” %2 %3 hibát és %4 figyelmeztetést találtam (%5 kérdés, program: %6)."};
// %1: the questions, %2: the table, %3: its code page.
inline constexpr ErrorKind ImportDone{"import-done",
                                      "Kész: %1 kérdés a(z) „%2” táblában (%3-es kódlap)."};
inline constexpr ErrorKind ImportDoneWithPictures{
    "import-done-with-pictures", "Kész: %1 kérdés a(z) „%2” táblában (%3-es kódlap, képekkel)."};
// %1: the table, %2: the programs to choose from.
inline constexpr ErrorKind ImportNotChecked{
    "import-not-checked",
    "A tábla nevéből nem derül ki, melyik programé, ezért nem vizsgáltam meg; a vizsgálathoz: "
    "kerdesbank check „%1” --program %2."};
// %1: the questions (or values, grades, rows), %2: the file.
inline constexpr ErrorKind ExportDone{"export-done", "Kész: %1 kérdés a(z) „%2” fájlban."};
// kerdesbank pdf: %1 the option's value, %2 what it may be.
inline constexpr ErrorKind PdfTopicUnknown{"pdf-topic-unknown",
                                           "Ismeretlen témakör: „%1” (%2 lehet)."};
inline constexpr ErrorKind PdfCountNotANumber{
    "pdf-count-not-a-number", "A --kerdesek után a kérdések száma kell (például 20), nem „%1”."};
// %1: the table, %2: the topic's words ("a 3. témakörben" or "").
inline constexpr ErrorKind PdfNoQuestions{
    "pdf-no-questions", "A(z) „%1” táblában nincs kérdés%2: nem készült dolgozat."};
inline constexpr ErrorKind PdfInTopic{"pdf-in-topic", " a(z) %1. témakörben"};
// %1: the questions, %2: the PDF.
inline constexpr ErrorKind PdfDone{"pdf-done",
                                   "Kész: %1 kérdés és a megoldókulcs a(z) „%2” fájlban."};
inline constexpr ErrorKind ExportUnreadableValues{
    "export-unreadable-values",
    "%1 érték nem volt olvasható: ezek mezői üresen kerültek a CSV-fájlba. Javítsa ki őket, "
    "mielőtt a CSV-ből újra táblát készít."};
inline constexpr ErrorKind ResultsRegisterDone{"results-register-done",
                                               "Kész: %1 jegy a(z) „%2” fájlban."};
inline constexpr ErrorKind ResultsCsvDone{"results-csv-done", "Kész: %1 sor a(z) „%2” fájlban."};
// %1: the results folder.
inline constexpr ErrorKind ResultsNoneFound{
    "results-none-found", "Nincs a feltételeknek megfelelő eredmény a(z) „%1” mappában."};

// --- kerdesbank dump: a line for each fact, to compare with another reader's ---

inline constexpr ErrorKind DumpFile{"dump-file", "Fájl: %1"};
// %1: the version ("7.0"), %2: its byte in hexadecimal.
inline constexpr ErrorKind DumpVersion{"dump-version", "Verzió: %1 (0x%2)"};
inline constexpr ErrorKind DumpKeyed{"dump-keyed", "Kulcsos: %1"};
inline constexpr ErrorKind DumpYes{"dump-yes", "igen"};
inline constexpr ErrorKind DumpNo{"dump-no", "nem"};
inline constexpr ErrorKind DumpCodePage{"dump-code-page", "Kódlap: %1"};
// %1: the code page the table is read with.
inline constexpr ErrorKind DumpNoCodePage{"dump-no-code-page",
                                          "Kódlap: nincs megadva (%1-es kódlappal olvasva)"};
inline constexpr ErrorKind DumpRecords{"dump-records", "Rekordok: %1"};
inline constexpr ErrorKind DumpBlockSize{"dump-block-size", "Blokkméret: %1"};
inline constexpr ErrorKind DumpFields{"dump-fields", "Mezők: %1"};
// %1: the field's number, %2: its name, %3: its type's code, %4: its size.
inline constexpr ErrorKind DumpField{"dump-field", "Mező %1: %2 %3%4"};
inline constexpr ErrorKind DumpRecord{"dump-record", "Rekord %1"};
// %1: the field, %2: why its value cannot be read.
inline constexpr ErrorKind DumpValueUnreadable{"dump-value-unreadable", "%1: HIBA: %2"};
// A value as its line shows it: a logical one, and a blob by its length and fingerprint.
inline constexpr ErrorKind DumpTrue{"dump-true", "igaz"};
inline constexpr ErrorKind DumpFalse{"dump-false", "hamis"};
inline constexpr ErrorKind DumpBlob{"dump-blob", "%1 bájt, SHA-256 %2"};

} // namespace kviz::msg
