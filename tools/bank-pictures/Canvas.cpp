// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include <QPainterPath>

namespace canvas {

QList<QRgb> palette() {
    using namespace colour;
    QList<QRgb> table;
    for (const QColor& c :
         {white, black, dark, grey,  silver, face,  paper,  red,    darkRed, green, darkGreen,
          blue,  navy,  sky,  title, yellow, cream, orange, purple, pink,    brown, teal})
        table.append(c.rgb());
    // Extra greys keep the table above 16 entries (the BMP writer would go 4-bit otherwise) and
    // soften any stray shade.
    for (int g : {32, 96, 160, 208, 232, 248})
        table.append(qRgb(g, g, g));
    return table;
}

QImage blank() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(colour::white);
    return image;
}

QFont font(int pixelSize, bool bold, bool italic, bool underline) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void numberBadge(QPainter& p, QPointF centre, int number) {
    p.save();
    p.setPen(QPen(colour::black, 1));
    p.setBrush(colour::yellow);
    p.drawEllipse(centre, 9, 9);
    p.setFont(font(12, true));
    p.setPen(colour::black);
    p.drawText(QRectF(centre.x() - 9, centre.y() - 9, 19, 19), Qt::AlignCenter,
               QString::number(number));
    p.restore();
}

void text(QPainter& p, const QRectF& box, const QString& s, int pixelSize, bool bold,
          Qt::Alignment align, const QColor& c) {
    p.save();
    p.setFont(font(pixelSize, bold));
    p.setPen(c);
    p.drawText(box, static_cast<int>(align), s);
    p.restore();
}

void bevelBox(QPainter& p, const QRectF& box, const QColor& fill, bool raised) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRect(box);
    const QColor light = raised ? colour::white : colour::grey;
    const QColor shade = raised ? colour::grey : colour::white;
    p.setPen(light);
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(shade);
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
    p.restore();
}

void folderIcon(QPainter& p, QPointF o) {
    p.save();
    p.setPen(colour::brown);
    p.setBrush(colour::yellow);
    p.drawRect(QRectF(o.x(), o.y() + 3, 16, 11));
    p.drawRect(QRectF(o.x(), o.y(), 7, 3));
    p.restore();
}

void fileIcon(QPainter& p, QPointF o) {
    p.save();
    p.setPen(colour::dark);
    p.setBrush(colour::white);
    QPainterPath page;
    page.moveTo(o.x() + 2, o.y());
    page.lineTo(o.x() + 10, o.y());
    page.lineTo(o.x() + 14, o.y() + 4);
    page.lineTo(o.x() + 14, o.y() + 15);
    page.lineTo(o.x() + 2, o.y() + 15);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(colour::blue);
    for (int y = 6; y <= 12; y += 3)
        p.drawLine(QPointF(o.x() + 4, o.y() + y), QPointF(o.x() + 12, o.y() + y));
    p.restore();
}

QRectF windowFrame(QPainter& p, const QRectF& outer, const QString& caption) {
    p.save();
    p.setPen(colour::dark);
    p.setBrush(colour::face);
    p.drawRect(outer);
    const QRectF bar(outer.left() + 1, outer.top() + 1, outer.width() - 1, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::title);
    p.drawRect(bar);
    text(p, bar.adjusted(4, 0, -40, 0), caption, 10, true, Qt::AlignLeft | Qt::AlignVCenter,
         colour::white);
    // Minimise, maximise and close.
    const qreal y = bar.top() + 3;
    for (int i = 0; i < 3; ++i) {
        const QRectF b(bar.right() - 3 - (3 - i) * 12, y, 11, 10);
        bevelBox(p, b, i == 2 ? colour::red : colour::face);
    }
    p.restore();
    return QRectF(outer.left() + 1, bar.bottom() + 1, outer.width() - 1,
                  outer.bottom() - bar.bottom() - 1);
}

QImage toIndexed(const QImage& drawing) {
    return drawing.convertToFormat(QImage::Format_Indexed8, palette(),
                                   Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace canvas
