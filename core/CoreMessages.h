// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

// The wording of the errors that belong to no one layer.
namespace kviz::msg {

inline constexpr ErrorKind OutOfMemory{"out-of-memory", "Elfogyott a memória."};
inline constexpr ErrorKind Unexpected{"unexpected", "Váratlan hiba: %1"};

// ---- Files that are not regular files
// ------------------------------------------------------------

// Why a path is refused as a file to read or to replace: words that follow the file's name.
inline constexpr ErrorKind FileIsFifo{"file-is-fifo",
                                      "nem közönséges fájl, hanem csővezeték (FIFO)"};
inline constexpr ErrorKind FileIsSocket{"file-is-socket",
                                        "nem közönséges fájl, hanem hálózati csatlakozó (socket)"};
inline constexpr ErrorKind FileIsDevice{"file-is-device", "nem közönséges fájl, hanem eszköz"};
inline constexpr ErrorKind FileIsNotRegular{"file-is-not-regular", "nem közönséges fájl"};

// ---- Code pages -------------------------------------------------------------------------------

// %1: the code page's number.
inline constexpr ErrorKind UnknownCodePage{"codepage-unknown", "Ismeretlen kódlap: %1."};
// %1: where the text comes from ("A tábla neve"), %2: the first character that has no place in
// the code page, %3: the code page's number.
inline constexpr ErrorKind UnstorableCharacter{
    "codepage-unstorable",
    "%1 olyan karaktert tartalmaz („%2”), amely a CP%3 kódlapban nem írható le. Cserélje le, "
    "vagy válasszon más kódlapot (például --codepage 1250)."};

// ---- Typographic punctuation --------------------------------------------------------------------

// Notes about text made plain. %1: the character and its name ("„–” (nagykötőjel)", or only the
// name of an invisible one), %2: its plain form, %3: in how many places.
inline constexpr ErrorKind PunctuationReplaced{"punctuation-replaced",
                                               "%1 helyett „%2” áll (%3 helyen)."};
inline constexpr ErrorKind PunctuationToSpace{"punctuation-to-space",
                                              "%1 helyett szóköz áll (%2 helyen)."};
inline constexpr ErrorKind PunctuationLeftOut{"punctuation-left-out", "%1 kimaradt (%2 helyen)."};

// ---- CSV files --------------------------------------------------------------------------------

inline constexpr ErrorKind CsvReaderNoMemory{"csv-reader-no-memory",
                                             "A CSV-olvasó nem indítható: nincs elég memória."};
// Why a file's rows could not be read on from a row (after "7. sor: ").
inline constexpr ErrorKind CsvOutOfMemory{"csv-out-of-memory", "elfogyott a memória."};
inline constexpr ErrorKind CsvCellTooBig{"csv-cell-too-big", "egy mező túl nagy."};
inline constexpr ErrorKind CsvBadQuoting{
    "csv-bad-quoting",
    "hibás idézőjelezés (egy idézőjeles mező nincs lezárva, vagy a záró idézőjel után nem "
    "mezőhatár következik); a fájl további sorai ezért nem olvashatók."};
// Why a line that holds one record does not split into its fields.
inline constexpr ErrorKind CsvLineBadQuoting{"csv-line-bad-quoting", "hibás idézőjelezés"};
inline constexpr ErrorKind CsvLineBreakInside{"csv-line-break-inside",
                                              "a sor közepén sortörés van"};

// ---- Excel workbooks ---------------------------------------------------------------------------

// Why a workbook gives no sheet to read (after "A(z) „…” munkafüzet nem olvasható: ").
inline constexpr ErrorKind WorkbookNotZip{
    "workbook-not-zip", "nem Excel-munkafüzet (.xlsx): a tartalma nem olvasható ki."};
// %1: the part inside the workbook ("xl/worksheets/sheet1.xml").
inline constexpr ErrorKind WorkbookPartMissing{"workbook-part-missing",
                                               "hiányzik belőle a(z) „%1” rész."};
inline constexpr ErrorKind WorkbookPartTooLarge{
    "workbook-part-too-large", "a(z) „%1” része túl nagy (több mint %2 megabájt)."};
inline constexpr ErrorKind WorkbookPartUnreadable{"workbook-part-unreadable",
                                                  "a(z) „%1” része sérült, nem olvasható ki."};
// %2: the line of the part where its XML breaks.
inline constexpr ErrorKind WorkbookPartBadXml{"workbook-part-bad-xml",
                                              "a(z) „%1” része hibás (a %2. sorában)."};
inline constexpr ErrorKind WorkbookBadCell{
    "workbook-bad-cell", "a(z) „%1” része egy cellát a lapon kívülre tesz („%2”)."};
// Why a workbook could not be made.
inline constexpr ErrorKind WorkbookTextTooLong{
    "workbook-text-too-long",
    "Egy szöveg hosszabb, mint amennyit egy munkafüzet cellája tart (32 767 karakter)."};
// %1: the library's error code.
inline constexpr ErrorKind WorkbookNotWritten{
    "workbook-not-written", "A munkafüzet nem készíthető el (a munkafüzetet író könyvtár %1. "
                            "hibakódja)."};

} // namespace kviz::msg
