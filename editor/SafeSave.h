// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ParadoxWriter.h"

#include <QString>

#include <vector>

namespace kviz::editor {

// The previous version of a bank is kept beside it under this name: KVZ5.DB -> KVZ5.elozo.DB
// (its .MB beside it in the same way), a name no program looks for but any reader can open.
QString backupPathOf(const QString& dbPath);

// Saves `records` as the question table `dbPath` (and its .MB) so that a failure never costs the
// teacher the bank that was there: the whole table is built in memory first (a character the code
// page lacks stops it there), the files as they were are kept as the backup, and the new files are
// written to temporary files in the same folder and renamed into place. When anything fails the
// old .DB and .MB stay as they were, and a BankError says in Hungarian what and where.
void saveBankSafely(const QString& dbPath, const std::vector<QuestionRecord>& records,
                    const bank::QuestionTableOptions& options);

} // namespace kviz::editor
