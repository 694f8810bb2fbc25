#pragma once

#include "Profile.h"
#include "QuestionSource.h"

#include <QString>

#include <vector>

namespace kviz::bank {

// One problem found in a question table. `record` counts from 1; 0 when the finding is about the
// table as a whole (a topic without questions, say).
struct Finding {
    int record = 0;
    QString field;
    QString message;
};

// "3. rekord, „Feladat” mező: ..." or, for the table as a whole, "„Tema” mező: ...".
QString describe(const Finding& finding);

// Everything the program `profile` relies on in its question table and does not check itself,
// plus what a teacher would want to hear about: letter and typed questions that cannot be
// answered, empty texts, pictures the window cannot show, topics missing or too short for a test,
// grade 7's topic runs. Findings come in record order, the table-wide ones last.
std::vector<Finding> checkQuestions(const QuestionSource& table, const Profile& profile);

} // namespace kviz::bank
