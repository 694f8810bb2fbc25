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

} // namespace kviz::msg
