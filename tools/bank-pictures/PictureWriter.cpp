// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureWriter.h"

#include "Canvas.h"

#include <QFileInfo>
#include <QPainter>

#include <stdexcept>

QImage renderBankPicture(const BankPicture& picture) {
    QImage drawing = canvas::blank();
    {
        QPainter p(&drawing);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        picture.draw(p);
    }
    return canvas::toIndexed(drawing);
}

qint64 writeBankPicture(const BankPicture& picture, const QString& path) {
    if (!renderBankPicture(picture).save(path, "BMP"))
        throw std::runtime_error(
            QStringLiteral("nem sikerült a képet kiírni: %1").arg(path).toStdString());
    return QFileInfo(path).size();
}
