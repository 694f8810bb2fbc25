// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

// The wording of the table engine's errors: the alias file, finding the table, the table's files,
// its pictures and the values the quiz reads. A throw site names one of these and its values.
namespace kviz::msg {

// --- The alias file ---

inline constexpr ErrorKind AliasFileUnreadable{"alias-file-unreadable",
                                               "A(z) „%1” aliasfájl nem olvasható: %2."};
inline constexpr ErrorKind AliasFileFaulty{
    "alias-file-faulty", "A(z) „%1” aliasfájl hibás: %2. Javítsa ki, vagy törölje a fájlt."};
inline constexpr ErrorKind AliasNotSet{
    "alias-not-set",
    "A(z) „%1” adatbázis-alias nincs beállítva: nincs aliasfájl (keresett helyek: %2)."};
inline constexpr ErrorKind AliasNotDefined{
    "alias-not-defined",
    "A(z) „%1” aliasfájl nem adja meg a(z) „%2” adatbázis-aliast: nincs benne „[%2]” szakasz."};
inline constexpr ErrorKind AliasWithoutPath{
    "alias-without-path", "A(z) „%1” aliasfájl „[%2]” szakaszából hiányzik a mappa (path = ...)."};
inline constexpr ErrorKind AliasBadCodepage{
    "alias-bad-codepage", "A(z) „%1” aliasfájlban a „[%2]” kódlapja („%3”) nem érvényes szám."};
inline constexpr ErrorKind AliasVariableEmpty{
    "alias-variable-empty",
    "A %1 környezeti változó be van állítva, de üres. Adja meg benne az aliasfájl útvonalát, "
    "vagy törölje a változót."};
inline constexpr ErrorKind AliasFileMissing{
    "alias-file-missing", "A %1 környezeti változó által megadott „%2” aliasfájl nem létezik."};

// What is wrong with a faulty alias file: the second value of AliasFileFaulty.
inline constexpr ErrorKind AliasFileTooLarge{"alias-file-too-large",
                                             "túl nagy ahhoz, hogy aliasfájl legyen"};
inline constexpr ErrorKind AliasFileNotText{
    "alias-file-not-text", "nem UTF-8 vagy bájtsorrend-jellel jelölt UTF-16 szöveg"};
inline constexpr ErrorKind AliasFileHoldsNul{"alias-file-holds-nul",
                                             "nem szövegfájl (nulla bájtot tartalmaz)"};
// A faulty line: its number, its first 60 characters and one of the three below.
inline constexpr ErrorKind AliasFileLine{"alias-file-line", "a(z) %1. sora („%2”) %3"};
inline constexpr ErrorKind AliasBadSectionTitle{"alias-bad-section-title",
                                                "nem szabályos szakaszcím"};
inline constexpr ErrorKind AliasEmptySectionTitle{"alias-empty-section-title", "üres szakaszcím"};
// The section's name and the numbers of the two lines that name it.
inline constexpr ErrorKind AliasSectionRepeated{
    "alias-section-repeated", "a(z) „[%1]” szakasz kétszer szerepel (a(z) %2. és a(z) %3. sorban)"};
inline constexpr ErrorKind AliasBadLine{"alias-bad-line",
                                        "sem szakaszcím, sem „kulcs = érték” alakú sor"};
inline constexpr ErrorKind AliasCodePageUnknown{
    "alias-codepage-unknown",
    "A(z) „%1” aliasfájl „[%2]” szakaszában megadott %3-es kódlapot a rendszer nem ismeri."};

// --- Finding the table in the alias's folder ---

inline constexpr ErrorKind AliasFolderMissing{
    "alias-folder-missing", "A(z) „%1” alias mappája („%2”) nem létezik (beállítva itt: %3)."};
inline constexpr ErrorKind AliasFolderIsFile{
    "alias-folder-is-file",
    "A(z) „%1” alias mappája („%2”) nem mappa, hanem fájl (beállítva itt: %3)."};
// %3: the system's cause in Hungarian words.
inline constexpr ErrorKind AliasFolderUnusable{
    "alias-folder-unusable", "A(z) „%1” alias mappája („%2”) %3 (beállítva itt: %4)."};
inline constexpr ErrorKind FolderUnreadable{"folder-unreadable",
                                            "A(z) „%1” mappa tartalma nem olvasható: %2."};
inline constexpr ErrorKind TablesDifferInCase{
    "tables-differ-in-case",
    "A(z) „%1” mappában több tábla is van, amelyek neve csak a kis- és nagybetűkben különbözik: "
    "„%2”. Törölje vagy nevezze át, amelyik nem kell."};
inline constexpr ErrorKind BlobFilesDifferInCase{
    "blob-files-differ-in-case",
    "A(z) „%1” mappában több memó- és képfájl is van, amelyek neve csak a kis- és nagybetűkben "
    "különbözik: „%2”. Törölje vagy nevezze át, amelyik nem kell."};
inline constexpr ErrorKind TableNotFound{"table-not-found",
                                         "A(z) „%1” kérdéstábla nem található a(z) „%2” mappában."};

// --- The table's files (.DB and .MB) ---

// Opening the files and reading their bytes. %1 is the file.
inline constexpr ErrorKind TableFileNotOpened{
    "table-file-not-opened", "A(z) „%1” táblafájl nem nyitható meg olvasásra: %2."};
inline constexpr ErrorKind BlobFileNotOpened{
    "blob-file-not-opened",
    "A(z) „%1” tábla memó- és képfájlja („%2”) nem nyitható meg olvasásra: %3."};
inline constexpr ErrorKind FileNotRead{"file-not-read", "A(z) „%1” fájl nem olvasható: %2."};
inline constexpr ErrorKind FileShrankWhileRead{
    "file-shrank-while-read", "A(z) „%1” fájl nem olvasható: rövidebb lett olvasás közben."};
inline constexpr ErrorKind TableOutOfMemory{
    "table-out-of-memory",
    "A(z) „%1” kérdéstábla beolvasásához nincs elég memória. Zárjon be más programokat, majd "
    "indítsa újra a programot."};
inline constexpr ErrorKind TableChangedWhileRead{
    "table-changed-while-read",
    "A(z) „%1” kérdéstábla megváltozott, miközben a program beolvasta (valaki éppen másolja vagy "
    "írja). Várjon, amíg a másolás befejeződik, majd indítsa újra a programot."};
inline constexpr ErrorKind TableEncrypted{
    "table-encrypted", "A(z) „%1” tábla jelszóval védett (titkosított), a program nem tudja "
                       "olvasni. Mentse el jelszó nélkül."};
inline constexpr ErrorKind TableCodePageUnknown{
    "table-code-page-unknown", "A(z) „%1” tábla fejléce szerint a szövegei a(z) %2-es kódlapon "
                               "vannak, ezt a kódlapot a rendszer nem ismeri."};
inline constexpr ErrorKind TableFallbackCodePageUnknown{
    "table-fallback-code-page-unknown",
    "A(z) „%1” tábla fejléce nem nevez meg kódlapot, és a helyette beállított %2-es kódlapot a "
    "rendszer nem ismeri."};
inline constexpr ErrorKind TableHasNoSuchValue{
    "table-has-no-such-value", "A(z) „%1” táblának nincs %2. rekordja vagy %3. mezője."};
inline constexpr ErrorKind BlobFileMissing{"blob-file-missing",
                                           "A(z) „%1” tábla memó- és képfájlja („%2”) hiányzik."};

// A .DB that is damaged or no Paradox table. %1 is the file; where a value is named, %2 is its
// record's number and %3 its field.
inline constexpr ErrorKind TableShorterThanHeader{
    "table-shorter-than-header",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a fájl rövidebb egy fejlécnél."};
inline constexpr ErrorKind TableUnknownVersion{
    "table-unknown-version",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: ismeretlen fájlverzió (%2)."};
inline constexpr ErrorKind TableNotDataFile{
    "table-not-data-file",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a fájl nem adattábla (típusa %2)."};
inline constexpr ErrorKind TableImpossibleBlockSize{
    "table-impossible-block-size",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: lehetetlen blokkméret (%2 KiB)."};
inline constexpr ErrorKind TableImpossibleRecordCount{
    "table-impossible-record-count",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: lehetetlen rekordszám."};
inline constexpr ErrorKind TableWithoutFields{
    "table-without-fields", "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a táblának nincs "
                            "mezője."};
inline constexpr ErrorKind TableImpossibleRecordSize{
    "table-impossible-record-size",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: lehetetlen rekordméret (%2 bájt)."};
inline constexpr ErrorKind TableHeaderCut{
    "table-header-cut", "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a fejléc csonka."};
inline constexpr ErrorKind TableFieldInfoCut{
    "table-field-info-cut",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a mezők leírása csonka."};
inline constexpr ErrorKind TableUnknownFieldType{
    "table-unknown-field-type",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. mező típusa ismeretlen (0x%3)."};
inline constexpr ErrorKind TableBadFieldSize{
    "table-bad-field-size",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. mező hossza hibás."};
inline constexpr ErrorKind TableFieldsAndRecordSizeDiffer{
    "table-fields-and-record-size-differ",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a mezők hossza (%2) nem egyezik a "
    "rekordmérettel (%3)."};
inline constexpr ErrorKind TableFieldNamesCut{
    "table-field-names-cut", "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a mezőnevek csonkák."};
inline constexpr ErrorKind TableRecordsDoNotFit{
    "table-records-do-not-fit",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a fejléce szerint %2 rekordja van, de ennyi "
    "nem fér el a fájl %3 bájtjában."};
inline constexpr ErrorKind TableBlockBeyondEnd{
    "table-block-beyond-end",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. adatblokk a fájl végén túl van."};
inline constexpr ErrorKind TableBlockChainLoops{
    "table-block-chain-loops",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a blokklánc körbe fut."};
inline constexpr ErrorKind TableBlockCut{
    "table-block-cut", "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. adatblokk csonka."};
inline constexpr ErrorKind TableBlockHeadBad{
    "table-block-head-bad",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. adatblokk fejléce hibás."};
inline constexpr ErrorKind TableBlockTooManyRecords{
    "table-block-too-many-records",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. adatblokk túl sok rekordot jelez."};
inline constexpr ErrorKind TableMoreRecordsThanDeclared{
    "table-more-records-than-declared",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: több rekordja van, mint a fejlécben megadott "
    "%2."};
inline constexpr ErrorKind TableFewerRecordsThanDeclared{
    "table-fewer-records-than-declared",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: %2 rekordja olvasható a fejlécben megadott "
    "%3 helyett."};
inline constexpr ErrorKind TableBlobPointerBad{
    "table-blob-pointer-bad",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. rekord „%3” mezőjének értéke hibás "
    "helyre mutat."};
inline constexpr ErrorKind TableValueNotNumber{
    "table-value-not-number",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. rekord „%3” mezője nem szám."};
inline constexpr ErrorKind TableValueNotKept{
    "table-value-not-kept",
    "A(z) „%1” tábla sérült vagy nem Paradox-tábla: a(z) %2. rekord „%3” mezőjének értéke nem "
    "olvasható."};

// A .MB that does not hold what its .DB points at. %1 is the .MB, %2 the .DB; where a value is
// named, %3 is its record's number and %4 its field.
inline constexpr ErrorKind BlobFileEmpty{
    "blob-file-empty",
    "A(z) „%1” memó- és képfájl üres, pedig a(z) „%2” tábla értékei benne volnának. Másolja "
    "mellé a táblával együtt mentett memó- és képfájlt."};
inline constexpr ErrorKind BlobFileWithoutHeader{
    "blob-file-without-header",
    "A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, vagy sérült: nem kezdődik "
    "memófájl-fejléccel."};
inline constexpr ErrorKind BlobValueBeyondEnd{
    "blob-value-beyond-end",
    "A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, vagy sérült: a(z) %3. rekord "
    "„%4” mezőjének értéke a fájl végén túl van."};
inline constexpr ErrorKind BlobValuesOverlap{
    "blob-values-overlap",
    "A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, vagy sérült: az értékei "
    "többször annyi helyet foglalnának, mint amekkora a fájl."};
inline constexpr ErrorKind BlobNotSingleValue{
    "blob-not-single-value",
    "A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, vagy sérült: a(z) %3. rekord "
    "„%4” mezőjének értéke helyén nem egy önálló érték áll."};
inline constexpr ErrorKind BlobLengthDiffers{
    "blob-length-differs",
    "A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, vagy sérült: a(z) %3. rekord "
    "„%4” mezőjének értéke más hosszú, mint a táblában."};
inline constexpr ErrorKind BlobOfOtherVersion{
    "blob-of-other-version",
    "A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, vagy sérült: a(z) %3. rekord "
    "„%4” mezőjének értéke más változatból való."};
inline constexpr ErrorKind BlobNotSubAllocated{
    "blob-not-sub-allocated",
    "A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, vagy sérült: a(z) %3. rekord "
    "„%4” mezőjének értéke helyén nincs megosztott értékblokk."};
inline constexpr ErrorKind BlobSlotDiffers{
    "blob-slot-differs",
    "A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, vagy sérült: a(z) %3. rekord "
    "„%4” mezőjének értéke helye vagy hossza nem egyezik a táblával."};

// The question fields the programs declare, checked at open. %1 is the table, %2 the field.
inline constexpr ErrorKind FieldMissing{"field-missing", "A(z) „%1” táblában nincs „%2” mező."};
// %3: the name the table has instead; %4: the code page it was read with.
inline constexpr ErrorKind FieldNamesGarbled{
    "field-names-garbled",
    "A(z) „%1” táblában nincs „%2” mező, csak „%3”: a mezőneveket a(z) %4-es kódlappal olvasva "
    "más betűk jönnek ki, a tábla kódlapja tehát nem az, amellyel a neveit írták."};
inline constexpr ErrorKind FieldOfOtherType{
    "field-of-other-type", "A(z) „%1” tábla „%2” mezőjének típusa %3, de a program %4 mezőt vár."};
inline constexpr ErrorKind FieldOfOtherSize{
    "field-of-other-size",
    "A(z) „%1” tábla „%2” mezője %3 karakter hosszú, de a program %4 karakterest vár."};

// A field type in words, with its code: "pénzösszeg ($)".
inline constexpr ErrorKind FieldTypeWithCode{"field-type-with-code", "%1 (%2)"};
inline constexpr ErrorKind FieldTypeAlpha{"field-type-alpha", "szöveg"};
inline constexpr ErrorKind FieldTypeDate{"field-type-date", "dátum"};
inline constexpr ErrorKind FieldTypeShort{"field-type-short", "rövid egész szám"};
inline constexpr ErrorKind FieldTypeLong{"field-type-long", "egész szám"};
inline constexpr ErrorKind FieldTypeCurrency{"field-type-currency", "pénzösszeg"};
inline constexpr ErrorKind FieldTypeNumber{"field-type-number", "szám"};
inline constexpr ErrorKind FieldTypeLogical{"field-type-logical", "logikai érték"};
inline constexpr ErrorKind FieldTypeMemo{"field-type-memo", "memó"};
inline constexpr ErrorKind FieldTypeBlob{"field-type-blob", "bináris adat"};
inline constexpr ErrorKind FieldTypeFormattedMemo{"field-type-formatted-memo", "formázott memó"};
inline constexpr ErrorKind FieldTypeOle{"field-type-ole", "OLE-objektum"};
inline constexpr ErrorKind FieldTypeGraphic{"field-type-graphic", "kép"};
inline constexpr ErrorKind FieldTypeTime{"field-type-time", "időpont"};
inline constexpr ErrorKind FieldTypeTimestamp{"field-type-timestamp", "időbélyeg"};
inline constexpr ErrorKind FieldTypeAutoIncrement{"field-type-auto-increment",
                                                  "automatikus sorszám"};
inline constexpr ErrorKind FieldTypeBcd{"field-type-bcd", "BCD-szám"};
inline constexpr ErrorKind FieldTypeBytes{"field-type-bytes", "bájtsor"};

// --- Pictures ---

// The record's number, why its picture cannot be shown and, in the second form, the .MB file.
inline constexpr ErrorKind PictureDamaged{"picture-damaged",
                                          "A(z) %1. rekord képe sérült, nem jeleníthető meg: %2."};
inline constexpr ErrorKind PictureDamagedInFile{
    "picture-damaged-in-file",
    "A(z) „%3” fájlban a(z) %1. rekord képe sérült, nem jeleníthető meg: %2."};

// Why a stored picture cannot be shown, fit to follow "a kép nem jeleníthető meg: ": the BMP is
// checked field by field before it is drawn.
// %1: the length the 8-byte header gives, %2: the bytes after it.
inline constexpr ErrorKind PictureHeaderLength{
    "picture-header-length", "a kép 8 bájtos fejléce szerint %1 bájtos, de %2 bájt áll utána"};
// %1: the format the bytes are in ("PNG").
inline constexpr ErrorKind BmpOtherFormat{"bmp-other-format",
                                          "%1-kép, a program csak BMP-képet tud megjeleníteni"};
inline constexpr ErrorKind BmpNotBmp{"bmp-not-bmp", "nem BMP-kép (nem „BM” jelöléssel kezdődik)"};
inline constexpr ErrorKind BmpTooShort{"bmp-too-short", "csonka BMP-kép: csak %1 bájt"};
inline constexpr ErrorKind BmpShorterThanDeclared{"bmp-shorter-than-declared",
                                                  "csonka BMP-kép: %1 bájt, a fejléce szerint %2"};
inline constexpr ErrorKind BmpUnknownHeader{"bmp-unknown-header",
                                            "ismeretlen BMP-fejléc (%1 bájtos)"};
inline constexpr ErrorKind BmpHeaderCut{"bmp-header-cut",
                                        "csonka BMP-kép: a fejléce sem fér el benne"};
inline constexpr ErrorKind BmpBadSize{"bmp-bad-size", "hibás képméret: %1×%2"};
inline constexpr ErrorKind BmpTooLarge{"bmp-too-large", "a kép túl nagy: %1×%2 képpont"};
inline constexpr ErrorKind BmpBadPlanes{"bmp-bad-planes", "hibás BMP-fejléc: %1 színsík"};
inline constexpr ErrorKind BmpUnsupportedDepth{"bmp-unsupported-depth",
                                               "nem támogatott színmélység: %1 bit"};
inline constexpr ErrorKind BmpUnsupportedCompression{
    "bmp-unsupported-compression", "nem támogatott tömörítés (%1) %2 bites képen"};
inline constexpr ErrorKind BmpCompressedTopDown{
    "bmp-compressed-top-down", "hibás BMP-fejléc: tömörített kép nem lehet fejjel lefelé tárolva"};
inline constexpr ErrorKind BmpMasksMissing{"bmp-masks-missing",
                                           "csonka BMP-kép: a színmaszkok hiányoznak"};
inline constexpr ErrorKind BmpBadMask{"bmp-bad-mask", "hibás BMP-fejléc: a(z) %1. színmaszk hibás"};
inline constexpr ErrorKind BmpPaletteTooLarge{"bmp-palette-too-large",
                                              "hibás BMP-fejléc: %1 színű paletta %2 bites képen"};
inline constexpr ErrorKind BmpPixelsMisplaced{
    "bmp-pixels-misplaced",
    "hibás BMP-fejléc: a képpontok kezdete (%1) a fájlon kívül vagy a fejlécen belül esik"};
inline constexpr ErrorKind BmpPaletteOverlaps{
    "bmp-palette-overlaps", "hibás BMP-fejléc: a színpaletta nem fér el a képpontok előtt"};
inline constexpr ErrorKind BmpPixelsMissing{"bmp-pixels-missing",
                                            "csonka BMP-kép: %1 bájtnyi képpont hiányzik"};
inline constexpr ErrorKind BmpRunOutside{"bmp-run-outside",
                                         "hibás tömörített BMP-kép: a képpontok kilógnak a képből"};
inline constexpr ErrorKind BmpRunsCut{"bmp-runs-cut",
                                      "csonka BMP-kép: a tömörített képpontok vége hiányzik"};

// --- Values the quiz reads ---

inline constexpr ErrorKind TableNotOpened{"table-not-opened", "A kérdéstábla nem nyitható meg."};
inline constexpr ErrorKind NoSuchRecord{"no-such-record", "Nincs %1. rekord a kérdéstáblában."};
// A number no integer can hold, as the messages below show it (%3).
inline constexpr ErrorKind NumberNotANumber{"number-not-a-number", "nem szám"};
inline constexpr ErrorKind NumberInfinite{"number-infinite", "végtelen"};
inline constexpr ErrorKind NumberMinusInfinite{"number-minus-infinite", "mínusz végtelen"};
// %1: how many digits it has before the point.
inline constexpr ErrorKind NumberOfDigits{"number-of-digits", "egy %1 jegyű szám"};
// The record's number, the field's name, the number as shown and, in the second form, the table.
inline constexpr ErrorKind NumberOutOfRange{
    "number-out-of-range", "A(z) %1. rekord „%2” mezőjében %3 áll, ez nem olvasható egész számként "
                           "(−2 147 483 648 és 2 147 483 647 között)."};
inline constexpr ErrorKind NumberOutOfRangeInTable{
    "number-out-of-range-in-table",
    "A(z) „%4” táblában a(z) %1. rekord „%2” mezőjében %3 áll, ez nem olvasható egész számként "
    "(−2 147 483 648 és 2 147 483 647 között)."};

} // namespace kviz::msg
