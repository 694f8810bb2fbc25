// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The question table as the programs declare it, and what its values mean to the quiz. Every
// part of the system that reads, writes, checks or edits questions takes these facts from here:
// - the fields, each declared once (QuestionFields.h);
// - the kinds of question by "Válasz": 4, 5 or 6 letters offered, or 10 for a typed answer;
// - the points a question is worth;
// - the typed answer's length, counted as the pupil types it, and its limit.

#include "QuestionFields.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace kviz {

// ---- the kinds of question, by "Válasz" -------------------------------------------------------

// "Válasz" of a question answered by typing the text of "Szoveg".
inline constexpr int kTypedQuestion = 10;
// "Válasz" of a letter question is the number of letters it offers, from A.
inline constexpr int kFewestLetters = 4;
inline constexpr int kMostLetters = 6;

constexpr bool isLetterQuestion(double valasz) {
    return valasz == 4 || valasz == 5 || valasz == 6;
}
constexpr bool isTypedQuestion(double valasz) {
    return valasz == kTypedQuestion;
}
// Every kind there is, as "Válasz" values: 4, 5, 6, 10.
std::vector<int> questionKinds();
// The letters a question of that kind offers ("A".."D" for 4, ...), before a program with fewer
// buttons cuts them; empty for a typed question or a value that is no kind.
QString lettersOf(int valasz);
// The letter of option n of a letter question ("Feladat" 1 = A, ... 6 = F).
QChar optionLetter(int option);

// What a right typed answer earns: Válasz div 2.
constexpr std::int32_t typedAnswerPoints(std::int32_t valasz) {
    return valasz / 2;
}
// What a question is worth, both to the obtainable maximum and when answered right: a letter
// question Válasz points, a typed one Válasz div 2.
constexpr std::int32_t pointsOf(std::int32_t valasz) {
    return valasz == kTypedQuestion ? typedAnswerPoints(valasz) : valasz;
}

// ---- the typed answer -------------------------------------------------------------------------

// The answer box, and so the expected answer, holds at most this many characters: as many as
// "Szoveg" stores.
inline constexpr int kTypedAnswerMax = kSzovegSize;

// A text's length as the pupil types it: one character per key, so "ő" is one, and so is a
// letter outside the 16-bit range (a surrogate pair). Every character a table's code page can
// store is one here, so for an expected answer this is also its length in the table. Combining
// marks count on their own, as they are typed on their own.
qsizetype typedLength(QStringView text);
// The first `count` characters of `text`, counted as typedLength() counts them.
QString firstTyped(const QString& text, qsizetype count);

} // namespace kviz
