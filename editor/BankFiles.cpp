#include "BankFiles.h"

#include "BankTable.h"
#include "ParadoxQuestionSource.h"

namespace kviz::editor {

LoadedBank loadBank(const QString& dbPath, int fallbackCodepage) {
    bank::OpenedBank opened = bank::openBankTable(dbPath, fallbackCodepage, std::nullopt);
    const QuestionSource& source = *opened.source;
    LoadedBank loaded;
    loaded.hasPicture = opened.hasPicture;
    if (const auto* paradox = dynamic_cast<const ParadoxQuestionSource*>(&source))
        loaded.codepage = paradox->table().header().codePage;
    const std::int32_t n = source.recordCount();
    loaded.records.reserve(std::size_t(n));
    for (std::int32_t row = 0; row < n; ++row)
        loaded.records.push_back(recordAt(source, row, loaded.hasPicture));
    return loaded;
}

} // namespace kviz::editor
