// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Profile.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace kviz::bank {

// The inside of a program's picture view in pixels: a stored picture no larger than this is shown
// whole. Empty for a program without pictures.
QSize pictureViewSize(const Profile& profile);

// A picture as the question tables keep it.
struct StoredPicture {
    QByteArray bmp;  // a BMP file image, without the picture header (the writer adds it)
    QString problem; // why the file gave no picture, in Hungarian; empty when `bmp` holds it
    QSize original;  // as the file holds it, turned upright as the camera meant it
    QSize stored;
};

// Turns the bytes of a picture file a teacher has (PNG, JPEG, GIF or BMP, told apart by their
// content, not by the file's name) into the BMP the question tables keep: scaled down to fit
// `view` keeping its proportions, never enlarged, transparent parts made white, a phone photo
// turned upright. A sound BMP that already fits is kept byte for byte, so a bank exported and
// imported again does not change. Any other content (or damaged pixels) is a `problem`.
StoredPicture storedPicture(const QByteArray& fileBytes, QSize view);

// The bytes of a picture file, read only when it is a regular file: a FIFO or a device in its
// place is refused at once instead of making the program wait. `unreadable` is why it could not
// be read, in Hungarian words fit to follow its name; empty when it was read.
struct PictureFile {
    QByteArray bytes;
    QString unreadable;
};
PictureFile readPictureFile(const QString& path);

// Why the picture file at `path` cannot be taken, in Hungarian; empty when it is a PNG, JPEG, GIF
// or BMP whose size can be read. Looks only at the file's head, so it is quick on large photos.
QString pictureFileProblem(const QString& path);

} // namespace kviz::bank
