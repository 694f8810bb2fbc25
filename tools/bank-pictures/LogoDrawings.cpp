// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"
#include "Drawings.h"
#include "Turtle.h"

#include <QPolygonF>
#include <QtMath>

namespace drawings {

using namespace canvas;

void turtle(QPainter& p, const QString& program) {
    const TurtleTrace trace = runTurtle(program);
    QRectF bounds(trace.position, QSizeF(0, 0));
    for (const QLineF& l : trace.lines)
        bounds = bounds.united(QRectF(l.p1(), l.p2()).normalized());
    // Fit the drawing into the canvas with a margin for the turtle, never enlarging more than
    // three times, and flip y: Logo's y grows upwards.
    const QRectF area(20, 16, kWidth - 40, kHeight - 32);
    qreal scale = 3;
    if (bounds.width() > 0)
        scale = std::min(scale, area.width() / bounds.width());
    if (bounds.height() > 0)
        scale = std::min(scale, area.height() / bounds.height());
    const QPointF mid = bounds.center();
    auto map = [&](QPointF pt) {
        return QPointF(area.center().x() + (pt.x() - mid.x()) * scale,
                       area.center().y() - (pt.y() - mid.y()) * scale);
    };
    p.setPen(QPen(colour::navy, 2, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& l : trace.lines)
        p.drawLine(map(l.p1()), map(l.p2()));

    // The turtle: a green triangle pointing where it looks.
    const QPointF at = map(trace.position);
    const qreal a = qDegreesToRadians(trace.heading);
    auto towards = [&](qreal angle, qreal length) {
        return at + QPointF(length * std::sin(a + angle), -length * std::cos(a + angle));
    };
    p.setPen(colour::darkGreen);
    p.setBrush(colour::green);
    p.drawPolygon(QPolygonF({towards(0, 9), towards(2.5, 7), towards(-2.5, 7)}));
}

} // namespace drawings
