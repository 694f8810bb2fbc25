#include "BankTable.h"

#include "BankMessages.h"
#include "FileSystem.h"
#include "ParadoxQuestionSource.h"
#include "TableError.h"

#include <QFile>
#include <QFileInfo>

namespace kviz::bank {

OpenedBank openBankTable(const QString& dbPath, int fallbackCodepage,
                         std::optional<bool> withPicture) {
    const QFileInfo info(dbPath);
    // Only a table that is not there is "not found"; a folder in its place or one the teacher
    // has no right to read is left to the reader, which names the cause.
    if (const PathState state = examine(dbPath, true); !state.exists() && state.failure->missing())
        throw TableError(msg::BankTableNotFound, {dbPath}, "no such file");
    QString mbPath = findBlobFile(dbPath);
    if (mbPath.isEmpty())
        mbPath = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".MB");
    auto table = paradox::Table::open(dbPath, mbPath, fallbackCodepage);
    OpenedBank bank;
    bank.hasPicture = withPicture.value_or(table->fieldIndex(QStringLiteral("Kép")) >= 0);
    bank.source = std::make_unique<ParadoxQuestionSource>(std::move(table), bank.hasPicture);
    return bank;
}

} // namespace kviz::bank
