// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImageIOHandler>
#include <QSize>

namespace kviz::test {

// A picture file as a teacher might have it: `format` is "png", "jpeg", "gif" or "bmp", the
// picture one colour (a PNG may have it half transparent). `turn` is stored in a JPEG as the
// camera's orientation mark, the pixels left as the sensor saw them.
QByteArray pictureFile(const QByteArray& format, QSize size, QColor colour,
                       QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone);

// A GIF of one colour: Qt reads GIFs but cannot write them.
QByteArray gifFile(QSize size, QColor colour);

} // namespace kviz::test
