// SPDX-License-Identifier: GPL-3.0-or-later
#include "Looks.h"

namespace kviz {

QString screenFamilyFor(const QString& designedFamily) {
    // Tahoma was drawn to take MS Sans Serif's place in dialogs: same heights, same widths near
    // enough, and the Central European letters (ő, ű) in its own glyphs. Liberation Sans keeps
    // Arial's metrics; DejaVu Sans grew out of Bitstream Vera, drawn to Verdana's wide proportions.
    if (designedFamily == QLatin1String("MS Sans Serif") ||
        designedFamily == QLatin1String("System"))
        return QStringLiteral("Tahoma");
    if (designedFamily == QLatin1String("Arial"))
        return QStringLiteral("Liberation Sans");
    if (designedFamily == QLatin1String("Verdana"))
        return QStringLiteral("DejaVu Sans");
    return designedFamily;
}

} // namespace kviz
