// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

// The wording of the results' errors: storing a finished test, reading the results files.
namespace kviz::msg {

// --- Storing a result ---

// What the pupil reads when the result is lost: the cause as a sentence, then ResultByHand.
inline constexpr ErrorKind ResultNotSaved{"result-not-saved",
                                          "A teszt eredményét nem sikerült menteni.\n%1\n%2"};
// The pupil, program, topic, grade, percent, points, most points, time.
inline constexpr ErrorKind ResultByHand{
    "result-by-hand", "A tanár jegyezze fel kézzel: %1, %2, %3, jegy: %4 (%5%, %6/%7 pont), %8."};
// The causes, worded to follow a colon; the last value of each is the system's cause.
inline constexpr ErrorKind ResultsFolderUnreachable{
    "results-folder-unreachable", "az eredmények mappája („%1”) nem létezik vagy nem érhető el"};
inline constexpr ErrorKind ResultsFileNotCreated{"results-file-not-created",
                                                 "a(z) „%1” fájl nem hozható létre: %2"};
inline constexpr ErrorKind ResultsFileNotWritten{"results-file-not-written",
                                                 "a(z) „%1” fájlba nem sikerült írni: %2"};
// The file written whole under a temporary name could not take its own.
inline constexpr ErrorKind ResultsFileNotPlaced{
    "results-file-not-placed", "a(z) „%1” fájl nem kaphatta meg a végleges nevét: %2"};

// --- Reading results files ---

inline constexpr ErrorKind ResultsFolderMissing{"results-folder-missing",
                                                "Az eredmények mappája („%1”) nem létezik."};
inline constexpr ErrorKind ResultsFolderUnreadable{
    "results-folder-unreadable", "Az eredmények mappája („%1”) nem olvasható: %2."};
// Why a results file was passed over: the system's cause.
inline constexpr ErrorKind ResultsFileUnreadable{"results-file-unreadable", "nem olvasható: %1"};
// A file or one line of it passed over: the file, then the cause or the line and its fault.
inline constexpr ErrorKind ResultsFileSkipped{"results-file-skipped",
                                              "Kihagyva: a(z) „%1” fájl %2."};
inline constexpr ErrorKind ResultsLineSkipped{"results-line-skipped",
                                              "Kihagyva: a(z) „%1” fájl %2. sora hibás: %3."};
// A test's file is one test: a fault anywhere leaves out the whole file.
inline constexpr ErrorKind ResultsTestSkipped{
    "results-test-skipped", "Kihagyva: a(z) „%1” fájl, mert a(z) %2. sora hibás: %3."};
// The faults of a results file or of one of its lines, worded to follow a colon.
inline constexpr ErrorKind ResultsFieldCount{"results-field-count", "%1 mező helyett %2"};
inline constexpr ErrorKind ResultsFieldFaulty{"results-field-faulty", "hibás „%1” mező: „%2”"};
inline constexpr ErrorKind ResultsNotUtf8{"results-not-utf8", "nem UTF-8 szöveg"};
inline constexpr ErrorKind ResultsFileCutShort{"results-file-cut-short",
                                               "a fájl vége csonka (nincs lezárva a sor)"};
inline constexpr ErrorKind ResultsLineNotEmpty{"results-line-not-empty",
                                               "itt üres sornak kell állnia"};
inline constexpr ErrorKind ResultsQuestionHeader{"results-question-header",
                                                 "nem a kérdések fejléce áll benne"};
inline constexpr ErrorKind ResultsFileForeign{
    "results-file-foreign", "nem eredményfájl (az első sora nem az eredmények fejléce)"};
// A temporary file left by a save that did not finish (the machine was switched off).
inline constexpr ErrorKind ResultsFileUnfinished{
    "results-file-unfinished", "félbemaradt mentés, a teszt eredménye nem került a helyére"};

// --- Writing the merged results ---

inline constexpr ErrorKind MergedFileNotCreated{"merged-file-not-created",
                                                "A(z) „%1” fájl nem hozható létre: %2."};
inline constexpr ErrorKind MergedFileNotWritten{"merged-file-not-written",
                                                "A(z) „%1” fájl nem írható: %2."};

// --- What the teacher's views show ---

// The columns of the views and of the files they are saved as.
inline constexpr ErrorKind ColumnName{"column-name", "Név"};
inline constexpr ErrorKind ColumnGroup{"column-group", "Osztály"};
inline constexpr ErrorKind ColumnProgram{"column-program", "Program"};
inline constexpr ErrorKind ColumnTopic{"column-topic", "Téma"};
inline constexpr ErrorKind ColumnTopicTitle{"column-topic-title", "Témakör"};
inline constexpr ErrorKind ColumnWhen{"column-when", "Időpont"};
inline constexpr ErrorKind ColumnUtcOffset{"column-utc-offset", "UTC-eltérés"};
inline constexpr ErrorKind ColumnQuestions{"column-questions", "Kérdések"};
inline constexpr ErrorKind ColumnPoints{"column-points", "Pont"};
inline constexpr ErrorKind ColumnMaxPoints{"column-max-points", "Max. pont"};
inline constexpr ErrorKind ColumnPercent{"column-percent", "Százalék"};
inline constexpr ErrorKind ColumnPercentSign{"column-percent-sign", "%"};
inline constexpr ErrorKind ColumnGrade{"column-grade", "Jegy"};
inline constexpr ErrorKind ColumnDuration{"column-duration", "Idő"};
inline constexpr ErrorKind ColumnEnd{"column-end", "Befejezés"};
inline constexpr ErrorKind ColumnAttempt{"column-attempt", "Kísérlet"};
inline constexpr ErrorKind ColumnMachine{"column-machine", "Gép"};
inline constexpr ErrorKind ColumnLogin{"column-login", "Felhasználó"};
inline constexpr ErrorKind ColumnDate{"column-date", "Dátum"};
inline constexpr ErrorKind ColumnRecord{"column-record", "Rekord"};
inline constexpr ErrorKind ColumnQuestion{"column-question", "Kérdés"};
inline constexpr ErrorKind ColumnRightAnswer{"column-right-answer", "Helyes válasz"};
inline constexpr ErrorKind ColumnAsked{"column-asked", "Kapta"};
inline constexpr ErrorKind ColumnRightPercent{"column-right-percent", "Jó %"};
inline constexpr ErrorKind ColumnCommonWrong{"column-common-wrong", "Gyakori rossz"};
inline constexpr ErrorKind ColumnWrongPercent{"column-wrong-percent", "Rossz %"};
inline constexpr ErrorKind ColumnDiscrimination{"column-discrimination", "Jók-gyengék"};
inline constexpr ErrorKind ColumnMark{"column-mark", "Jel"};
inline constexpr ErrorKind ColumnBest{"column-best", "Legjobb"};
inline constexpr ErrorKind ColumnLast{"column-last", "Utolsó"};
inline constexpr ErrorKind ColumnTests{"column-tests", "Tesztek"};
inline constexpr ErrorKind ColumnLastGrades{"column-last-grades", "Jegyek (utolsó)"};
// The class view's average row: %1 its pupils; the number of each grade, 5 down to 1.
inline constexpr ErrorKind ClassAverage{"class-average", "Átlag (%1 tanuló)"};
inline constexpr ErrorKind GradeCounts{"grade-counts", "5: %1, 4: %2, 3: %3, 2: %4, 1: %5"};
// What each view's columns mean, under it.
inline constexpr ErrorKind ClassViewNote{
    "class-view-note",
    "Legjobb és utolsó: a tanuló legjobb és legutóbbi jegye ebből a tesztből; az átlag sora ezek "
    "átlaga és az utolsó jegyek száma. A név nélküli, korábbi eredmények itt nem szerepelnek."};
inline constexpr ErrorKind QuestionViewNote{
    "question-view-note",
    "Jók-gyengék: a kérdésre jól válaszolók aránya a legjobb harmadban mínusz a leggyengébb "
    "harmadban (a kérdést feltevő tesztek százaléka szerint). Jel (!): a jobb tanulók gyakrabban "
    "hibázták el, mint a gyengébbek; érdemes újra átnézni a kérdést."};
inline constexpr ErrorKind AttemptsNote{
    "attempts-note",
    "Kísérlet: ugyanaz a tanuló (név és osztály) ugyanazt a tesztet (program és téma) többször "
    "írta; a sorszám az időrend. Név nélküli, korábbi eredményeknél: ugyanazon a gépen, "
    "ugyanazzal a felhasználóval, ugyanazon a napon."};

} // namespace kviz::msg
