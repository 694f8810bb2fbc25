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
    for (std::int32_t row = 0; row < n; ++row) {
        QuestionRecord r;
        r.valasz = source.number(row, QuestionField::Valasz);
        r.memo = source.text(row, QuestionField::Memo);
        r.feladat = source.number(row, QuestionField::Feladat);
        r.szoveg = source.text(row, QuestionField::Szoveg);
        r.tema = source.number(row, QuestionField::Tema);
        if (loaded.hasPicture)
            r.kep = source.blob(row, QuestionField::Kep);
        loaded.records.push_back(std::move(r));
    }
    return loaded;
}

} // namespace kviz::editor
