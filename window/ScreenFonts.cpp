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
            for (const QString& file : tahoma)
                if (QFile::exists(file))
                    QFontDatabase::addApplicationFont(file);
        for (const char* designed : {"MS Sans Serif", "System", "Arial", "Verdana"}) {
            const QString family = QString::fromLatin1(designed);
            QFont::insertSubstitution(family, screenFamilyFor(family));
        }
        return true;
    }();
    Q_UNUSED(installed);
}

QFont screenFont(const FontLook& look) {
    QFont font(look.screenFamily());
    font.setPixelSize(look.pixelHeight());
    font.setBold(look.bold);
    return font;
}

} // namespace kviz
