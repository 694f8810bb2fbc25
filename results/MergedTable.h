// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ResultsMerge.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace kviz {

// The merged results by pupil, as the teacher reads them, on the terminal and in the editor
// alike: who, which test, when, how well, how it ended, which attempt, and where it was written.

// The columns of the table, in order.
const QStringList& mergedTableColumns();
// Whether a column holds numbers (shown flush right).
bool isNumberColumn(qsizetype column);
// One record as the table's cells.
QStringList mergedTableCells(const MergedResult& row);
// What a column sorts by: times as times, numbers as numbers, text without regard to case.
QVariant mergedSortValue(const MergedResult& row, qsizetype column);
// "2/3" for the second of three attempts of one test, "" for a test taken once.
QString attemptText(const MergedResult& row);
// What the attempts column means, said under the table when it is used.
QString attemptsNote();

// The merged results as one CSV file, the table's facts in full: UTF-8 with a byte-order mark,
// semicolons, a header row.
QByteArray mergedResultsCsv(const std::vector<MergedResult>& rows);

} // namespace kviz
