#pragma once

#include "ResultsMerge.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace kviz {

// The merged results as the teacher reads them, on the terminal and in the editor alike.

// The columns of the table, in order.
const QStringList& mergedTableColumns();
// Whether a column holds numbers (shown flush right).
bool isNumberColumn(qsizetype column);
// One record as the table's cells.
QStringList mergedTableCells(const MergedResult& row);
// "2/3" for the second of three attempts of one test, "" for a test taken once.
QString attemptText(const MergedResult& row);

// The merged results as one CSV file: the results file's columns and "Kísérlet", UTF-8 with a
// byte-order mark, semicolons, a header row.
QByteArray mergedResultsCsv(const std::vector<MergedResult>& rows);

} // namespace kviz
