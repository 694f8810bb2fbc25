// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Excel workbooks (.xlsx): the first sheet read as rows of cells' text, over libzip and
// QXmlStreamReader; a sheet written with libxlsxwriter.

#include "Csv.h"

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

namespace kviz::xlsx {

// The first worksheet's rows, numbered as the spreadsheet numbers them; a row the sheet leaves
// out (a blank one) is not among them. Each cell is its text as the sheet shows it before any
// number format: a text as it is, a number in the shortest form that reads back the same, a
// formula's last value. Throws Error (msg::Workbook…) with the cause when the bytes are no
// workbook or a part of it is missing, damaged or implausibly large.
csv::Sheet readWorkbook(const QByteArray& data);

// A cell to write: empty, a number, or a text (stored as text whatever it looks like).
using Cell = std::variant<std::monostate, double, QString>;

struct Column {
    QString header;
    bool text = false; // the column is formatted as text, so what a teacher types there stays text
    double width = 12; // in characters
};

// A workbook of one sheet: a bold header row that stays in view, then the rows. Throws Error
// (msg::WorkbookNotWritten) when the library cannot write it.
QByteArray writeWorkbook(const QString& sheetName, const std::vector<Column>& columns,
                         const std::vector<std::vector<Cell>>& rows);

} // namespace kviz::xlsx
