// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureConversion.h"

#include "BankMessages.h"
#include "ControlNames.h"
#include "Looks.h"
#include "PictureCheck.h"
#include "RegularFile.h"
#include "SystemErrors.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cerrno>

namespace kviz::bank {

namespace {

// The picture view is a sunken panel with a one-pixel frame.
constexpr int kViewFrame = 1;

const QList<QByteArray>& acceptedFormats() {
    static const QList<QByteArray> formats{"png", "jpeg", "gif", "bmp"};
    return formats;
}

QString formatName(const QByteArray& format) {
    return QString::fromLatin1(format).toUpper();
}

// The size that fits `box` with the proportions of `size`, never larger than `size`.
QSize fitted(QSize size, QSize box) {
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QByteArray encodeBmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Indexed pictures without transparency stay indexed (an 8-bit BMP, as the bundled banks have);
// everything else becomes 24-bit colour on white.
QImage storableImage(const QImage& image) {
    if (image.format() == QImage::Format_Indexed8 && !image.hasAlphaChannel())
        return image;
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

// What the head of a picture file says against it, asked once of `reader` for both the first
// look and the conversion: not a picture we take, or one whose size cannot be read. Empty when it
// is a PNG, JPEG, GIF or BMP of a readable size.
QString headProblem(QImageReader& reader) {
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return render(msg::SourcePictureNotAPicture, {});
    if (!acceptedFormats().contains(format))
        return render(msg::SourcePictureFormatRefused, {formatName(format)});
    if (!reader.size().isValid())
        return render(msg::SourcePictureSizeUnreadable, {formatName(format)});
    return {};
}

} // namespace

QSize pictureViewSize(const Profile& profile) {
    if (!profile.hasPicture)
        return {};
    const ControlLook* view = looksFor(profile).find(ctl::DBImage1);
    if (!view)
        return {};
    return view->rect.size() - QSize(2 * kViewFrame, 2 * kViewFrame);
}

StoredPicture storedPicture(const QByteArray& fileBytes, QSize view) {
    StoredPicture out;
    if (fileBytes.isEmpty()) {
        out.problem = render(msg::SourcePictureEmpty, {});
        return out;
    }
    QByteArray bytes = fileBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    out.problem = headProblem(reader);
    if (!out.problem.isEmpty())
        return out;
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    // The camera's turn swaps width and height; the scaled size is asked in the file's own
    // orientation.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? size.transposed() : size;
    out.original = upright;
    out.stored = fitted(upright, view.isEmpty() ? upright : view);

    if (format == "bmp" && out.stored == upright && bmpProblem(fileBytes).isEmpty()) {
        out.bmp = fileBytes;
        return out;
    }
    // Only the JPEG reader scales while it decodes; the others need the whole picture in memory
    // first, and Qt refuses pictures beyond its allocation limit: that is a picture too large,
    // not a damaged one.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && format != "jpeg" && qint64(size.width()) * size.height() * 4 > limit) {
        out.problem = render(msg::SourcePictureTooLarge,
                             {QString::number(upright.width()), QString::number(upright.height()),
                              QString::number(limit / 4 / 1000000)});
        out.stored = {};
        return out;
    }
    if (out.stored != upright)
        reader.setScaledSize(turned ? out.stored.transposed() : out.stored);
    QImage image = reader.read();
    if (image.isNull()) {
        out.problem = render(msg::SourcePictureDamaged, {formatName(format)});
        out.stored = {};
        return out;
    }
    if (image.size() != out.stored) // a reader that ignored the scaled size
        image = image.scaled(out.stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.bmp = encodeBmp(storableImage(image));
    return out;
}

PictureFile readPictureFile(const QString& path) {
    QFile file(path);
    if (const auto failure = openRegularFile(file))
        return {{}, failure->cause};
    errno = 0;
    PictureFile out{file.readAll(), {}};
    if (file.error() != QFileDevice::NoError)
        out.unreadable = fileCause(file, errno);
    return out;
}

QString pictureFileProblem(const QString& path) {
    QFile file(path);
    if (const auto failure = openRegularFile(file))
        return render(msg::SourcePictureUnreadable, {failure->cause});
    if (file.size() == 0)
        return render(msg::SourcePictureEmpty, {});
    QImageReader reader(&file);
    return headProblem(reader);
}

} // namespace kviz::bank
