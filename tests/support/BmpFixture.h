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
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(pixelsAt + pixels.size()), p + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(pixelsAt + s.pixelsAtShift), p + 10);
    qToLittleEndian<quint32>(s.infoSize, p + 14);
    if (s.infoSize == 12) {
        qToLittleEndian<quint16>(static_cast<quint16>(s.width), p + 18);
        qToLittleEndian<quint16>(static_cast<quint16>(s.height), p + 20);
        qToLittleEndian<quint16>(1, p + 22);
        qToLittleEndian<quint16>(s.bits, p + 24);
    } else {
        qToLittleEndian<qint32>(s.width, p + 18);
        qToLittleEndian<qint32>(s.height, p + 22);
        qToLittleEndian<quint16>(1, p + 26);
        qToLittleEndian<quint16>(s.bits, p + 28);
        qToLittleEndian<quint32>(s.compression, p + 30);
        qToLittleEndian<quint32>(static_cast<quint32>(s.palette), p + 46);
    }
    return b + pixels;
}

} // namespace kviz::testsupport
