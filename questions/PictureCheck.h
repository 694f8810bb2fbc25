// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace kviz {

// The pictures of a question table, judged before anything decodes them: the one verdict the
// pupil's window, the headless driver and the teacher's check all go by, so a picture is drawn
// exactly when the check passes it and a decoder is never handed bytes it could read past.

// The bitmap inside a stored "Kép" value: a blob longer than 7 bytes whose first 8 bytes hold the
// numbers 1 (16 bit), 0x0100 (16 bit) and its own size less 8 (32 bit) carries the bitmap after
// that header; any other blob is the bitmap itself.
QByteArray stripPictureHeader(const QByteArray& blob);

// The verdict on a stored "Kép" value: what the views may show of it.
struct PictureVerdict {
    QByteArray bitmap; // the BMP file image to draw; empty when there is none or it is damaged
    QString problem;   // why it cannot be shown, in Hungarian; empty when it can (or there is none)
};
PictureVerdict judgeStoredPicture(const QByteArray& blob);

// Why `bmp` (a BMP file image, the picture header already removed) cannot be shown, in
// Hungarian; empty when its headers are sound, every size in them is matched by bytes that are
// there, its pixel count is one a quiz picture can have, and run-length codes stay in the image.
QString bmpProblem(const QByteArray& bmp);

} // namespace kviz
