#pragma once

#include "Error.h"

// The wording of the results' errors: storing a finished test, reading the results files.
namespace kviz::msg {

// --- Storing a result ---

// What the pupil reads when the result is lost: the cause as a sentence, then ResultByHand.
inline constexpr ErrorKind ResultNotSaved{"result-not-saved",
                                          "A teszt eredményét nem sikerült menteni.\n%1\n%2"};
// Program, topic, grade, percent, points, most points, time.
inline constexpr ErrorKind ResultByHand{
    "result-by-hand", "A tanár jegyezze fel kézzel: %1, %2, jegy: %3 (%4%, %5/%6 pont), %7."};
// The causes, worded to follow a colon; the last value of each is the system's cause.
inline constexpr ErrorKind ResultsFolderUnreachable{
    "results-folder-unreachable", "az eredmények mappája („%1”) nem létezik vagy nem érhető el"};
inline constexpr ErrorKind ResultsFileNotOpened{"results-file-not-opened",
                                                "a(z) „%1” fájl nem nyitható meg írásra: %2"};
inline constexpr ErrorKind ResultsFileNotLocked{"results-file-not-locked",
                                                "a(z) „%1” fájl nem zárolható: %2"};
inline constexpr ErrorKind ResultsFileNotWritten{"results-file-not-written",
                                                 "a(z) „%1” fájlba nem sikerült írni: %2"};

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

// --- Writing the merged results ---

inline constexpr ErrorKind MergedFileNotCreated{"merged-file-not-created",
                                                "A(z) „%1” fájl nem hozható létre: %2."};
inline constexpr ErrorKind MergedFileNotWritten{"merged-file-not-written",
                                                "A(z) „%1” fájl nem írható: %2."};

} // namespace kviz::msg
