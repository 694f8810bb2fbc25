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

// A record of the merged table. Attempts of one test, the same topic of the same program taken
// by the same login on the same machine on the same day, stand together, numbered in time order.
struct MergedResult {
    TestResult result;
    int attempt = 1;
    int attempts = 1;
};

// A line that was left out, and why: `line` counts from 1; 0 when the whole file could not be read.
struct SkippedLine {
    QString file;
    int line = 0;
    QString problem;
};

struct MergedResults {
    std::vector<MergedResult> rows; // by machine, then in time order, attempts of a test together
    std::vector<SkippedLine> skipped;
    int files = 0; // results files read
};

// Reads every machine's results file (*.csv) in `folder` and merges them. A damaged line is
// skipped and reported, never fatal. Throws ResultsError when the folder itself cannot be read.
MergedResults mergeResultsFolder(const QString& folder, const ResultsFilter& filter = {});

// "Kihagyva: …": what was passed over and why, as the teacher reads it.
QString describeSkipped(const SkippedLine& skipped);

} // namespace kviz
