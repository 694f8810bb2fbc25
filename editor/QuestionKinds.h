// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankCheck.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "QuestionRules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kviz::editor {

// What "Válasz" means, the letters each kind offers and the typed answer's limit are the
// question rules' (QuestionRules.h); here is how the editor names and offers them.

// The kinds of question the program offers the teacher, as "Válasz" values in menu order: grade 6
// has no sixth letter, so 6 is left out there.
std::vector<int> kindsOf(const Profile& profile);
// "4 válaszlehetőség (A–D)", …, "beírandó válasz"; an unknown value is named by its number.
QString kindName(std::optional<double> valasz);
// The letters a question of that kind offers in `profile`'s window ("A".."D" for 4, ...); empty
// for a typed answer or an unknown kind.
QStringList lettersOffered(const Profile& profile, std::optional<double> valasz);
// The right answer as the list shows it: the letter, or the typed text.
QString rightAnswerText(const QuestionRecord& record);
// The first line of the question's text.
QString firstLine(const QString& memo);

// The topics the program's topic buttons offer, in number order.
std::vector<int> topicsOf(const Profile& profile);
// What the teacher calls topic n of the program: the title the pupil reads ("Comenius Logo"),
// grade 7's button caption, or the number itself when the program has no such topic.
QString topicName(const Profile& profile, std::optional<double> tema);

// What the teacher calls a field: "kérdés szövege", "beírandó válasz", "témakör", "a helyes
// válasz", "fajta", "kép"; for a name that is no field of the table, the name.
QString fieldTerm(const QString& fieldName);
QString fieldTerm(QuestionField field);
// A finding in the editor's words: "3. kérdés, kérdés szövege: …"; one about the bank as a whole
// as it stands.
QString describeFinding(const bank::Finding& finding);

// A new question of `topic` as the editor adds it: four letters, A right, no text yet.
QuestionRecord newQuestion(int topic);

} // namespace kviz::editor
