// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

// The wording of the editor's errors: saving a bank, taking a picture or a CSV into it, the
// results window.
namespace kviz::msg {

// --- The editor's words ---

// What undo and redo name each edit by ("Visszavonás: 3. kérdés törlése"); %1 a question's
// number or a count, %2 a picture's file; %1 a file the questions come from.
inline constexpr ErrorKind UndoSortByTopic{"undo-sort-by-topic",
                                           "Kérdések rendezése témák szerint"};
inline constexpr ErrorKind UndoNewQuestion{"undo-new-question", "Új kérdés"};
inline constexpr ErrorKind UndoCopyQuestion{"undo-copy-question", "%1. kérdés másolása"};
inline constexpr ErrorKind UndoPicture{"undo-picture", "%1. kérdés: kép (%2)"};
inline constexpr ErrorKind UndoAddFromFile{"undo-add-from-file",
                                           "Kérdések hozzáadása a(z) „%1” fájlból"};
inline constexpr ErrorKind UndoReplaceFromFile{"undo-replace-from-file",
                                               "Kérdések cseréje a(z) „%1” fájl kérdéseire"};
inline constexpr ErrorKind UndoPasteQuestions{"undo-paste-questions", "%1 kérdés beillesztése"};
// What became of pasted questions: the punctuation made plain, one note for each kind.
inline constexpr ErrorKind PastedPunctuationMadePlain{
    "pasted-punctuation-made-plain",
    "A beillesztett kérdések írásjelei közül, amelyek ennek a banknak a kódlapjában nincsenek "
    "meg, a sima formájuk került be: %1"};
// %1: the program, which shows no pictures.
inline constexpr ErrorKind PastedPicturesLeftOut{
    "pasted-pictures-left-out",
    "A(z) %1 program nem mutat képet: a beillesztett kérdések képe és annak leírása kimaradt."};
inline constexpr ErrorKind UndoUpdateFromFile{"undo-update-from-file",
                                              "Kérdések frissítése a(z) „%1” fájlból"};
inline constexpr ErrorKind UndoChangedFromFile{"undo-changed-from-file",
                                               "%1. kérdés a táblázat szerint"};
inline constexpr ErrorKind UndoDeleteQuestion{"undo-delete-question", "%1. kérdés törlése"};
inline constexpr ErrorKind UndoDeleteQuestions{"undo-delete-questions", "%1 kérdés törlése"};
inline constexpr ErrorKind UndoMoveQuestion{"undo-move-question", "%1. kérdés áthelyezése"};

// A question's kind and topic as the list and the panel name them; %1 the value.
inline constexpr ErrorKind ValueNotGiven{"value-not-given", "nincs megadva"};
inline constexpr ErrorKind KindTyped{"kind-typed", "beírandó válasz"};
// %1: how many letters, %2: the last of them.
inline constexpr ErrorKind KindLetters{"kind-letters", "%1 válaszlehetőség (A–%2)"};
inline constexpr ErrorKind KindUnknown{"kind-unknown", "ismeretlen (%1)"};
inline constexpr ErrorKind TopicUnknown{"topic-unknown", "%1 (nincs ilyen témakör)"};
// Where a finding is: %1 the question's number.
inline constexpr ErrorKind FindingInQuestion{"finding-in-question", "%1. kérdés"};

// The question list: its columns, a picture's mark, and the problems a question has in words (a
// screen reader reads the column as the teacher sees it).
inline constexpr ErrorKind ListNumber{"list-number", "Sorszám"};
inline constexpr ErrorKind ListTopic{"list-topic", "Témakör"};
inline constexpr ErrorKind ListKind{"list-kind", "Fajta"};
inline constexpr ErrorKind ListAnswer{"list-answer", "A helyes válasz"};
inline constexpr ErrorKind ListText{"list-text", "Kérdés szövege"};
inline constexpr ErrorKind ListPicture{"list-picture", "Kép"};
inline constexpr ErrorKind ListProblems{"list-problems", "Hibák"};
inline constexpr ErrorKind ListHasPicture{"list-has-picture", "kép"};
inline constexpr ErrorKind CountErrors{"count-errors", "%1 hiba"};
inline constexpr ErrorKind CountWarnings{"count-warnings", "%1 figyelmeztetés"};

// The code pages a bank can be saved in: their names in the choice, what each holds, and how a
// finding describes them.
inline constexpr ErrorKind CodePage852Name{"code-page-852-name", "DOS-os (852)"};
inline constexpr ErrorKind CodePage852About{
    "code-page-852-about",
    "A régi, DOS-os kérdéstáblák kódlapja; a mintabankok is ebben vannak. Minden magyar betű (ő, "
    "ű is) elfér benne, de a Wordből másolt „ ” – … jelek nem: ezek helyére a szerkesztő a sima "
    "\" - ... jeleket teszi."};
inline constexpr ErrorKind CodePage1250Name{"code-page-1250-name", "Windowsos (1250)"};
inline constexpr ErrorKind CodePage1250About{
    "code-page-1250-about",
    "A Windows közép-európai kódlapja: a magyar betűk mellett a Word „ ” – … jelei is elférnek "
    "benne, így a szöveg úgy marad, ahogy beillesztette."};
inline constexpr ErrorKind CodePage852Described{"code-page-852-described", "közép-európai DOS"};
inline constexpr ErrorKind CodePage1250Described{"code-page-1250-described",
                                                 "közép-európai Windows"};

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

// The table's path.
inline constexpr ErrorKind SaveBankChangedOnDisk{
    "save-bank-changed-on-disk",
    "A(z) „%1” nem menthető: mióta megnyitotta, valaki más is mentette (például egy másik gépen "
    "egy másik tanár). Ha most mentené, az ő munkája elveszne. Mentse a saját változatát más "
    "néven, vagy töltse be újra a bankot (ekkor a saját, még nem mentett változásai elvesznek)."};
inline constexpr ErrorKind SaveReadOnlyBank{
    "save-read-only-bank",
    "A(z) „%1” csak olvasásra van megnyitva, mert egy másik szerkesztőben is nyitva volt: a "
    "változásait más néven mentheti el."};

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
