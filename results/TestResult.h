// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kviz {

// How a test came to its grade: after its last question, because the pupil asked for the grade
// early, or at grade 7's time limit.
enum class TestEnd { LastQuestion, EarlyGrade, TimeLimit };

// The words a results file uses for each way a test ends, and back (nullopt for other text).
QString testEndText(TestEnd end);
std::optional<TestEnd> testEndFromText(QStringView text);

// One question of a test as the pupil met it.
struct AskedQuestion {
    int record = 0;      // its record number in the question table, counted from 1
    QString text;        // the first line of its text
    QString rightAnswer; // the letter ("B"), or the expected typed answer
    QString answer;      // the pupil's letter or typed text; empty when not answered
    bool right = false;
    int points = 0; // earned
    int worth = 0;  // what it adds to the most points

    bool operator==(const AskedQuestion&) const = default;
};

// One finished test, as the teacher reads it. The quiz fills in what it knows; the sink stamps
// the time, the machine and the login when it stores the record.
struct TestResult {
    QDateTime when; // local time, with its offset from UTC
    QString machine;
    QString login;
    QString name;  // what the pupil typed; empty in the results of earlier versions
    QString group; // the pupil's class ("6.b")
    QString program;
    int topic = 0;
    QString topicTitle;
    int questions = 0; // test questions shown
    int points = 0;
    int maxPoints = 0; // as graded, after the early-stop adjustment
    int percent = 0;
    QString grade;                  // "1" .. "5"
    std::optional<int> secondsUsed; // grade 7: the clock when the grade was shown
    TestEnd end = TestEnd::LastQuestion;
    std::vector<AskedQuestion> asked; // in the order asked; empty in earlier versions' results
};

} // namespace kviz
