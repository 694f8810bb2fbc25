// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ResultsMerge.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <tuple>
#include <vector>

namespace kviz {

// The teacher's views of the merged results besides the one by pupil (MergedTable.h): by class
// and by question, and the export for the school's register. kerdesbank eredmenyek prints them
// and the editor's results window shows them: one code for both.

// A view as a table of text, ready to print, show or save.
struct ResultsTable {
    QStringList columns;
    std::vector<QStringList> rows;
    std::vector<bool> numeric; // per column: flush right
    QString note;              // what the table's marks mean, said under it; may be empty
};

// By pupil: the table of MergedTable.h, with its note when a test was taken more than once.
ResultsTable pupilView(const std::vector<MergedResult>& rows);

// By class: for each program, topic and class, every named pupil's best and last grade and how
// many times the test was taken, then a row with the class's averages and how many pupils have
// each grade as their last. Results of earlier versions, which name nobody, are left out.
ResultsTable classView(const std::vector<MergedResult>& rows);

// One question of a bank as the tests asked it.
struct QuestionKey {
    QString program;
    int topic = 0;
    int record = 0;
    QString text;
    bool operator<(const QuestionKey& o) const {
        return std::tie(program, topic, record, text) <
               std::tie(o.program, o.topic, o.record, o.text);
    }
    bool operator==(const QuestionKey&) const = default;
};

// What the tests say of one question.
struct QuestionStats {
    QuestionKey key;
    QString rightAnswer;
    int asked = 0; // tests that asked it
    int right = 0;
    QString commonWrong; // the wrong answer chosen most often; "" when nobody answered wrong
    int commonWrongCount = 0;
    // The share right among the top third of the tests that asked it (by their percentage) minus
    // the share right among the bottom third; nullopt with fewer than three tests.
    std::optional<double> discrimination;
    // Good pupils miss it more often than weak ones: a question worth looking at again.
    bool suspicious() const { return discrimination && *discrimination < 0; }
};

// Every question asked, by program, topic and record.
std::vector<QuestionStats> questionStats(const std::vector<MergedResult>& rows);
ResultsTable questionView(const std::vector<QuestionStats>& stats);

// A view as one CSV file: UTF-8 with a byte-order mark, semicolons, the header row.
QByteArray tableCsv(const ResultsTable& table);

// The export for the school's register: name, class, date, topic, grade of each named test, by
// class, name and date, as a CSV file a spreadsheet opens by a double click.
QByteArray registerCsv(const std::vector<MergedResult>& rows);

} // namespace kviz
