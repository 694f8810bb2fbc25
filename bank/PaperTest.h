// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Profile.h"
#include "QuestionFields.h"

#include <QString>

#include <optional>
#include <random>
#include <vector>

namespace kviz::bank {

// Which questions of a bank go on paper: those of one topic or all, and how many of them.
struct PaperTestChoice {
    std::optional<int> topic; // nullopt: every topic
    int questions = 0;        // 0: all of them; fewer than there are: drawn at random
};

// The questions a paper test asks, in the bank's order: the topic's (or all), and when fewer are
// wanted than there are, that many drawn at random without repetition, as a test draws them.
std::vector<QuestionRecord> paperTestQuestions(const std::vector<QuestionRecord>& bank,
                                               const PaperTestChoice& choice, std::mt19937& random);

// Writes a paper test of `questions` for `profile`'s pupils as a PDF (Qt's PDF writer, A4): a
// heading with room for the pupil's name and class, each question numbered with its text, its
// picture and the letters to mark (a letter question) or a line to write the answer on (a typed
// one), and on a page of its own, headed "Megoldókulcs", each question's right answer. Throws
// BankError naming the file when it cannot be written.
void writePaperTest(const QString& pdfPath, const std::vector<QuestionRecord>& questions,
                    const Profile& profile, const PaperTestChoice& choice);

} // namespace kviz::bank
