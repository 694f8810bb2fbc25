#include "QuestionTableOpener.h"

#include "AliasConfig.h"
#include "CodePage.h"
#include "ParadoxQuestionSource.h"
#include "SystemErrors.h"
#include "TableError.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>

namespace kviz {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The alias's folder must be one the program can look into; each way it is not has its words.
void checkFolder(const QString& alias, const AliasLocation& location) {
    struct stat st {};
    errno = 0;
    const int result = ::stat(QFile::encodeName(location.folder).constData(), &st);
    const int cause = errno;
    QString problem;
    if (result != 0)
        problem = cause == ENOENT ? QStringLiteral("nem létezik") : systemCause(cause);
    else if (!S_ISDIR(st.st_mode))
        problem = QStringLiteral("nem mappa, hanem fájl");
    if (problem.isEmpty())
        return;
    throw TableError(QStringLiteral("A(z) „%1” alias mappája („%2”) %3 (beállítva itt: %4).")
                         .arg(alias, shown(location.folder), problem, shown(location.iniFile)),
                     "alias folder unusable");
}

// A code page named in the alias file is the alias file's fault when the system does not know it,
// not the table's.
void checkCodePage(const QString& alias, const AliasLocation& location) {
    if (location.codepage <= 0)
        return;
    try {
        CodePage::forNumber(location.codepage);
    } catch (const Error& e) {
        throw TableError(QStringLiteral("A(z) „%1” aliasfájl „[%2]” szakaszában megadott %3-es "
                                        "kódlapot a rendszer nem ismeri.")
                             .arg(shown(location.iniFile), alias)
                             .arg(location.codepage),
                         e.detail());
    }
}

} // namespace

QuestionTablePlace findQuestionTable(const QString& fileName) {
    const QString alias = QStringLiteral("konyvtar");
    const AliasLocation location = resolveAlias(alias);
    checkFolder(alias, location);
    checkCodePage(alias, location);
    const QString dbPath = findTableFile(location.folder, fileName);
    if (dbPath.isEmpty())
        throw TableError(QStringLiteral("A(z) „%1” kérdéstábla nem található a(z) „%2” "
                                        "mappában.")
                             .arg(fileName, shown(location.folder)),
                         "table file missing");
    return {dbPath, location.codepage};
}

Tabla::Opener questionTableOpener(QString fileName, bool withPicture) {
    return [fileName, withPicture]() -> std::unique_ptr<QuestionSource> {
        const QuestionTablePlace place = findQuestionTable(fileName);
        return openQuestionTableFile(place.dbPath, place.codepage, withPicture);
    };
}

} // namespace kviz
