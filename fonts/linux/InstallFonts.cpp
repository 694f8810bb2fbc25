// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace kviz {

void installScreenFonts() {
    static const bool installed = [] {
        const QStringList tahoma{QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
                                 QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};
        if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            for (const QString& name : tahoma) {
                QFile file(name);
                // A file that cannot be opened is skipped; the substitutions below are made either
                // way.
                if (file.open(QIODevice::ReadOnly))
                    QFontDatabase::addApplicationFontFromData(withWindowsCell(file.readAll()));
            }
        for (const char* designed : {"MS Sans Serif", "System", "Arial", "Verdana"}) {
            const QString family = QString::fromLatin1(designed);
            QFont::insertSubstitution(family, screenFamilyFor(family));
        }
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kviz
