// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankFiles.h"

#include "BankTable.h"
#include "ParadoxQuestionSource.h"

namespace kviz::editor {

// Opens the table, copies its records out of the reader and returns them with what the table says
// of itself. The header's findings come first among the problems, the unreadable values after
// them.
LoadedBank loadBank(const QString& dbPath, int fallbackCodepage) {
    bank::OpenedBank opened = bank::openBankTable(dbPath, fallbackCodepage, std::nullopt);
    const QuestionSource& source = *opened.source;
    LoadedBank loaded;
    loaded.hasPicture = opened.hasPicture;
    // Only a Paradox table names a code page here; any other source leaves the struct's default,
    // 852.
    if (const auto* paradox = dynamic_cast<const ParadoxQuestionSource*>(&source))
        loaded.codepage = paradox->table().header().codePage;
    bank::RescuedQuestions rescued = bank::rescueQuestions(source, loaded.hasPicture);
    loaded.records = std::move(rescued.records);
    loaded.problems = std::move(opened.headerFindings);
    loaded.problems.insert(loaded.problems.end(), rescued.unreadable.begin(),
                           rescued.unreadable.end());
    return loaded;
}

} // namespace kviz::editor
