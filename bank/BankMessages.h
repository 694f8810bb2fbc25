// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

// The wording of the question-bank library's errors: writing a table, CSV files, pictures.
namespace kviz::msg {

// --- Writing a table ---

// How a refusal of the code page names what was being written (its first words).
inline constexpr ErrorKind FieldNameWritten{"field-name-written", "A mezőnév"};
inline constexpr ErrorKind TableNameWritten{"table-name-written", "A tábla neve"};
inline constexpr ErrorKind ValueWritten{"value-written", "A(z) %1. kérdés „%2” értéke"};

// %1 is the record's number, %2 the field.
inline constexpr ErrorKind NumberNotFinite{"number-not-finite",
                                           "A(z) %1. kérdés „%2” értéke nem véges szám."};
inline constexpr ErrorKind TextTooLongForField{
    "text-too-long-for-field",
    "A(z) %1. kérdés „%2” értéke %3 karakter hosszú, de legfeljebb %4 fér el benne."};
inline constexpr ErrorKind ValueTooLargeForBlobFile{
    "value-too-large-for-blob-file",
    "A(z) %1. kérdés „%2” értéke túl nagy: a tábla memófájlja nem férne el."};
inline constexpr ErrorKind BlobFileTooLarge{
    "blob-file-too-large",
    "A tábla memófájlja túl nagy lenne: a(z) %1. kérdés „%2” értéke már nem férne el benne."};
inline constexpr ErrorKind TooManyQuestions{"too-many-questions",
                                            "Túl sok kérdés egy táblához: %1."};
inline constexpr ErrorKind CaseTwinNotRemoved{
    "case-twin-not-removed",
    "Az új tábla elkészült, de a régi, csak kis- és nagybetűkben eltérő „%1” nem törölhető: %2."};

// --- The bank check ---

// What the check finds in a question, after "3. kérdés, „Témakör”: ".
inline constexpr ErrorKind CheckEmptyValue{"check-empty-value", "üres"};
// %1: the value as shown, %2: what the program reads of it.
inline constexpr ErrorKind CheckNotAnInteger{"check-not-an-integer",
                                             "a(z) %1 érték nem olvasható egész számként."};
inline constexpr ErrorKind CheckFraction{
    "check-fraction", "a(z) %1 nem egész szám (a program kerekítve ezt olvassa: %2)."};
inline constexpr ErrorKind CheckNoSuchKind{
    "check-no-such-kind", "az értéke %1, pedig csak 4, 5, 6 (betűs kérdés ennyi lehetőséggel) vagy "
                          "10 (beírandó válaszú kérdés) lehet."};
// %1: the topic, %2: the program, %3: its last topic.
inline constexpr ErrorKind CheckTopicWithoutButton{
    "check-topic-without-button", "a(z) %1 témakör nincs a(z) %2 program gombjai között (1–%3); "
                                  "ezt a kérdést a program sosem kérdezi."};
inline constexpr ErrorKind CheckEmptyQuestion{"check-empty-question", "üres a kérdés szövege."};
// %1: the lines the text takes, %2: the program, %3: the lines its view shows.
inline constexpr ErrorKind CheckQuestionTooLong{
    "check-question-too-long", "a kérdés szövege %1 sor a(z) %2 program kérdésmezőjében, de csak "
                               "%3 sor látszik belőle: a vége "
                               "(például a lehetőségek) nem olvasható."};
// %1: the letters the question asks for, %2: the program, %3: the missing button's letter, %4:
// the last letter it has.
inline constexpr ErrorKind CheckMoreLettersThanButtons{
    "check-more-letters-than-buttons",
    "%1 lehetőséget ír elő, de a(z) %2 programban nincs %3 gomb: a tanuló csak A–%4 közül "
    "választhat, a kérdés mégis %1 pontot ér."};
// %1: the right option as stored, %2 and %3: the last option, as a number and as a letter.
inline constexpr ErrorKind CheckNoSuchOption{
    "check-no-such-option", "a helyes válasz sorszáma %1, pedig csak 1–%2 (A–%3) lehet."};
inline constexpr ErrorKind CheckEmptyExpectedAnswer{"check-empty-expected-answer",
                                                    "üres a beírandó válaszú kérdés várt válasza."};
// %1: the expected answer, %2: the blank it begins or ends with (BlankSpace, ...).
inline constexpr ErrorKind CheckAnswerBeginsBlank{
    "check-answer-begins-blank",
    "a várt válasz („%1”) kezdődik %2, a program pedig teljes hosszában hasonlítja össze a "
    "beírttal: a tanuló szinte sosem írja be jól. Törölje."};
inline constexpr ErrorKind CheckAnswerEndsBlank{
    "check-answer-ends-blank",
    "a várt válasz („%1”) végződik %2, a program pedig teljes hosszában hasonlítja össze a "
    "beírttal: a tanuló szinte sosem írja be jól. Törölje."};
// A blank as a teacher knows it, fit to follow "kezdődik".
inline constexpr ErrorKind BlankSpace{"blank-space", "szóközzel"};
inline constexpr ErrorKind BlankTab{"blank-tab", "tabulátorral"};
inline constexpr ErrorKind BlankNoBreakSpace{"blank-no-break-space", "nem törő szóközzel"};
inline constexpr ErrorKind BlankLineBreak{"blank-line-break", "sortöréssel"};
// %1: the character's code, in four hexadecimal digits.
inline constexpr ErrorKind BlankOther{"blank-other", "láthatatlan, szóközféle jellel (U+%1)"};
// %1: the typed answer's length, %2: the most the answer box takes.
inline constexpr ErrorKind CheckAnswerTooLong{
    "check-answer-too-long",
    "a várt válasz %1 karakter hosszú, de legfeljebb %2 karaktert lehet beírni."};
// %1: why the picture cannot be shown.
inline constexpr ErrorKind CheckPictureNotShown{"check-picture-not-shown",
                                                "a kép nem jeleníthető meg: %1."};
inline constexpr ErrorKind CheckPictureUndescribed{
    "check-picture-undescribed",
    "a képnek nincs leírása: aki nem látja a képet, annak a képernyőolvasó csak annyit mond, hogy "
    "kép tartozik a kérdéshez. Írja le röviden, mit mutat a kép."};
// %1: the picture's size, %2: the program, %3: its picture view's size.
inline constexpr ErrorKind CheckPictureLargerThanView{
    "check-picture-larger-than-view",
    "a kép (%1 képpont) nagyobb, mint a(z) %2 program képmezője (%3): a széle nem látszik. A "
    "kerdesbank import kicsinyítve tárolja."};
// The bank as a whole. %1: the topic's number, %2: its caption, %3: its questions, %4: a test's.
inline constexpr ErrorKind CheckTopicEmpty{"check-topic-empty",
                                           "a(z) %1. témakörnek („%2”) nincs egy kérdése sem."};
inline constexpr ErrorKind CheckTopicTooSmall{
    "check-topic-too-small",
    "a(z) %1. témakörben („%2”) csak %3 kérdés van, egy teszt %4 kérdést kér."};
inline constexpr ErrorKind CheckFirstTopicNotFirst{
    "check-first-topic-not-first",
    "a tábla első kérdése a(z) %1. témakörből való, pedig az 1. témakörrel kell kezdődnie."};
// %1: the topic, %2: the record its first run starts at.
inline constexpr ErrorKind CheckTopicRunsAgain{
    "check-topic-runs-again",
    "a(z) %1. témakör kérdései itt újra kezdődnek, pedig egy témakör kérdéseinek egymás után kell "
    "állniuk (első sorozatuk a(z) %2. kérdésnél kezdődik)."};
// A question asked twice: %1 the record of its first place.
inline constexpr ErrorKind CheckSameQuestion{
    "check-same-question",
    "ugyanaz a kérdés, mint a(z) %1. kérdés: egy teszt mindkettőt feladhatja. Törölje az "
    "egyiket, vagy írja át."};
// The same in a spreadsheet: %1 the row of the first, %2 the row of this one.
inline constexpr ErrorKind CheckSameQuestionInSheet{
    "check-same-question-in-sheet",
    "a %1. és a %2. sor ugyanaz a kérdés: egy teszt mindkettőt feladhatja. Törölje az egyiket, "
    "vagy írja át."};
// %1: the other table's name.
inline constexpr ErrorKind CheckTableCaseTwin{
    "check-table-case-twin",
    "a mappában van egy másik tábla is, „%1”, amelynek a neve csak kis- és nagybetűkben tér el "
    "ettől. A programok a pontos nevűt nyitják meg, de Windowsra másolva a kettő közül csak az "
    "egyik marad meg; törölje a fölöslegeset (a .MB fájljával együtt)."};
// How a finding is told: its severity, then where it is.
inline constexpr ErrorKind SeverityError{"severity-error", "hiba"};
inline constexpr ErrorKind SeverityWarning{"severity-warning", "figyelmeztetés"};
// %1: the field, %2: the finding; %1: the record's number, %2: the rest.
// The teacher's words: the column's header a spreadsheet shows ("Témakör"), the question's number.
inline constexpr ErrorKind FindingInField{"finding-in-field", "„%1”: %2"};
inline constexpr ErrorKind FindingInRecord{"finding-in-record", "%1. kérdés, %2"};

// --- Pictures a teacher brings ---

// Why a picture file gives no picture, fit to follow its name ("„kep.png”: ").
// %1: the system's cause.
inline constexpr ErrorKind SourcePictureUnreadable{"source-picture-unreadable",
                                                   "nem olvasható: %1"};
inline constexpr ErrorKind SourcePictureEmpty{"source-picture-empty", "a fájl üres"};
inline constexpr ErrorKind SourcePictureNotAPicture{
    "source-picture-not-a-picture", "nem kép, vagy nem PNG, JPEG, GIF vagy BMP formátumú"};
// %1: the format the file has ("TIFF").
inline constexpr ErrorKind SourcePictureFormatRefused{
    "source-picture-format-refused", "%1 formátumú kép, de csak PNG, JPEG, GIF vagy BMP lehet"};
// %1: the format ("PNG").
inline constexpr ErrorKind SourcePictureSizeUnreadable{"source-picture-size-unreadable",
                                                       "sérült %1 kép: a mérete nem olvasható"};
inline constexpr ErrorKind SourcePictureDamaged{"source-picture-damaged",
                                                "sérült vagy csonka %1 kép"};
// %1 × %2: the picture's size, %3: the most millions of pixels taken.
inline constexpr ErrorKind SourcePictureTooLarge{
    "source-picture-too-large",
    "túl nagy kép (%1 × %2 képpont): kicsinyítse le, legfeljebb %3 millió képpontosra"};
// A picture's name that matches several files only without regard to case: %1 the folder, %2
// the names. Said after "7. sor, „Kép” oszlop: ".
inline constexpr ErrorKind PicturesDifferInCase{
    "pictures-differ-in-case",
    "a(z) „%1” mappában több kép is van, amelyek neve csak a kis- és nagybetűkben különbözik: "
    "„%2”. Írja a képet pontosan a fájl nevével, vagy nevezze át, törölje, amelyik nem kell."};

// --- CSV files ---

// The CSV file and the system's cause.
inline constexpr ErrorKind CsvNotOpened{"csv-not-opened",
                                        "A(z) „%1” CSV-fájl nem nyitható meg: %2."};
inline constexpr ErrorKind CsvUnreadable{"csv-unreadable", "A(z) „%1” CSV-fájl nem olvasható: %2."};
// The CSV file, where in it the picture is named, the picture file, why it gives no picture.
inline constexpr ErrorKind CsvPictureRefused{"csv-picture-refused",
                                             "A(z) „%1” CSV-fájl %2: „%3”: %4."};
// The workbook and why it gives no sheet to read.
inline constexpr ErrorKind WorkbookUnreadable{"workbook-unreadable",
                                              "A(z) „%1” munkafüzet nem olvasható: %2"};

// A problem where the spreadsheet shows it: %1 the row, %2 the column's header, %3 the problem.
inline constexpr ErrorKind SheetProblemInRow{"sheet-problem-in-row", "%1. sor: %2"};
inline constexpr ErrorKind SheetProblemInCell{"sheet-problem-in-cell", "%1. sor, „%2” oszlop: %3"};
// A cell as a note lists the places: "7. sor „Kérdés”".
inline constexpr ErrorKind SheetPlace{"sheet-place", "%1. sor „%2”"};
// %1: the CSV file.
inline constexpr ErrorKind SheetReadAsWindows1250{
    "sheet-read-as-windows-1250",
    "A(z) „%1” nem UTF-8 kódolású, ezért Windows-1250 (közép-európai Windows) kódolásúként "
    "olvastam, ahogy a magyar Excel „CSV (pontosvesszővel tagolt)” mentése írja."};
// The sheet an exported workbook holds the questions in.
inline constexpr ErrorKind WorkbookSheetName{"workbook-sheet-name", "Kérdések"};
// A code page as a teacher chooses it; %1 another's number.
inline constexpr ErrorKind CodePageDos{"code-page-dos", "852-es (DOS)"};
inline constexpr ErrorKind CodePageWindows{"code-page-windows", "1250-es (Windows)"};
inline constexpr ErrorKind CodePageOther{"code-page-other", "%1-es"};
// A control character as a cell's problem names it; %1 its code.
inline constexpr ErrorKind ControlNul{"control-nul", "NUL, 0 kódú"};
inline constexpr ErrorKind ControlOther{"control-other", "%1 kódú"};
// How a text that looks like a formula begins, for FormulaLikeText; %1 the sign.
inline constexpr ErrorKind BeginsWithTab{"begins-with-tab", "tabulátorral"};
inline constexpr ErrorKind BeginsWithReturn{"begins-with-return", "kocsivissza-karakterrel"};
inline constexpr ErrorKind BeginsWithSign{"begins-with-sign", "„%1” jellel"};

// Problems of a spreadsheet's rows and cells, after "7. sor, „Kérdés” oszlop: ".
inline constexpr ErrorKind SheetEmpty{"sheet-empty", "A fájl üres: a fejlécsor is hiányzik."};
// %1: the column's header, %2: its letter.
inline constexpr ErrorKind SheetColumnLeftOut{
    "sheet-column-left-out", "A(z) „%1” oszlop (%2) kimarad: a kérdésbank nem tart ilyen adatot."};
inline constexpr ErrorKind SheetDescriptionWithoutPicture{
    "sheet-description-without-picture",
    "A(z) „%1” oszlop (%2) kimarad: „Kép” oszlop nélkül nincs kép, amit leírna."};
// %1: the column's name as the export writes it, %2: the letter of its first place.
inline constexpr ErrorKind SheetColumnTwice{
    "sheet-column-twice", "a(z) „%1” oszlop másodszor is szerepel (először a(z) %2 oszlopban)."};
// %1: the missing columns; %2 the columns of every program, %3 those of the programs with
// pictures, %4 the field names earlier exports wrote (all as the fields' declaration gives them).
inline constexpr ErrorKind SheetColumnsMissing{
    "sheet-columns-missing",
    "a fejlécből hiányzik: %1. Az oszlopok: %2 és (az 5. és 6. osztály programjának) %3; a "
    "korábbi exportok nevei (%4) is jók. A kis- és nagybetű, az ékezet nem számít."};
// The last two of a list: "Kép és Kép leírása".
inline constexpr ErrorKind ListLastTwo{"list-last-two", "%1 és %2"};
inline constexpr ErrorKind SheetUnnamedColumnData{
    "sheet-unnamed-column-data", "adat áll egy oszlopban, amelynek nincs neve a fejlécben („%1”)."};
// %1: the cell, %2: what the column takes (its field's declaration says).
inline constexpr ErrorKind SheetNotANumber{"sheet-not-a-number", "„%1” nem szám: %2."};
// %1: the cell under "Sorszám".
inline constexpr ErrorKind SheetNotARecordNumber{
    "sheet-not-a-record-number",
    "„%1” nem a bank egy kérdésének sorszáma: ez a kérdés újként kerül a bankba."};
// A typed answer as a spreadsheet shows a value it converted, one kind for each value: %1 the
// cell.
inline constexpr ErrorKind SheetAnswerLooksLikeDate{
    "sheet-answer-looks-like-date",
    "„%1” úgy néz ki, mint egy dátum: a táblázatkezelő így írja át például a 3-4 vagy a 3/4 "
    "választ. Ha a válasz nem ez volt, javítsa, és ezután a CSV-fájl helyett használja az .xlsx "
    "munkafüzetet (Fájl → Exportálás táblázatba, .xlsx): abban a válasz szövegként marad."};
inline constexpr ErrorKind SheetAnswerLooksLikeExponent{
    "sheet-answer-looks-like-exponent",
    "„%1” úgy néz ki, mint egy kitevős alakú szám: a táblázatkezelő így írja át például az 1e5 "
    "választ. Ha a válasz nem ez volt, javítsa, és ezután a CSV-fájl helyett használja az .xlsx "
    "munkafüzetet (Fájl → Exportálás táblázatba, .xlsx): abban a válasz szövegként marad."};
inline constexpr ErrorKind SheetAnswerLooksLikePercent{
    "sheet-answer-looks-like-percent",
    "„%1” úgy néz ki, mint egy tizedesjegyekkel írt százalék: a táblázatkezelő így írja át "
    "például az 50% választ. Ha a válasz nem ez volt, javítsa, és ezután a CSV-fájl helyett "
    "használja az .xlsx munkafüzetet (Fájl → Exportálás táblázatba, .xlsx): abban a válasz "
    "szövegként marad."};
// %1: the cell, %2: the bank's answer with its leading zeros, %3: the bank's record number.
inline constexpr ErrorKind SheetAnswerLostLeadingZero{
    "sheet-answer-lost-leading-zero",
    "„%1” a bank %3. kérdésében „%2”: a táblázatkezelő a szám elejéről elhagyja a nullákat. "
    "Ha a válasz „%2”, javítsa, és ezután a CSV-fájl helyett használja az .xlsx munkafüzetet "
    "(Fájl → Exportálás táblázatba, .xlsx): abban a válasz szövegként marad."};
// %1: the number to write with its suffix ("2-t"), %2: the letter with its article ("a B").
// Option n's number as the message asks for it (n from 1 to 6).
inline constexpr ErrorKind OptionNumberToWrite[] = {
    {"option-number-1", "1-et"}, {"option-number-2", "2-t"},  {"option-number-3", "3-at"},
    {"option-number-4", "4-et"}, {"option-number-5", "5-öt"}, {"option-number-6", "6-ot"}};
inline constexpr ErrorKind SheetLetterForNumber{
    "sheet-letter-for-number",
    "a helyes válasz betűje: írjon %1 %2 helyett (vagy nevezze az oszlopot „Helyes válasz”-nak, "
    "ott a betű is jó)."};
inline constexpr ErrorKind SheetNotARightAnswer{
    "sheet-not-a-right-answer",
    "„%1” nem a helyes válasz: ide a betűje (A–F) vagy a száma (1 = A, 2 = B, … 6 = F) kerül."};
inline constexpr ErrorKind SheetNotARightNumber{
    "sheet-not-a-right-number", "„%1” nem a helyes válasz száma: ide 1 = A, 2 = B, … 6 = F kerül."};
// %1: the text's length, %2: how many characters too many, %3: the most that fits.
inline constexpr ErrorKind SheetTextTooLong{
    "sheet-text-too-long",
    "%1 karakter hosszú, %2 karakterrel több, mint amennyi elfér (legfeljebb %3)."};
// %1: the control character named ("NUL, 0 kódú").
inline constexpr ErrorKind SheetControlCharacter{
    "sheet-control-character",
    "a szövegben vezérlőkarakter áll (%1): a programok nem tudják megjeleníteni. Törölje."};
inline constexpr ErrorKind SheetInvalidByte{
    "sheet-invalid-byte",
    "olyan bájt áll benne, amely nem UTF-8 (a fájl többi része az): a helyén „�” jelenne "
    "meg. Írja be újra ezt a szöveget, és mentse a fájlt UTF-8-ként."};
// %1: the characters ("„€”, „☺”"), %2: the code page ("852-es (DOS)").
inline constexpr ErrorKind SheetUnstorable{
    "sheet-unstorable", "a tábla %2 kódlapja nem tudja leírni: %1. Cserélje le, vagy törölje."};
// A note: %1: the other code page that holds every character named.
inline constexpr ErrorKind SheetOtherCodePageHoldsAll{
    "sheet-other-code-page-holds-all",
    "Az itt nem leírható karaktereket a(z) %1 kódlap mind le tudja írni; a programok az ilyen "
    "táblát is olvassák."};
// Notes of typographic punctuation made plain: %1 the character named, %2 its plain form,
// %3 the places ("2. sor „Kérdés”, 5. sor „Beírandó válasz”").
inline constexpr ErrorKind SheetPunctuationReplaced{
    "sheet-punctuation-replaced", "%1 helyett „%2” áll (a tábla kódlapjában nincs ilyen): %3."};
inline constexpr ErrorKind SheetPunctuationToSpace{"sheet-punctuation-to-space",
                                                   "%1 helyett szóköz áll: %3."};
inline constexpr ErrorKind SheetPunctuationLeftOut{"sheet-punctuation-left-out",
                                                   "%1 kimaradt: %3."};
inline constexpr ErrorKind SheetPictureOutside{
    "sheet-picture-outside",
    "„%1”: csak a fájl mappájában (vagy alatta) lévő képfájlt nevezhet meg."};
// %1: the picture's name in the cell, %2: where its real path leads.
inline constexpr ErrorKind SheetPictureLinkOutside{
    "sheet-picture-link-outside",
    "„%1” a fájl mappáján kívüli fájlra mutat („%2”): csak a mappában (vagy alatta) lévő képfájlt "
    "nevezhet meg."};
inline constexpr ErrorKind SheetPictureNotFound{
    "sheet-picture-not-found", "a(z) „%1” képfájl nem található a(z) „%2” mappában."};
inline constexpr ErrorKind SheetPictureProblem{"sheet-picture-problem", "„%1”: %2."};
// A text a spreadsheet would take for a formula: %1 how it begins ("„=” jellel", "tabulátorral").
inline constexpr ErrorKind FormulaLikeText{
    "formula-like-text",
    "%1 kezdődik: egy táblázatkezelő képletnek veheti, ha kézzel másolják be. Az "
    "export ezt kivédi (a CSV-ben egy aposztróf kerül elé, amelyet az import elhagy)."};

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

// --- A paper test ---

// %1: the program, %2: its grade, %3: the topic's title.
inline constexpr ErrorKind PaperTestTitle{"paper-test-title", "%1 (%2. osztály): dolgozat"};
inline constexpr ErrorKind PaperTestTitleOfTopic{"paper-test-title-of-topic",
                                                 "%1 (%2. osztály): dolgozat – %3"};
inline constexpr ErrorKind PaperTestNameLine{
    "paper-test-name-line", "Név: ________________________   Osztály: ______   Dátum: ___________"};
inline constexpr ErrorKind PaperTestMark{"paper-test-mark", "Jelölje be a helyes választ:"};
inline constexpr ErrorKind PaperTestAnswer{"paper-test-answer", "Válasz:"};
inline constexpr ErrorKind PaperTestKey{"paper-test-key", "Megoldókulcs"};

} // namespace kviz::msg
