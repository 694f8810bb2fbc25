// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace kviz::test {

namespace {

// Makes one-colour picture files in memory. pictureFile is the entry point: Qt's image writer
// encodes every format except "gif", which gifFile assembles by hand. For that, put16 appends
// little-endian 16-bit fields and lzwIndices supplies the compressed pixels, each of them index 1
// of the colour table.
void put16(QByteArray& b, int v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

// LZW codes of 9 bits packed little-endian into 255-byte sub-blocks. A clear code every 250
// pixels keeps the code width at 9 bits, so no dictionary is needed.
QByteArray lzwIndices(qsizetype pixels) {
    constexpr int clear = 256, end = 257;
    QByteArray packed;
    quint32 bits = 0;
    int used = 0;
    auto code = [&](int c) {
        bits |= quint32(c) << used;
        used += 9;
        while (used >= 8) {
            packed += char(bits & 0xFF);
            bits >>= 8;
            used -= 8;
        }
    };
    for (qsizetype i = 0; i < pixels; ++i) {
        // After a clear code the first free code is 258, and 250 pixels add at most 249 entries,
        // up to 506. That stays below 512, where a decoder would start reading 10-bit codes.
        if (i % 250 == 0)
            code(clear);
        code(1); // palette entry 1: the colour
    }
    code(end);
    // The last code rarely ends on a byte boundary, so its remaining bits go out padded with
    // zeros.
    if (used > 0)
        packed += char(bits & 0xFF);
    QByteArray blocks;
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray part = packed.mid(at, 255);
        blocks += char(part.size());
        blocks += part;
    }
    // A sub-block of length zero ends the image data.
    return blocks + '\0';
}

} // namespace

QByteArray gifFile(QSize size, QColor colour) {
    QByteArray g("GIF89a");
    put16(g, size.width());
    put16(g, size.height());
    g += char(0xF7); // global colour table of 256 entries
    g += '\0';
    g += '\0';
    for (int i = 0; i < 256; ++i) {
        const QColor c = i == 1 ? colour : QColor(Qt::black);
        g += char(c.red());
        g += char(c.green());
        g += char(c.blue());
    }
    g += ',';
    put16(g, 0);
    put16(g, 0);
    put16(g, size.width());
    put16(g, size.height());
    g += '\0';
    g += char(8); // minimum code size
    g += lzwIndices(qsizetype(size.width()) * size.height());
    g += ';';
    return g;
}

QByteArray pictureFile(const QByteArray& format, QSize size, QColor colour,
                       QImageIOHandler::Transformations turn) {
    if (format == "gif")
        return gifFile(size, colour);
    QImage image(size, colour.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // The transformation has to be set before write, which encodes the whole file.
    writer.setTransformation(turn);
    writer.write(image);
    return bytes;
}

} // namespace kviz::test
