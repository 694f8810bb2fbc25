// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Tabla.h"

namespace kviz {

// Where a program's question table is: its .DB, and the code page the alias file names for
// tables whose header names none (0 when it names none).
struct QuestionTablePlace {
    QString dbPath;
    int codepage = 0;
};

// Finds the table file `fileName` as the programs find it: the alias "konyvtar" in the alias
// files, a folder the program can look into, that exact name there, else the one name that
// matches it without regard to case. Throws TableError naming what is missing or wrong: the
// alias, its folder, its code page, the table, or two tables whose names differ only in case.
QuestionTablePlace findQuestionTable(const QString& fileName);

// The opener the programs use: finds the alias "konyvtar" in the alias files, the table file
// `fileName` (with its .MB) in the alias's folder without regard to case, opens it read-only and
// checks the declared question fields ("Kép" only when `withPicture`).
Tabla::Opener questionTableOpener(QString fileName, bool withPicture);

} // namespace kviz
