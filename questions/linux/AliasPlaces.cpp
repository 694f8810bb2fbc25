// SPDX-License-Identifier: GPL-3.0-or-later
#include "AliasPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kviz {

QStringList systemAliasFiles() {
    QStringList files;
    // XDG_CONFIG_HOME first, then every XDG_CONFIG_DIRS entry, with the XDG defaults.
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/kviz/aliases.ini");
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        files << QDir::cleanPath(exeDir + QStringLiteral("/../share/kviz/aliases.ini"));
    }
    return files;
}

} // namespace kviz
