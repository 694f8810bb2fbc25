// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFinder.h"

#include "FileSystem.h"
#include "Paths.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QDir>

namespace kviz {

FolderFiles::FolderFiles(const QString& folder) : folder_(folder) {
    const std::optional<SystemFailure> failure = listFolder(folder, names_);
    // A missing folder leaves an empty list, so find later reports nothing found; other failures
    // throw here.
    if (failure && failure->missing())
        names_.clear();
    else if (failure)
        throw TableError(msg::FolderUnreadable, {shownPath(folder), failure->words()},
                         "opendir failed");
}

// Searches the names listed at construction, so a file added since then is not seen.
FoundFile FolderFiles::find(const QStringList& exact, const QString& name) const {
    const QDir dir(folder_);
    for (const QString& candidate : exact)
        if (names_.contains(candidate))
            return {dir.filePath(candidate), {}};
    QStringList matches;
    for (const QString& n : names_)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            matches << n;
    // With A.BMP and A.bmp present, a search for a.bmp returns both as twins and no path. Sorting
    // keeps the message independent of listing order.
    if (matches.size() > 1) {
        matches.sort();
        return {{}, matches};
    }
    // The path carries the folder's own spelling, not the caller's.
    return {matches.isEmpty() ? QString() : dir.filePath(matches.front()), {}};
}

QString twinNames(const QStringList& twins) {
    return twins.join(QStringLiteral("”, „"));
}

} // namespace kviz
