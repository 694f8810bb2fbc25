// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

// The wording of the editor's errors: saving a bank, taking a picture or a CSV into it, the
// results window.
namespace kviz::msg {

// --- Saving a bank ---

// The table's path first in each; the last value is the system's cause where there is one.
inline constexpr ErrorKind SaveFolderMissing{
    "save-folder-missing", "A(z) „%1” nem menthető: a(z) „%2” mappa nem létezik."};
inline constexpr ErrorKind SaveFolderNotWritable{
    "save-folder-not-writable", "A(z) „%1” nem menthető: a(z) „%2” mappába nem lehet írni (%3)."};
inline constexpr ErrorKind SaveOldBackupStays{
    "save-old-backup-stays",
    "A(z) „%1” nem menthető: a régi biztonsági másolat, „%2” nem törölhető: %3."};
inline constexpr ErrorKind SaveNoBackup{
    "save-no-backup",
    "A(z) „%1” nem menthető: az előző változatról nem készíthető biztonsági másolat („%2”): %3."};

// --- Editing a question ---

// The limit, and how many characters the text is over it.
inline constexpr ErrorKind TypedAnswerOverLimit{
    "typed-answer-over-limit",
    "A beírandó válasz legfeljebb %1 karakter lehet, ez %2 karakterrel hosszabb, ezért nem "
    "került be. Rövidítse, és írja vagy illessze be újra."};
// The character, the code page's number and its description, the places ("a 3. és a 17.
// karakter").
inline constexpr ErrorKind CharacterNotInCodePage{
    "character-not-in-code-page",
    "a(z) „%1” karakter nem fér el a tábla %2-es kódlapjában (%3): %4. Mentés előtt cserélje "
    "le vagy törölje."};
// What was made plain, one note for each kind of character.
inline constexpr ErrorKind PunctuationMadePlain{
    "punctuation-made-plain",
    "A beillesztett szöveg írásjelei közül, amelyek a tábla kódlapjában nincsenek meg, a sima "
    "formájuk került be: %1"};
// The bank's name, the problems one a line.
inline constexpr ErrorKind SaveHasUnstorable{
    "save-has-unstorable",
    "A(z) „%1” nem menthető, mert vannak benne karakterek, amelyeket a tábla kódlapja nem tud "
    "tárolni:\n%2\nCserélje le vagy törölje őket (a „Hibák és figyelmeztetések” listájában "
    "mindegyikre rá lehet kattintani), vagy válasszon a „Mentés másként” paranccsal másik "
    "kódlapot."};

// --- Taking a picture or a CSV ---

inline constexpr ErrorKind PictureFileUnreadable{"picture-file-unreadable",
                                                 "A(z) „%1” kép nem olvasható: %2."};
// The picture file and why it gives no picture.
inline constexpr ErrorKind PictureFileRefused{"picture-file-refused", "„%1”: %2"};
// The CSV file and its problems, one a line.
inline constexpr ErrorKind CsvFileFaulty{"csv-file-faulty", "A(z) „%1” táblázat hibás:\n%2"};

// The file chosen and the system's cause.
inline constexpr ErrorKind PictureNotSaved{"picture-not-saved",
                                           "A kép nem menthető ide: „%1”: %2."};

// --- The results window ---

inline constexpr ErrorKind MergedFileInResultsFolder{
    "merged-file-in-results-folder", "Az összesített fájl ne az eredmények mappájába kerüljön."};
// A question chosen in the view by question whose record the bank no longer has: the record,
// the bank's path, how many questions it has.
inline constexpr ErrorKind AskedQuestionMissing{
    "asked-question-missing",
    "A(z) %1. kérdés nincs meg a(z) „%2” bankban (%3 kérdés van benne): azóta törölték?"};
// The record is there but its text begins otherwise than the tests' question: the record, the
// first line the tests asked.
inline constexpr ErrorKind AskedQuestionChanged{
    "asked-question-changed",
    "A(z) %1. kérdés szövege azóta megváltozott; a tesztekben ez volt: „%2”."};

} // namespace kviz::msg
