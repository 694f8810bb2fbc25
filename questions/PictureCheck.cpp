#include "BmpCheck.h"

#include <QtEndian>

#include <cstdlib>

namespace kviz::bank {

namespace {

constexpr qint64 kFileHeader = 14;

quint16 u16(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 s32(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<qint32>(b.constData() + at);
}

bool knownInfoHeader(quint32 size) {
    switch (size) {
    case 12:  // OS/2 core header
    case 40:  // BITMAPINFOHEADER
    case 52:  // with RGB masks
    case 56:  // with RGBA masks
    case 108: // version 4
    case 124: // version 5
        return true;
    }
    return false;
}

} // namespace

QString bmpProblem(const QByteArray& bmp) {
    const qint64 size = bmp.size();
    if (size < 2 || bmp[0] != 'B' || bmp[1] != 'M')
        return QStringLiteral("nem BMP-kép (nem „BM” jelöléssel kezdődik)");
    if (size < kFileHeader + 4)
        return QStringLiteral("csonka BMP-kép: csak %1 bájt").arg(size);
    const quint32 declared = u32(bmp, 2);
    if (declared > size)
        return QStringLiteral("csonka BMP-kép: %1 bájt, a fejléce szerint %2")
            .arg(size)
            .arg(declared);
    const quint32 infoSize = u32(bmp, kFileHeader);
    if (!knownInfoHeader(infoSize))
        return QStringLiteral("ismeretlen BMP-fejléc (%1 bájtos)").arg(infoSize);
    if (kFileHeader + infoSize > size)
        return QStringLiteral("csonka BMP-kép: a fejléce sem fér el benne");

    qint64 width, height;
    quint16 planes, bits;
    quint32 compression = 0;
    if (infoSize == 12) {
        width = u16(bmp, 18);
        height = u16(bmp, 20);
        planes = u16(bmp, 22);
        bits = u16(bmp, 24);
    } else {
        width = s32(bmp, 18);
        height = s32(bmp, 22);
        planes = u16(bmp, 26);
        bits = u16(bmp, 28);
        compression = u32(bmp, 30);
    }
    const qint64 rows = std::llabs(height);
    if (width <= 0 || height == 0 || width > 32767 || rows > 32767)
        return QStringLiteral("hibás képméret: %1×%2").arg(width).arg(height);
    if (planes != 1)
        return QStringLiteral("hibás BMP-fejléc: %1 színsík").arg(planes);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return QStringLiteral("nem támogatott színmélység: %1 bit").arg(bits);

    const bool rle = compression == 1 || compression == 2;
    const bool validCompression = compression == 0 || (compression == 1 && bits == 8) ||
                                  (compression == 2 && bits == 4) ||
                                  (compression == 3 && (bits == 16 || bits == 32));
    if (!validCompression)
        return QStringLiteral("nem támogatott tömörítés (%1) %2 bites képen")
            .arg(compression)
            .arg(bits);
    if (rle && height < 0)
        return QStringLiteral("hibás BMP-fejléc: tömörített kép nem lehet fejjel lefelé tárolva");

    // Colour masks follow a 40-byte header when the compression says so.
    const qint64 masks = (compression == 3 && infoSize == 40) ? 12 : 0;
    const quint32 pixelsAt = u32(bmp, 10);
    if (pixelsAt < kFileHeader + infoSize + masks || pixelsAt >= size)
        return QStringLiteral("hibás BMP-fejléc: a képpontok kezdete (%1) a fájlon kívül vagy "
                              "a fejlécen belül esik")
            .arg(pixelsAt);
    if (!rle) {
        const qint64 rowBytes = ((width * bits + 31) / 32) * 4;
        const qint64 needed = rowBytes * rows;
        if (pixelsAt + needed > size)
            return QStringLiteral("csonka BMP-kép: %1 bájtnyi képpont hiányzik")
                .arg(pixelsAt + needed - size);
    }
    return {};
}

} // namespace kviz::bank
