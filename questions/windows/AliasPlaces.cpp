// SPDX-License-Identifier: GPL-3.0-or-later
#include "AliasPlaces.h"

#include <QCoreApplication>
#include <QDir>

namespace kviz {

QStringList systemAliasFiles() {
    QStringList files;
    // The user's roaming settings, then the machine's; a folder the system does not name is
    // skipped, never taken as the current one.
    for (const char* variable : {"APPDATA", "PROGRAMDATA"}) {
        const QString dir = qEnvironmentVariable(variable);
        if (!dir.isEmpty())
            files << QDir::fromNativeSeparators(dir) + QStringLiteral("/kviz/aliases.ini");
    }
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationDirPath() + QStringLiteral("/aliases.ini");
    return files;
}

} // namespace kviz
