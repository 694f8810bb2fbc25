#include "BankFiles.h"

#include "AliasConfig.h"
#include "BankTable.h"
#include "ParadoxQuestionSource.h"
#include "TableError.h"

#include <QDir>
#include <QFileInfo>

namespace kviz::editor {

const Profile* programOfTable(const QString& dbPath) {
    const QString name = QFileInfo(dbPath).fileName();
    for (const Profile* p : allProfiles())
        if (name.compare(p->tableFile, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

QString bankPathOf(const Profile& profile) {
    const AliasLocation alias = resolveAlias(QStringLiteral("konyvtar"));
    if (!QFileInfo(alias.folder).isDir())
        throw TableError(QStringLiteral("A(z) „konyvtar” álnév mappája, „%1” nem létezik (%2).")
                             .arg(QDir::toNativeSeparators(alias.folder),
                                  QDir::toNativeSeparators(alias.iniFile)),
                         "alias folder missing");
    const QString path = findTableFile(alias.folder, profile.tableFile);
    if (path.isEmpty())
        throw TableError(
            QStringLiteral("A(z) %1 kérdéstáblája, „%2” nincs a(z) „%3” mappában.")
                .arg(profile.program, profile.tableFile, QDir::toNativeSeparators(alias.folder)),
            "bank table missing");
    return path;
}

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
