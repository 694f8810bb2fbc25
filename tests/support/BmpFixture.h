// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// BMP files built field by field for the picture tests: any header size, depth, compression,
// palette and pixel bytes, so each way a picture can be damaged is one changed field.
#include <QByteArray>
#include <QtEndian>

#include <cstdlib>

namespace kviz::testsupport {

struct BmpSpec {
    quint32 infoSize = 40;
    qint32 width = 4;
    qint32 height = 2;
    quint16 bits = 24;
    quint32 compression = 0;
    QByteArray pixels; // empty: zero bytes, exactly what the size needs
    int palette = 0;   // colour entries, also written as the count of colours used
    qint64 pixelsAtShift = 0;
};

inline QByteArray makeBmp(const BmpSpec& s) {
    const int rowBytes = ((s.width * s.bits + 31) / 32) * 4;
    const QByteArray pixels =
        s.pixels.isEmpty() ? QByteArray(rowBytes * std::abs(s.height), '\0') : s.pixels;
    const int paletteBytes = s.palette * (s.infoSize == 12 ? 3 : 4);
    const int pixelsAt = 14 + static_cast<int>(s.infoSize) + paletteBytes;
    QByteArray b(pixelsAt, '\0');
    auto* p = reinterpret_cast<uchar*>(b.data());
    // A field is written only where the header has room for it: a short header (a 20-byte
    // one, say) simply ends before its colour count.
    const auto put = [&](auto value, int at) {
        if (at + static_cast<int>(sizeof value) <= 14 + static_cast<int>(s.infoSize))
            qToLittleEndian(value, p + at);
    };
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(pixelsAt + pixels.size()), p + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(pixelsAt + s.pixelsAtShift), p + 10);
    put(s.infoSize, 14);
    if (s.infoSize == 12) {
        put(static_cast<quint16>(s.width), 18);
        put(static_cast<quint16>(s.height), 20);
        put(quint16(1), 22);
        put(s.bits, 24);
    } else {
        put(s.width, 18);
        put(s.height, 22);
        put(quint16(1), 26);
        put(s.bits, 28);
        put(s.compression, 30);
        put(static_cast<quint32>(s.palette), 46);
    }
    return b + pixels;
}

} // namespace kviz::testsupport
