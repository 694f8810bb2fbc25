// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureConversion.h"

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

QString unacceptedFormat(const QByteArray& format) {
    return format.isEmpty() ? QStringLiteral("nem kép, vagy nem PNG, JPEG, GIF vagy BMP formátumú")
                            : QStringLiteral("%1 formátumú kép, de csak PNG, JPEG, GIF vagy BMP "
                                             "lehet")
                                  .arg(formatName(format));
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
        out.problem = QStringLiteral("a fájl üres");
        return out;
    }
    QByteArray bytes = fileBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (!acceptedFormats().contains(format)) {
        out.problem = unacceptedFormat(format);
        return out;
    }
    QSize size = reader.size();
    if (!size.isValid()) {
        out.problem =
            QStringLiteral("sérült %1 kép: a mérete nem olvasható").arg(formatName(format));
        return out;
    }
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
        out.problem = QStringLiteral("túl nagy kép (%1 × %2 képpont): kicsinyítse le, legfeljebb "
                                     "%3 millió képpontosra")
                          .arg(upright.width())
                          .arg(upright.height())
                          .arg(limit / 4 / 1000000);
        out.stored = {};
        return out;
    }
    if (out.stored != upright)
        reader.setScaledSize(turned ? out.stored.transposed() : out.stored);
    QImage image = reader.read();
    if (image.isNull()) {
        out.problem = QStringLiteral("sérült vagy csonka %1 kép").arg(formatName(format));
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
        return QStringLiteral("nem olvasható: %1").arg(failure->cause);
    if (file.size() == 0)
        return QStringLiteral("a fájl üres");
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!acceptedFormats().contains(format))
        return unacceptedFormat(format);
    if (!reader.size().isValid())
        return QStringLiteral("sérült %1 kép: a mérete nem olvasható").arg(formatName(format));
    return {};
}

} // namespace kviz::bank
