// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionTableOpener.h"

#include "AliasConfig.h"
#include "CodePage.h"
#include "FileSystem.h"
#include "ParadoxQuestionSource.h"
#include "Paths.h"
#include "SystemErrors.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QDir>
#include <QFile>

namespace kviz {

namespace {

// The alias's folder must be one the program can look into; each way it is not has its words.
void checkFolder(const QString& alias, const AliasLocation& location) {
    const PathState state = examine(location.folder, true);
    const QString folder = shownPath(location.folder), iniFile = shownPath(location.iniFile);
    if (!state.exists() && state.failure->missing())
        throw TableError(msg::AliasFolderMissing, {alias, folder, iniFile}, "alias folder missing");
    if (!state.exists())
        throw TableError(msg::AliasFolderUnusable, {alias, folder, state.failure->words(), iniFile},
                         "alias folder unusable");
    if (!state.folder)
        throw TableError(msg::AliasFolderIsFile, {alias, folder, iniFile},
                         "alias folder is a file");
}

// A code page named in the alias file is the alias file's fault when the system does not know it,
// not the table's.
void checkCodePage(const QString& alias, const AliasLocation& location) {
    if (location.codepage <= 0)
        return;
    try {
        CodePage::forNumber(location.codepage);
    } catch (const Error& e) {
        throw TableError(msg::AliasCodePageUnknown,
                         {shownPath(location.iniFile), alias, QString::number(location.codepage)},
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
        throw TableError(msg::TableNotFound, {fileName, shownPath(location.folder)},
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
