// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuestionCsv.h"

#include <QSize>

#include <vector>

namespace kviz::editor {

// What an import of a spreadsheet means for the bank it goes into, question by question: whether
// the bank has that question already (the same content: kind, text, right answer, topic, picture
// and its description), and for a file exported from this bank, which of the bank's questions
// each row was (its "Sorszám"), so a changed question can go back in its place.
struct ImportPlan {
    enum class Fate {
        Known,   // the bank has the same question: an import need not take it
        Changed, // the bank's question `row` as the file has changed it
        New,     // a question the bank does not have
    };
    struct Question {
        Fate fate = Fate::New;
        int row = -1; // Known: the bank's question that is the same; Changed: the one it replaces
    };
    std::vector<Question> questions; // one for each of the file's questions, in its order
    // The file is an export of this bank: its questions are numbered, and most of the numbers
    // name the same question of the bank or a changed one. Only then are questions "Changed".
    bool fromThisBank = false;

    int count(Fate fate) const;
};

// Compares `sheet` with `bank` (the bank's questions, in their order). Pictures count by their
// presence, and for a question exported from this bank also by the picture itself, converted to
// fit `pictureView` as an import would take it.
ImportPlan planImport(const bank::CsvBank& sheet, const std::vector<QuestionRecord>& bank,
                      QSize pictureView);

// The same question for a teacher and a pupil: the same kind, text, right letter (a typed
// question has none), typed answer, topic and description, a picture on both or neither.
bool sameQuestion(const QuestionRecord& a, bool aHasPicture, const QuestionRecord& b,
                  bool bHasPicture);

} // namespace kviz::editor
