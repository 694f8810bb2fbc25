// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureCheck.h"

#include "TableMessages.h"
#include "paradox/ParadoxLayout.h"

#include <QtEndian>

#include <cstdlib>

namespace kviz {

namespace {

namespace picture = paradox::pictureHeader;

constexpr qint64 kFileHeader = 14;
// A quiz picture fills part of a window: anything above this many pixels is not one, and is
// never handed to a decoder that would allocate for it.
constexpr qint64 kMaxPixels = qint64(4096) * 4096;
constexpr qint64 kMaxSide = 32767;

quint16 u16(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 s32(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<qint32>(b.constData() + at);
}
uchar byteAt(const QByteArray& b, qint64 at) {
    return static_cast<uchar>(b[at]);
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

// Pictures other tools may have stored, named so the teacher knows what to convert.
QString otherFormat(const QByteArray& b) {
    if (b.startsWith("\x89PNG"))
        return QStringLiteral("PNG");
    if (b.startsWith("\xff\xd8\xff"))
        return QStringLiteral("JPEG");
    if (b.startsWith("GIF8"))
        return QStringLiteral("GIF");
    return {};
}

// A colour mask must be one run of bits inside the pixel, at most 8 of them, or the decoder's
// scaling of it goes wrong.
bool soundMask(quint32 mask, int bits) {
    if (mask == 0 || (bits < 32 && (mask >> bits) != 0))
        return false;
    while ((mask & 1) == 0)
        mask >>= 1;
    return (mask & (mask + 1)) == 0 && mask <= 0xff;
}

// Walks the run-length codes of an RLE8 (bits 8) or RLE4 (bits 4) bitmap: every run must stay
// inside its row, every jump inside the image, and the codes must reach the end of the image
// (or say so) before the bytes run out.
QString rleProblem(const QByteArray& b, qint64 at, int bits, qint64 width, qint64 rows) {
    const qint64 size = b.size();
    qint64 x = 0, y = 0;
    const QString outside = render(msg::BmpRunOutside, {});
    while (y < rows) {
        if (at + 2 > size)
            return render(msg::BmpRunsCut, {});
        const int count = byteAt(b, at);
        const int code = byteAt(b, at + 1);
        at += 2;
        if (count > 0) {
            if (x + count > width)
                return outside;
            x += count;
            continue;
        }
        switch (code) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return {};
        case 2: // jump
            if (at + 2 > size)
                return render(msg::BmpRunsCut, {});
            x += byteAt(b, at);
            y += byteAt(b, at + 1);
            at += 2;
            if (x > width || y > rows)
                return outside;
            break;
        default: { // `code` pixels as they are, padded to a whole 16-bit word
            const qint64 bytes = bits == 8 ? code : (code + 1) / 2;
            if (x + code > width)
                return outside;
            if (at + bytes > size)
                return render(msg::BmpRunsCut, {});
            x += code;
            at += bytes + (bytes & 1);
        }
        }
    }
    return {};
}

} // namespace

QByteArray stripPictureHeader(const QByteArray& blob) {
    if (paradox::hasPictureMarks(blob) &&
        paradox::get(blob, picture::length) == quint32(blob.size() - picture::kHeaderSize))
        return blob.mid(picture::kHeaderSize);
    return blob;
}

PictureVerdict judgeStoredPicture(const QByteArray& blob) {
    if (blob.isEmpty())
        return {};
    QByteArray bmp = blob;
    if (paradox::hasPictureMarks(blob)) {
        const quint32 length = paradox::get(blob, picture::length);
        if (length != quint32(blob.size() - picture::kHeaderSize))
            return {{},
                    render(msg::PictureHeaderLength,
                           {QString::number(length),
                            QString::number(blob.size() - picture::kHeaderSize)})};
        bmp = blob.mid(picture::kHeaderSize);
    }
    if (QString problem = bmpProblem(bmp); !problem.isEmpty())
        return {{}, problem};
    return {bmp, {}};
}

QString bmpProblem(const QByteArray& bmp) {
    const qint64 size = bmp.size();
    if (size < 2 || bmp[0] != 'B' || bmp[1] != 'M') {
        if (const QString other = otherFormat(bmp); !other.isEmpty())
            return render(msg::BmpOtherFormat, {other});
        return render(msg::BmpNotBmp, {});
    }
    if (size < kFileHeader + 4)
        return render(msg::BmpTooShort, {QString::number(size)});
    const quint32 declared = u32(bmp, 2);
    if (declared > size)
        return render(msg::BmpShorterThanDeclared,
                      {QString::number(size), QString::number(declared)});
    const quint32 infoSize = u32(bmp, kFileHeader);
    if (!knownInfoHeader(infoSize))
        return render(msg::BmpUnknownHeader, {QString::number(infoSize)});
    if (kFileHeader + infoSize > size)
        return render(msg::BmpHeaderCut, {});

    qint64 width, height;
    quint16 planes, bits;
    quint32 compression = 0, coloursUsed = 0;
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
        coloursUsed = u32(bmp, 46);
    }
    const qint64 rows = std::llabs(height);
    if (width <= 0 || height == 0 || width > kMaxSide || rows > kMaxSide)
        return render(msg::BmpBadSize, {QString::number(width), QString::number(height)});
    if (width * rows > kMaxPixels)
        return render(msg::BmpTooLarge, {QString::number(width), QString::number(rows)});
    if (planes != 1)
        return render(msg::BmpBadPlanes, {QString::number(planes)});
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return render(msg::BmpUnsupportedDepth, {QString::number(bits)});

    const bool rle = compression == 1 || compression == 2;
    const bool validCompression = compression == 0 || (compression == 1 && bits == 8) ||
                                  (compression == 2 && bits == 4) ||
                                  (compression == 3 && (bits == 16 || bits == 32));
    if (!validCompression)
        return render(msg::BmpUnsupportedCompression,
                      {QString::number(compression), QString::number(bits)});
    if (rle && height < 0)
        return render(msg::BmpCompressedTopDown, {});

    // Colour masks follow a 40-byte header when the compression says so; later headers hold them.
    const qint64 masks = (compression == 3 && infoSize == 40) ? 12 : 0;
    if (compression == 3) {
        if (kFileHeader + 40 + 12 > size)
            return render(msg::BmpMasksMissing, {});
        for (int i = 0; i < 3; ++i)
            if (!soundMask(u32(bmp, kFileHeader + 40 + 4 * i), bits))
                return render(msg::BmpBadMask, {QString::number(i + 1)});
    }
    qint64 paletteBytes = 0;
    if (bits <= 8) {
        const quint32 most = 1u << bits;
        if (coloursUsed > most)
            return render(msg::BmpPaletteTooLarge,
                          {QString::number(coloursUsed), QString::number(bits)});
        paletteBytes = qint64(coloursUsed ? coloursUsed : most) * (infoSize == 12 ? 3 : 4);
    }
    const quint32 pixelsAt = u32(bmp, 10);
    if (pixelsAt < kFileHeader + infoSize + masks || pixelsAt >= size)
        return render(msg::BmpPixelsMisplaced, {QString::number(pixelsAt)});
    if (kFileHeader + infoSize + masks + paletteBytes > pixelsAt)
        return render(msg::BmpPaletteOverlaps, {});
    if (rle)
        return rleProblem(bmp, pixelsAt, bits, width, rows);
    const qint64 rowBytes = ((width * bits + 31) / 32) * 4;
    const qint64 needed = rowBytes * rows;
    if (pixelsAt + needed > size)
        return render(msg::BmpPixelsMissing, {QString::number(pixelsAt + needed - size)});
    return {};
}

} // namespace kviz
