// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"
#include "Drawings.h"

namespace drawings {

using namespace canvas;

namespace {

// Where each device stands on the desk, and where its badge goes.
struct Placement {
    // In canvas pixels. The drawing code sizes its details from this box, although a few parts,
    // such as the mouse cable, reach outside it.
    QRectF box;
    QPointF badge;
};

// Gives each device one fixed place, whatever its number or position in the list. Listing a device
// twice would therefore draw it and its badge on the same spot.
Placement placement(Device d) {
    switch (d) {
    case Device::Monitor:
        return {{95, 18, 120, 92}, {86, 26}};
    case Device::Tower:
        return {{228, 30, 50, 110}, {292, 38}};
    case Device::Keyboard:
        return {{80, 140, 150, 40}, {70, 160}};
    case Device::Mouse:
        return {{246, 150, 22, 32}, {284, 166}};
    case Device::Printer:
        return {{8, 70, 76, 56}, {18, 56}};
    case Device::Speaker:
        return {{290, 80, 24, 50}, {302, 146}};
    }
    // Reached only by a value that is none of the enumerators; it yields an empty box and a badge
    // at the origin.
    return {};
}

void drawDevice(QPainter& p, Device d, const QRectF& r) {
    p.setPen(colour::black);
    switch (d) {
    case Device::Monitor: {
        p.setBrush(colour::dark);
        // The bottom 18 of the box is kept for the stand: a neck of 10 and a foot of 8.
        p.drawRect(r.adjusted(0, 0, 0, -18));
        p.setBrush(colour::sky);
        // The bottom inset of 25 is the stand's 18 plus the 7 used on the other sides, so the
        // border around the screen is even.
        p.drawRect(r.adjusted(7, 7, -7, -25));
        p.setBrush(colour::grey);
        p.drawRect(QRectF(r.center().x() - 8, r.bottom() - 18, 16, 10));
        p.drawRect(QRectF(r.center().x() - 30, r.bottom() - 8, 60, 8));
        break;
    }
    case Device::Tower:
        p.setBrush(colour::silver);
        p.drawRect(r);
        p.setBrush(colour::dark);
        p.drawRect(QRectF(r.left() + 8, r.top() + 12, r.width() - 16, 8));
        p.drawRect(QRectF(r.left() + 8, r.top() + 26, r.width() - 16, 8));
        p.setBrush(colour::green);
        p.drawEllipse(QPointF(r.center().x(), r.bottom() - 18), 5, 5);
        break;
    case Device::Keyboard: {
        p.setBrush(colour::silver);
        p.drawRect(r);
        p.setBrush(colour::white);
        // Fourteen columns share the width left after a margin of 3 on both sides: (150 - 6) / 14
        // is about 10.3, of which 2 is the gap between keys.
        const qreal key = (r.width() - 6) / 14;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 14; ++col) {
                // Columns 3 to 10 of the last row stay empty, and the space bar drawn after the
                // loops fills exactly those eight.
                if (row == 3 && col > 2 && col < 11)
                    continue;
                p.drawRect(QRectF(r.left() + 3 + col * key, r.top() + 3 + row * 9, key - 2, 7));
            }
        p.drawRect(QRectF(r.left() + 3 + 3 * key, r.top() + 30, 8 * key - 2, 7)); // space bar
        break;
    }
    case Device::Mouse:
        p.setBrush(colour::silver);
        p.drawRoundedRect(r, 10, 12);
        p.drawLine(QPointF(r.left(), r.top() + 12), QPointF(r.right(), r.top() + 12));
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + 12));
        // The cable leaves from the top centre and runs 14 up and to the left, beyond the device's
        // box.
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x() - 14, r.top() - 14));
        break;
    case Device::Printer:
        p.setBrush(colour::white);
        p.drawRect(QRectF(r.left() + 14, r.top(), r.width() - 28, 18)); // paper in
        p.setBrush(colour::silver);
        // The body starts 4 above the lower end of the input sheet and is painted over it, so the
        // paper seems to go in. The output sheet is painted after the body and overlaps its lower
        // edge, so it seems to come out.
        p.drawRect(QRectF(r.left(), r.top() + 14, r.width(), r.height() - 24));
        p.setBrush(colour::white);
        p.drawRect(QRectF(r.left() + 10, r.bottom() - 14, r.width() - 20, 14)); // paper out
        p.setPen(colour::blue);
        p.drawLine(QPointF(r.left() + 16, r.bottom() - 8), QPointF(r.right() - 16, r.bottom() - 8));
        // Back to black, or the small lamp would get the blue outline of the printed line.
        p.setPen(colour::black);
        p.setBrush(colour::green);
        p.drawRect(QRectF(r.right() - 12, r.top() + 20, 5, 4));
        break;
    case Device::Speaker:
        p.setBrush(colour::dark);
        p.drawRect(r);
        p.setBrush(colour::grey);
        p.drawEllipse(QPointF(r.center().x(), r.top() + 12), 6, 6);
        p.drawEllipse(QPointF(r.center().x(), r.top() + 33), 9, 9);
        break;
    }
}

} // namespace

