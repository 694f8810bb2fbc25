// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankCheck.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"

#include <QString>

#include <vector>

namespace kviz::editor {

// Which program a table is for is told by its name (profileByTableName); where a program finds
// its bank, by the programs' own finder (findQuestionTable).

// A question table read whole into memory, as the editor works on it.
struct LoadedBank {
    std::vector<QuestionRecord> records;
    int codepage = 852;      // the code page its texts are stored in
    bool hasPicture = false; // it has a "Kép" field
    // What the table's header says of it (no code page named), then every value that could not
    // be read: its record keeps the value empty for the teacher to fix or delete.
    std::vector<bank::Finding> problems;
};

// Reads every record of `dbPath` (its .MB beside it). `fallbackCodepage` serves a table whose
// header names no code page (0: the reader's default). Throws TableError with the reader's
// Hungarian message when the table cannot be opened; a value that cannot be read is one of the
// problems instead.
LoadedBank loadBank(const QString& dbPath, int fallbackCodepage = 0);

} // namespace kviz::editor
