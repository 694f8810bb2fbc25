// SPDX-License-Identifier: GPL-3.0-or-later
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kviz {

namespace {

// Each glyph is drawn on a 16 x 16 grid and rendered at 1x, 2x and 3x so it stays sharp on
// high-DPI screens.
void drawCheck(QPainter& p) {
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath mark;
    mark.moveTo(2.5, 8.5);
    mark.lineTo(6.5, 12.5);
    mark.lineTo(13.5, 3.5);
    p.drawPath(mark);
}

void drawNoEntry(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0x00, 0x00));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 6.8, 9, 2.4));
}

void drawCircularArrows(QPainter& p) {
    const QColor green(0x00, 0x80, 0x00);
    p.setPen(QPen(green, 1.8, Qt::SolidLine, Qt::FlatCap));
    const QRectF ring(2.5, 2.5, 11, 11);
    p.drawArc(ring, 30 * 16, 150 * 16);
    p.drawArc(ring, 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    // Arrow heads at the end of each arc, pointing along the turn.
    p.drawPolygon(QPolygonF{QPointF(1.0, 6.5), QPointF(5.0, 6.5), QPointF(2.2, 10.0)});
    p.drawPolygon(QPolygonF{QPointF(15.0, 9.5), QPointF(11.0, 9.5), QPointF(13.8, 6.0)});
}

QIcon render(void (*draw)(QPainter&)) {
    QIcon icon;
    for (int scale : {1, 2, 3}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon glyphFor(ButtonKind kind) {
    static const QIcon ok = render(drawCheck);
    static const QIcon no = render(drawNoEntry);
    static const QIcon retry = render(drawCircularArrows);
    switch (kind) {
    case ButtonKind::OK:
        return ok;
    case ButtonKind::No:
        return no;
    case ButtonKind::Retry:
        return retry;
    case ButtonKind::None:
        break;
    }
    return {};
}

} // namespace kviz
