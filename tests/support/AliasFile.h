// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace kviz::testsupport {

// An alias file in `dir` whose alias "konyvtar" names the folder `folder` under it (made here),
// put in force through KVIZ_ALIASES until the test unsets it. Returns the folder's path.
inline QString useAliasFolder(const QString& dir, const QString& folder) {
    QDir(dir).mkpath(folder);
    const QString ini = QDir(dir).filePath(QStringLiteral("aliases.ini"));
    QFile f(ini);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("[konyvtar]\npath = %1\n").arg(folder).toUtf8());
    f.close();
    qputenv("KVIZ_ALIASES", QFile::encodeName(ini));
    return QDir(dir).filePath(folder);
}

} // namespace kviz::testsupport
