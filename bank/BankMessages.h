#pragma once

#include "Error.h"

// The wording of the question-bank library's errors: writing a table, CSV files, pictures.
namespace kviz::msg {

// --- Writing a table ---

// How a refusal of the code page names what was being written (its first words).
inline constexpr ErrorKind FieldNameWritten{"field-name-written", "A mezőnév"};
inline constexpr ErrorKind TableNameWritten{"table-name-written", "A tábla neve"};
inline constexpr ErrorKind ValueWritten{"value-written", "A(z) %1. rekord „%2” mezője"};

// %1 is the record's number, %2 the field.
inline constexpr ErrorKind NumberNotFinite{"number-not-finite",
                                           "A(z) %1. rekord „%2” mezője nem véges szám."};
inline constexpr ErrorKind TextTooLongForField{
    "text-too-long-for-field",
    "A(z) %1. rekord „%2” mezője %3 karakter hosszú, de legfeljebb %4 fér el benne."};
inline constexpr ErrorKind ValueTooLargeForBlobFile{
    "value-too-large-for-blob-file",
    "A(z) %1. rekord „%2” mezője túl nagy: a tábla memófájlja nem férne el."};
inline constexpr ErrorKind BlobFileTooLarge{
    "blob-file-too-large",
    "A tábla memófájlja túl nagy lenne: a(z) %1. rekord „%2” mezője már nem férne el benne."};
inline constexpr ErrorKind TooManyQuestions{"too-many-questions",
                                            "Túl sok kérdés egy táblához: %1."};
inline constexpr ErrorKind CaseTwinNotRemoved{
    "case-twin-not-removed",
    "Az új tábla elkészült, de a régi, csak kis- és nagybetűkben eltérő „%1” nem törölhető: %2."};

// --- CSV files ---

// The CSV file and the system's cause.
inline constexpr ErrorKind CsvNotOpened{"csv-not-opened",
                                        "A(z) „%1” CSV-fájl nem nyitható meg: %2."};
inline constexpr ErrorKind CsvUnreadable{"csv-unreadable", "A(z) „%1” CSV-fájl nem olvasható: %2."};
// The CSV file, where in it the picture is named, the picture file, why it gives no picture.
inline constexpr ErrorKind CsvPictureRefused{"csv-picture-refused",
                                             "A(z) „%1” CSV-fájl %2: „%3”: %4."};
// How many files stand in the way, the first three of them, ", …" when there are more.
inline constexpr ErrorKind CsvNothingWritten{
    "csv-nothing-written", "Nem írtam semmit: %1 fájl már létezik (%2%3). Felülírni a --felulir "
                           "kapcsolóval lehet, vagy válasszon más nevet."};

// --- Pictures ---

// --- A table the tool reads ---

inline constexpr ErrorKind BankTableNotFound{"bank-table-not-found",
                                             "A(z) „%1” tábla nem található."};
// A finding about the table as a whole; %1: the code page its texts are read with instead.
inline constexpr ErrorKind HeaderNamesNoCodePage{
    "header-names-no-code-page",
    "a tábla fejléce nem nevez meg kódlapot, ezért a programok a(z) %1-es kódlappal olvassák a "
    "szövegeit; ha a betűk hibásak, mentse el újra a táblát a szerkesztővel"};

// --- Any file the tool writes ---

// The file and why it cannot be written: one of the causes below, or the system's.
inline constexpr ErrorKind FileNotWritable{"file-not-writable", "A(z) „%1” fájl nem írható: %2."};
inline constexpr ErrorKind FolderInFilesPlace{"folder-in-files-place",
                                              "ezen a néven egy mappa áll"};
inline constexpr ErrorKind FileReadOnly{"file-read-only", "a fájl írásvédett"};
inline constexpr ErrorKind FolderMissing{"folder-missing", "a(z) „%1” mappa nem létezik"};
inline constexpr ErrorKind FolderNotWritable{"folder-not-writable",
                                             "a(z) „%1” mappába nincs írási jog"};

} // namespace kviz::msg
