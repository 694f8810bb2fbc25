#pragma once

#include <QByteArray>
#include <QString>

namespace kviz::bank {

// Why `bmp` (a BMP file image, the picture header already removed) could not be shown as a
// picture, in Hungarian; empty when its headers are sound and its pixels are all there.
// Only the file's own structure is judged: header, sizes, colour depth, compression, and that
// the pixel data the headers promise lies inside the file.
QString bmpProblem(const QByteArray& bmp);

} // namespace kviz::bank
