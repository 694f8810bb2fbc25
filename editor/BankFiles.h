#pragma once

#include "MemoryQuestionSource.h"
#include "Profile.h"

#include <QString>

#include <vector>

namespace kviz::editor {

// The program whose bank a table file is, by the name the program opens (KVZ5.DB, komp.DB,
// valasz.db, without regard to case); nullptr for any other name.
const Profile* programOfTable(const QString& dbPath);

// Where the program would find its bank: the table `profile.tableFile` in the folder of the alias
// "konyvtar", found the way the programs find it. Throws TableError when the alias or the table is
// missing.
QString bankPathOf(const Profile& profile);

// A question table read whole into memory, as the editor works on it.
struct LoadedBank {
    std::vector<QuestionRecord> records;
    int codepage = 852;      // the code page its texts are stored in
    bool hasPicture = false; // it has a "Kép" field
};

// Reads every record of `dbPath` (its .MB beside it). `fallbackCodepage` serves a table whose
// header names no code page (0: the reader's default). Throws TableError with the reader's
// Hungarian message.
LoadedBank loadBank(const QString& dbPath, int fallbackCodepage = 0);

} // namespace kviz::editor