void devices(QPainter& p, const QList<QPair<Device, int>>& numbered) {
    p.fillRect(QRectF(0, 186, kWidth, 14), colour::brown); // the desk
    // Devices are painted in list order, so where two drawings touch, the later one is on top.
    for (const auto& [device, number] : numbered)
        drawDevice(p, device, placement(device).box);
    // Badges last, so that no device covers them.
    for (const auto& [device, number] : numbered)
        numberBadge(p, placement(device).badge, number);
}

// Lays the keys out from left to right, with x as the running left edge in a row. The highlight is
// found by comparing whole labels, so the argument must be spelled as in the table, and a label
// that is not there marks nothing.
void keyboard(QPainter& p, const QString& highlighted) {
    const QList<QStringList> rows = {
        {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Ö", "Ü", "Ó", "←"},
        {"Tab", "Q", "W", "E", "R", "T", "Z", "U", "I", "O", "P", "Ő", "Ú", "Enter"},
        {"Caps Lock", "A", "S", "D", "F", "G", "H", "J", "K", "L", "É", "Á", "Ű"},
        {"Shift", "Í", "Y", "X", "C", "V", "B", "N", "M", ",", ".", "-", "Shift"},
    };
    p.fillRect(QRectF(4, 30, 312, 150), colour::silver);
    const qreal unit = 19, top = 40;
    for (int r = 0; r < rows.size(); ++r) {
        qreal x = 10;
        for (int i = 0; i < rows[r].size(); ++i) {
            const QString& label = rows[r][i];
            // Each later test overrides the width set before it. Long labels first get 1.5 * 19 +
            // 6 = 34.5, or 42 for Caps Lock, and then the keys that end a row are stretched to a
            // fixed right edge.
            qreal w = unit;
            if (label.size() > 1 && label != QLatin1String("←"))
                w = label == QLatin1String("Caps Lock") ? 2 * unit + 4 : 1.5 * unit + 6;
            if (label == QLatin1String("←"))
                w = 300 - x + 6;
            // Enter fills what is left up to 310: Tab and twelve letters end at 10 + 34.5 + 228 =
            // 272.5, so it becomes 37.5 wide.
            if (r == 1 && label == QLatin1String("Enter"))
                w = 316 - x - 6;
            if (r == 2 && i == rows[r].size() - 1)
                w = unit;
            if (r == 3 && i == rows[r].size() - 1)
                w = 310 - x;
            const QRectF key(x, top + r * 32, w - 2, 28);
            // Shift occurs twice in the bottom row, and the second condition keeps the mark on the
            // left one. It also means that no other key of that row can be marked.
            const bool mark = (label == highlighted) && !(r == 3 && i > 0);
            bevelBox(p, key, mark ? colour::yellow : colour::white);
            if (mark) {
                p.setPen(QPen(colour::red, 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(key.adjusted(-2, -2, 2, 2));
            }
            // Longer labels get a smaller font to fit: Caps Lock 7, Tab, Shift and Enter 8, single
            // characters 12.
            text(p, key.adjusted(1, 1, -1, -1), label,
                 label.size() > 5   ? 7
                 : label.size() > 2 ? 8
                                    : 12,
                 true, Qt::AlignCenter);
            x += w;
        }
    }
    bevelBox(p, QRectF(90, top + 4 * 32, 140, 26), colour::white); // space bar
}

void windowButtons(QPainter& p) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), colour::white);
    p.fillRect(QRectF(0, 40, kWidth, 44), colour::title);
    text(p, QRectF(8, 40, 160, 44), QStringLiteral("Levél.txt"), 14, true,
         Qt::AlignLeft | Qt::AlignVCenter, colour::white);
    p.fillRect(QRectF(0, 84, kWidth, 116), colour::face);
    p.fillRect(QRectF(6, 110, kWidth - 12, 84), colour::white);
    for (int i = 0; i < 3; ++i) {
        // The buttons start at 170, 220 and 270, so the last one ends at 314, just inside the 320
        // wide canvas. Vertically they sit within the title bar.
        const QRectF b(170 + i * 50, 46, 44, 32);
        bevelBox(p, b, i == 2 ? colour::red : colour::face);
        p.setPen(QPen(i == 2 ? colour::white : colour::black, 3));
        p.setBrush(Qt::NoBrush);
        const QPointF c = b.center();
        if (i == 0)
            p.drawLine(QPointF(c.x() - 8, c.y() + 7), QPointF(c.x() + 8, c.y() + 7));
        else if (i == 1)
            p.drawRect(QRectF(c.x() - 8, c.y() - 7, 16, 14));
        else {
            p.drawLine(QPointF(c.x() - 7, c.y() - 7), QPointF(c.x() + 7, c.y() + 7));
            p.drawLine(QPointF(c.x() + 7, c.y() - 7), QPointF(c.x() - 7, c.y() + 7));
        }
        // The badge sits above the title bar, and the short line from 29 to 45 leads down to the
        // button, whose top is at 46.
        numberBadge(p, QPointF(b.center().x(), 20), i + 1);
        // Drops the thick pen of the symbol, which is white for the close button and would not
        // show on the white background.
        p.setPen(QPen(colour::black, 1));
        p.drawLine(QPointF(b.center().x(), 29), QPointF(b.center().x(), 45));
    }
}

} // namespace drawings
