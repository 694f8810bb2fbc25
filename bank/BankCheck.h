// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Profile.h"
#include "QuestionSource.h"

#include <QString>

#include <vector>

namespace kviz::bank {

// "hiba": the program will misbehave (a question that cannot be answered right, a test that
// cannot be finished); "figyelmeztetés": worth a look, the program copes.
enum class Severity { Error, Warning };

// One problem found in a question table. `record` counts from 1; 0 when the finding is about the
// table as a whole (a topic without questions, say). `field` is the field's name ("Feladat").
struct Finding {
    int record = 0;
    QString field;
    QString message;
    Severity severity = Severity::Error;
    // A question found twice: the record of its first place (the finding is on the second), so
    // a spreadsheet's check can name both rows.
    int sameAs = 0;

    bool operator==(const Finding&) const = default;
};

// What makes two questions the same to a pupil, their pictures aside (those are compared apart,
// being large): the kind, the text (line ends as the teacher sees them), the right letter (a
// typed question has none), the typed answer, the topic and the picture's description.
QString questionContent(const QuestionRecord& question);
// The same, as a hash and as a comparison, for finding twins among many questions quickly.
std::size_t contentHash(const QuestionRecord& question);
bool sameContent(const QuestionRecord& a, const QuestionRecord& b);

// What is wrong with an expected typed answer longer than the answer box takes, in the words of
// a finding; "" when it fits. The CSV reading reports it too, in the same words.
QString typedAnswerTooLong(const QString& expected);

// "hiba" or "figyelmeztetés".
QString severityName(Severity severity);
// "3. kérdés, „Helyes válasz”: ..." or, for the table as a whole, "„Témakör”: ...".
QString describe(const Finding& finding);
// How many of `findings` are errors; the rest are warnings.
int errorCount(const std::vector<Finding>& findings);

// What one topic of a bank holds, for the summary a teacher reads after a check.
struct TopicSummary {
    int topic = 0;
    QString caption; // the topic button's caption
    int questions = 0;
    int letter = 0;
    int typed = 0;
    int pictures = 0;
    int testLength = 0; // questions a test asks
    bool enoughForTest() const { return questions >= testLength; }
};

struct BankReport {
    std::vector<Finding> findings;    // in record order, the table-wide ones last
    std::vector<TopicSummary> topics; // the program's topics in number order
    int errors() const;
    int warnings() const;
};

// What the program `profile` relies on in one question (row from 0) and does not check itself,
// plus what a teacher would want to hear about: a letter or typed question that cannot be
// answered right, an empty text or one longer than the question view shows, a picture the
// window cannot show (whole). For the editor, which marks a row on every change.
std::vector<Finding> checkQuestion(const QuestionSource& table, int row, const Profile& profile);
// The same for each of `rows`, in their order, with one checker for all of them.
std::vector<std::vector<Finding>> checkQuestionRows(const QuestionSource& table,
                                                    const std::vector<int>& rows,
                                                    const Profile& profile);

// Every question's findings, then those of the table as a whole: topics missing or too short
// for a test, grade 7's topic runs; and the summary of each topic.
BankReport checkBank(const QuestionSource& table, const Profile& profile);
std::vector<Finding> checkQuestions(const QuestionSource& table, const Profile& profile);
// Only what concerns the bank as a whole (questions found twice, topics missing or too short,
// grade 7's topic runs): the rest is checkQuestion()'s, question by question, so an editor that
// keeps those for the questions that did not change checks a keystroke quickly.
// `hashes`, when given, holds each question's contentHash(), kept from an earlier check.
std::vector<Finding> checkBankAsAWhole(const QuestionSource& table, const Profile& profile,
                                       const std::vector<std::size_t>* hashes = nullptr);

// Findings about the table's folder: another table there whose name differs from `dbPath`'s only
// in case (the programs take the exact name; a copy to Windows keeps only one of them).
std::vector<Finding> checkTableFolder(const QString& dbPath);

} // namespace kviz::bank
