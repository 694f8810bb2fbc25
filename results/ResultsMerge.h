// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestResult.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kviz {

// Which results a merge keeps: a range of days (each inclusive, as the machine's own calendar
// read when the test ended) and a program; unset means no limit.
struct ResultsFilter {
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString program;
};

// A record of the merged table. Attempts of one test, the same topic of the same program taken by
// the same pupil, stand together, numbered in time order. A pupil is the name and class typed
// (pupilKey); in earlier versions' results, which name nobody, the login on one machine on one day.
struct MergedResult {
    TestResult result;
    int attempt = 1;
    int attempts = 1;
};

// A line that was left out, and why: `line` counts from 1; 0 when the whole file could not be
// read or is no results file. A test's file is left out whole for a fault in any line.
struct SkippedLine {
    QString file;
    int line = 0;
    QString problem;
    bool wholeTest = false;
};

struct MergedResults {
    std::vector<MergedResult> rows; // by pupil, then in time order, attempts of a test together
    std::vector<SkippedLine> skipped;
    int files = 0; // results files read
};

// Who a named pupil is: the name and the class as typed, without regard to case or to spaces
// doubled or around them ("6.b" and "6. B" are one class).
QString pupilKey(const TestResult& r);

// Reads every results file (*.csv) in `folder`: each test's own file and the machines' files of
// earlier versions, and merges them. A damaged test file, a damaged line of a machine's file, a
// file that holds no results and a save left unfinished (*.tmp) are skipped and reported, never
// fatal. Throws ResultsError when the folder itself cannot be read.
MergedResults mergeResultsFolder(const QString& folder, const ResultsFilter& filter = {});

// "Kihagyva: …": what was passed over and why, as the teacher reads it.
QString describeSkipped(const SkippedLine& skipped);

} // namespace kviz
