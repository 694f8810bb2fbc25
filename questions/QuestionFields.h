// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The question's fields, each declared once: the record's member that holds it, its type and
// size in a Paradox table, whether a table may lack it, its column in a spreadsheet, and the
// words a teacher reads of it. The table's reader and writer, the spreadsheet files, the editor
// and the question-bank tool's help all take their fields from this one list, so a field added
// here is read, written, imported, exported and explained with nothing else to keep in step.
//
// The list is also the catalogue of the fields' words: their names in the table, the
// spreadsheet's headers, the editor's terms and the lines of `kerdesbank help`.

#include "paradox/ParadoxLayout.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

namespace kviz {

// The fields of a question table, in the order the programs declare them.
enum class QuestionField { Valasz, Memo, Feladat, Szoveg, Tema, Kep, KepLeiras };

// One question as plain values; a null number is nullopt. The member of an optional field has an
// initializer of its own, so that a list of the values before it still makes a record.
struct QuestionRecord {
    std::optional<double> valasz;
    QString memo;
    std::optional<double> feladat;
    QString szoveg;
    std::optional<double> tema;
    QByteArray kep;
    QString kepLeiras = {};

    bool operator==(const QuestionRecord&) const = default;
};

// How a spreadsheet holds a field's value.
enum class SheetValue {
    Number,      // a number
    RightAnswer, // the right option: its letter (or number) under the header, its number only
                 // under the field's own name, as earlier exports wrote it
    Text,        // a text, exactly as it stands
    Words,       // a text whose spaces at either end mean nothing, and are dropped
    PictureFile, // the name of a picture file in the spreadsheet's folder
};

struct DeclaredField {
    QuestionField field;
    const char* name; // UTF-8, as it stands in the table
    paradox::FieldType type;
    // The size the declaration gives: for a memo the part of the text held in the record itself
    // (the rest is in the .MB), for a string its characters; 0 where the type has a size of its
    // own (numbers, the picture).
    int size = 0;
    // The record's member that holds the value: a number's, a text's or a picture's, as the type
    // says (a number for Number, a text for Alpha and Memo, a picture for Graphic).
    std::optional<double> QuestionRecord::*number = nullptr;
    QString QuestionRecord::*text = nullptr;
    QByteArray QuestionRecord::*picture = nullptr;
    // Only the tables of a program that shows pictures have it.
    bool pictureOnly = false;
    // A table may lack it, and then reads as if every record had it empty; the writer gives a
    // table the field only when a record has a value for it, and a spreadsheet needs no column.
    bool optional = false;
    // Its column in a spreadsheet: the place from the left (from 0), the header a teacher reads,
    // how the cells hold the value, and the width a workbook gives it (in characters).
    int column = 0;
    const char* header = "";
    SheetValue sheetValue = SheetValue::Text;
    double columnWidth = 16;
    // What the editor calls it ("témakör"), and for a number what the column takes, said when a
    // cell holds none ("„x” nem szám: ide a témakör száma kerül.").
    const char* term = "";
    const char* numberWanted = "";
    // What `kerdesbank help` tells of the column, lines broken with '\n'; %1 is the field's size,
    // %2 the topics of each program ("Olvenar és kompetencia 1–4, Kestrane 1–8"), %3 the programs
    // with fewer letter buttons than six, %4 the programs that show pictures.
    const char* help = "";
};

// "Szoveg": the expected answer of a typed question, a string of this many characters.
inline constexpr int kSzovegSize = 25;
// "Memo": the part of the question's text held in the record.
inline constexpr int kMemoInRecord = 100;
// "KepLeiras": the part of the picture's description held in the record.
inline constexpr int kKepLeirasInRecord = 40;

inline constexpr DeclaredField kQuestionFields[] = {
    {.field = QuestionField::Valasz,
     .name = "Válasz",
     .type = paradox::FieldType::Number,
     .number = &QuestionRecord::valasz,
     .column = 2,
     .header = "Válaszlehetőségek száma",
     .sheetValue = SheetValue::Number,
     .term = "fajta",
     .numberWanted = "a válaszlehetőségek száma betűs kérdésnél 4, 5 vagy 6, beírandó válasznál 10",
     .help = "4, 5 vagy 6: betűs kérdés ennyi lehetőséggel (A–D, A–E, A–F;\n"
             "%3);\n"
             "10: beírandó válasz"},
    {.field = QuestionField::Memo,
     .name = "Memo",
     .type = paradox::FieldType::Memo,
     .size = kMemoInRecord,
     .text = &QuestionRecord::memo,
     .column = 1,
     .header = "Kérdés",
     .sheetValue = SheetValue::Text,
     .columnWidth = 60,
     .term = "kérdés szövege",
     .help = "a kérdés szövege, több sorban is; férjen ki a program\n"
             "kérdésmezőjébe"},
    {.field = QuestionField::Feladat,
     .name = "Feladat",
     .type = paradox::FieldType::Number,
     .number = &QuestionRecord::feladat,
     .column = 3,
     .header = "Helyes válasz",
     .sheetValue = SheetValue::RightAnswer,
     .term = "a helyes válasz",
     .help = "betűs kérdésnél a helyes válasz betűje (A–F) vagy száma\n"
             "(1 = A, 2 = B, … 6 = F)"},
    {.field = QuestionField::Szoveg,
     .name = "Szoveg",
     .type = paradox::FieldType::Alpha,
     .size = kSzovegSize,
     .text = &QuestionRecord::szoveg,
     .column = 4,
     .header = "Beírandó válasz",
     .sheetValue = SheetValue::Text,
     .term = "beírandó válasz",
     .help = "amit a tanulónak be kell írnia: legfeljebb %1 karakter, az\n"
             "elején és a végén szóköz nélkül (a program teljes hosszában\n"
             "hasonlít)"},
    {.field = QuestionField::Tema,
     .name = "Tema",
     .type = paradox::FieldType::Number,
     .number = &QuestionRecord::tema,
     .column = 0,
     .header = "Témakör",
     .sheetValue = SheetValue::Number,
     .term = "témakör",
     .numberWanted = "ide a témakör száma kerül",
     .help = "a témakör száma: %2"},
    {.field = QuestionField::Kep,
     .name = "Kép",
     .type = paradox::FieldType::Graphic,
     .picture = &QuestionRecord::kep,
     .pictureOnly = true,
     .column = 5,
     .header = "Kép",
     .sheetValue = SheetValue::PictureFile,
     .term = "kép",
     .help = "(%4) a kép fájlneve a táblázat mappájában:\n"
             "PNG, JPEG, GIF vagy BMP; a kis- és nagybetű nem számít. A\n"
             "program képmezőjéhez kicsinyítve, BMP-ként kerül a táblába."},
    // The picture told in words, for a pupil who cannot see it: what a screen reader says of
    // the picture. Tables written before it have no such field.
    {.field = QuestionField::KepLeiras,
     .name = "KepLeiras",
     .type = paradox::FieldType::Memo,
     .size = kKepLeirasInRecord,
     .text = &QuestionRecord::kepLeiras,
     .pictureOnly = true,
     .optional = true,
     .column = 6,
     .header = "Kép leírása",
     .sheetValue = SheetValue::Words,
     .term = "kép leírása",
     .help = "(a „Kép” mellett) egy-két mondatban, mit mutat a kép: a képet nem\n"
             "látó tanulónak a képernyőolvasó ezt mondja el; üresen is maradhat"},
};

inline constexpr std::size_t kQuestionFieldCount = std::size(kQuestionFields);

// ---- what the list promises ---------------------------------------------------------------------

namespace detail {
constexpr bool declaredSoundly() {
    for (std::size_t i = 0; i < kQuestionFieldCount; ++i) {
        const DeclaredField& f = kQuestionFields[i];
        // In the order of QuestionField, so a field is found by its number.
        if (static_cast<std::size_t>(f.field) != i)
            return false;
        // Exactly the member its type reads into.
        const bool number = f.type == paradox::FieldType::Number;
        const bool text = f.type == paradox::FieldType::Alpha || f.type == paradox::FieldType::Memo;
        const bool picture = f.type == paradox::FieldType::Graphic;
        if ((f.number != nullptr) != number || (f.text != nullptr) != text ||
            (f.picture != nullptr) != picture || !(number || text || picture))
            return false;
        // A spreadsheet's value of its kind.
        const bool sheetNumber =
            f.sheetValue == SheetValue::Number || f.sheetValue == SheetValue::RightAnswer;
        const bool sheetText =
            f.sheetValue == SheetValue::Text || f.sheetValue == SheetValue::Words;
        if (sheetNumber != number || sheetText != text ||
            (f.sheetValue == SheetValue::PictureFile) != picture)
            return false;
        // Each column a place of its own.
        for (std::size_t j = 0; j < i; ++j)
            if (kQuestionFields[j].column == f.column)
                return false;
    }
    return true;
}
} // namespace detail
static_assert(detail::declaredSoundly(),
              "each question field in QuestionField's order, with the member and the spreadsheet "
              "value of its type, in a column of its own");

// ---- reading the list
// -----------------------------------------------------------------------------

// The fields a program's table has, in order: the picture's only for a program that shows
// pictures, the optional ones only `withOptional`.
std::vector<DeclaredField> declaredQuestionFields(bool withPicture, bool withOptional = false);
const DeclaredField& declaredField(QuestionField field);
// The field of that name in the table ("Válasz", "Kép", ...), exactly; nullptr for none.
const DeclaredField* declaredFieldNamed(const QString& name);
// The field's name as it stands in the table ("Válasz", "Kép", ...).
QString questionFieldName(QuestionField field);
// The spreadsheet's columns from the left: the picture's only `withPicture`.
std::vector<DeclaredField> sheetColumns(bool withPicture);
// The text fields, in order: those a teacher writes.
std::vector<QuestionField> textFields();

// A record's value of a number field (nullopt for a field of another type), of a text field (""
// for another) and of a picture field (empty for another).
std::optional<double> recordNumber(const QuestionRecord& record, QuestionField field);
QString recordText(const QuestionRecord& record, QuestionField field);
QByteArray recordPicture(const QuestionRecord& record, QuestionField field);

} // namespace kviz
