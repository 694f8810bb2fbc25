// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"
#include "Drawings.h"

#include <QPainterPath>
#include <QPolygonF>

namespace drawings {

using namespace canvas;

namespace {

enum class Tool { Select, Magnifier, Pencil, Fill, Text, Eraser, Line, Spray, Rectangle, Ellipse };

void toolIcon(QPainter& p, Tool t, const QRectF& b) {
    const QPointF c = b.center();
    p.save();
    p.setPen(QPen(colour::black, 1));
    p.setBrush(Qt::NoBrush);
    switch (t) {
    case Tool::Select:
        p.setPen(QPen(colour::black, 1, Qt::DashLine));
        p.drawRect(b.adjusted(5, 6, -5, -6));
        break;
    case Tool::Magnifier:
        p.setPen(QPen(colour::black, 2));
        p.drawEllipse(QPointF(c.x() - 3, c.y() - 3), 6, 6);
        p.setPen(QPen(colour::brown, 3));
        p.drawLine(QPointF(c.x() + 2, c.y() + 2), QPointF(c.x() + 8, c.y() + 8));
        break;
    case Tool::Pencil:
        p.setPen(QPen(colour::yellow, 5));
        p.drawLine(QPointF(c.x() + 8, c.y() - 8), QPointF(c.x() - 4, c.y() + 4));
        p.setPen(QPen(colour::black, 3));
        p.drawLine(QPointF(c.x() - 5, c.y() + 5), QPointF(c.x() - 8, c.y() + 8));
        break;
    case Tool::Fill: {
        p.setBrush(colour::silver);
        p.drawPolygon(QPolygonF({QPointF(c.x() - 8, c.y() - 2), QPointF(c.x(), c.y() - 9),
                                 QPointF(c.x() + 7, c.y() - 2), QPointF(c.x() - 1, c.y() + 6)}));
        p.setBrush(colour::blue);
        p.setPen(colour::blue);
        p.drawEllipse(QPointF(c.x() + 8, c.y() + 6), 3, 4);
        break;
    }
    case Tool::Text:
        text(p, b, QStringLiteral("A"), 18, true, Qt::AlignCenter);
        break;
    case Tool::Eraser:
        p.setBrush(colour::pink);
        p.drawPolygon(QPolygonF({QPointF(c.x() - 9, c.y() + 3), QPointF(c.x() - 1, c.y() - 6),
                                 QPointF(c.x() + 9, c.y() - 1), QPointF(c.x() + 1, c.y() + 8)}));
        break;
    case Tool::Line:
        p.setPen(QPen(colour::black, 2));
        p.drawLine(QPointF(c.x() - 8, c.y() + 8), QPointF(c.x() + 8, c.y() - 8));
        break;
    case Tool::Spray:
        p.setBrush(colour::grey);
        p.drawRect(QRectF(c.x() - 8, c.y() - 2, 7, 11));
        p.setPen(colour::black);
        for (const QPointF& d : {QPointF(2, -6), QPointF(5, -3), QPointF(7, -8), QPointF(4, -9),
                                 QPointF(8, -4), QPointF(1, -2)})
            p.drawPoint(c + d);
        break;
    case Tool::Rectangle:
        p.setPen(QPen(colour::black, 2));
        p.drawRect(b.adjusted(5, 7, -5, -7));
        break;
    case Tool::Ellipse:
        p.setPen(QPen(colour::black, 2));
        p.drawEllipse(b.adjusted(4, 7, -4, -7));
        break;
    }
    p.restore();
}

void colourBox(QPainter& p, const QRectF& area) {
    using namespace colour;
    const QList<QColor> colours = {black,  grey,  darkRed, red,   orange, yellow,
                                   green,  teal,  blue,    navy,  purple, white,
                                   silver, brown, pink,    cream, sky,    darkGreen};
    const qreal size = 12;
    for (int i = 0; i < colours.size(); ++i) {
        const QRectF box(area.left() + 40 + (i / 2) * (size + 2),
                         area.top() + 2 + (i % 2) * (size + 2), size, size);
        p.setPen(colour::dark);
        p.setBrush(colours[i]);
        p.drawRect(box);
    }
    // The current colours: first (front) and second (behind).
    p.setBrush(colour::white);
    p.drawRect(QRectF(area.left() + 14, area.top() + 10, 16, 16));
    p.setBrush(colour::black);
    p.drawRect(QRectF(area.left() + 6, area.top() + 3, 16, 16));
}

} // namespace

void paintTools(QPainter& p) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), colour::face);
    // Tool box: two columns; the numbered tools carry their badge beside them.
    const QList<QPair<Tool, int>> tools = {
        {Tool::Select, 0},    {Tool::Magnifier, 0}, {Tool::Pencil, 1}, {Tool::Fill, 2},
        {Tool::Text, 3},      {Tool::Eraser, 4},    {Tool::Line, 0},   {Tool::Spray, 0},
        {Tool::Rectangle, 5}, {Tool::Ellipse, 6}};
    const qreal left = 120, top = 12, size = 30;
    for (int i = 0; i < tools.size(); ++i) {
        const int col = i % 2, row = i / 2;
        const QRectF b(left + col * (size + 2), top + row * (size + 4), size, size);
        bevelBox(p, b, colour::paper);
        toolIcon(p, tools[i].first, b);
        if (tools[i].second > 0) {
            const QPointF badge = col == 0 ? QPointF(b.left() - 22, b.center().y())
                                           : QPointF(b.right() + 22, b.center().y());
            p.setPen(colour::black);
            p.drawLine(badge + QPointF(col == 0 ? 9 : -9, 0),
                       QPointF(col == 0 ? b.left() - 1 : b.right() + 1, b.center().y()));
            numberBadge(p, badge, tools[i].second);
        }
    }
}

void paintWindow(QPainter& p, const std::function<void(QPainter&, const QRectF&)>& drawing) {
    const QRectF client =
        windowFrame(p, QRectF(0, 0, kWidth - 1, kHeight - 1), QStringLiteral("rajz.png – Paint"));
    const QRectF sheet(client.left() + 4, client.top() + 4, client.width() - 8,
                       client.height() - 40);
    p.setPen(colour::grey);
    p.setBrush(colour::white);
    p.drawRect(sheet);
    colourBox(p, QRectF(client.left(), sheet.bottom() + 3, client.width(), 32));
    p.save();
    p.setClipRect(sheet.adjusted(1, 1, 0, 0));
    drawing(p, sheet);
    p.restore();
}

void paintPixels(QPainter& p) {
    // A heart, enlarged so that every pixel is a square with a grid between them.
    const QStringList rows = {"............", "..##....##..", ".####..####.", "############",
                              "############", ".##########.", "..########..", "...######...",
                              "....####....", ".....##.....", "............"};
    const qreal cell = 17;
    const qreal left = (kWidth - 12 * cell) / 2, top = (kHeight - rows.size() * cell) / 2;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            p.setPen(colour::silver);
            p.setBrush(rows[r][c] == QLatin1Char('#') ? colour::red : colour::white);
            p.drawRect(QRectF(left + c * cell, top + r * cell, cell, cell));
        }
}

} // namespace drawings
