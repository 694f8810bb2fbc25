// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenFonts.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

namespace kviz {

namespace {

// Where a table starts and how long it is, from the font's table directory; nullopt when the
// font has no such table or the directory points outside the file.
struct TableSpan {
    qsizetype offset = 0;
    qsizetype length = 0;
};

std::optional<TableSpan> findTable(const QByteArray& font, const char (&tag)[5]) {
    const auto* data = reinterpret_cast<const uchar*>(font.constData());
    constexpr qsizetype directoryStart = 12;
    constexpr qsizetype recordSize = 16;
    if (font.size() < directoryStart)
        return std::nullopt;
    const qsizetype tables = qFromBigEndian<quint16>(data + 4);
    if (font.size() < directoryStart + tables * recordSize)
        return std::nullopt;
    for (qsizetype i = 0; i < tables; ++i) {
        const uchar* record = data + directoryStart + i * recordSize;
        if (std::memcmp(record, tag, 4) != 0)
            continue;
        const qsizetype offset = qFromBigEndian<quint32>(record + 8);
        const qsizetype length = qFromBigEndian<quint32>(record + 12);
        if (offset > font.size() || length > font.size() - offset)
            return std::nullopt;
        return TableSpan{offset, length};
    }
    return std::nullopt;
}

// The font's Windows cell in pixels at `ppem` pixels per em, rounded as the system rounds it.
qint8 cellPixels(quint16 units, quint16 unitsPerEm, int ppem) {
    return qint8(std::min((units * ppem + unitsPerEm / 2) / unitsPerEm, 127));
}

} // namespace

QByteArray withWindowsCell(QByteArray font) {
    const std::optional<TableSpan> os2 = findTable(font, "OS/2");
    const std::optional<TableSpan> head = findTable(font, "head");
    constexpr qsizetype fsSelection = 62, winAscentAt = 74, winDescentAt = 76, unitsPerEmAt = 18;
    if (!os2 || !head || os2->length < winDescentAt + 2 || head->length < unitsPerEmAt + 2)
        return font;
    auto* data = reinterpret_cast<uchar*>(font.data());
    uchar* o = data + os2->offset;
    const quint16 winAscent = qFromBigEndian<quint16>(o + winAscentAt);
    const quint16 winDescent = qFromBigEndian<quint16>(o + winDescentAt);
    const quint16 unitsPerEm = qFromBigEndian<quint16>(data + head->offset + unitsPerEmAt);
    if (unitsPerEm == 0 || winAscent == 0)
        return font;

    constexpr quint16 useTypoMetrics = 1u << 7;
    qToBigEndian<quint16>(qFromBigEndian<quint16>(o + fsSelection) & ~useTypoMetrics,
                          o + fsSelection);

    if (const std::optional<TableSpan> hhea = findTable(font, "hhea"); hhea && hhea->length >= 10) {
        uchar* h = data + hhea->offset;
        qToBigEndian<qint16>(qint16(winAscent), h + 4);
        qToBigEndian<qint16>(qint16(-winDescent), h + 6);
        qToBigEndian<qint16>(0, h + 8); // line gap
    }

    // EBLC: a count of strikes, then 48 bytes per strike; its horizontal line metrics start
    // with the ascender and descender (signed bytes, pixels), its pixels per em is byte 45.
    if (const std::optional<TableSpan> eblc = findTable(font, "EBLC"); eblc && eblc->length >= 8) {
        uchar* e = data + eblc->offset;
        constexpr qsizetype strikeSize = 48;
        const qsizetype strikes =
            std::min<qsizetype>(qFromBigEndian<quint32>(e + 4), (eblc->length - 8) / strikeSize);
        for (qsizetype i = 0; i < strikes; ++i) {
            uchar* strike = e + 8 + i * strikeSize;
            const int ppem = strike[45];
            strike[16] = uchar(cellPixels(winAscent, unitsPerEm, ppem));
            strike[17] = uchar(-cellPixels(winDescent, unitsPerEm, ppem));
        }
    }
    return font;
}

QFont screenFont(const FontLook& look) {
    QFont font(look.screenFamily());
    font.setPixelSize(look.pixelHeight());
    font.setBold(look.bold);
    return font;
}

} // namespace kviz
