// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"
#include "Drawings.h"

namespace drawings {

using namespace canvas;

namespace {

struct Key {
    QString label;
    int row, column;
};

// The standard view of today's Windows calculator: a row of memory keys above a grid of four
// columns, with the functions on top and the digits, the operations and "=" below them.
constexpr int kMemoryKeys = 5, kColumns = 4, kRows = 6;

const QList<Key>& keys() {
    static const QList<Key> all = [] {
        QList<Key> k;
        const QList<QStringList> grid = {{"%", "CE", "C", "⌫"}, {"1/x", "x²", "²√x", "÷"},
                                         {"7", "8", "9", "×"},  {"4", "5", "6", "−"},
                                         {"1", "2", "3", "+"},  {"+/-", "0", ",", "="}};
        for (int r = 0; r < grid.size(); ++r)
            for (int c = 0; c < grid[r].size(); ++c)
                k.append({grid[r][c], r, c});
        return k;
    }();
    return all;
}

const QStringList& memoryKeys() {
    static const QStringList all = {"MC", "MR", "M+", "M-", "MS"};
    return all;
}

void key(QPainter& p, const QRectF& box, const QString& label, bool mark, bool function) {
    bevelBox(p, box, mark ? colour::yellow : function ? colour::face : colour::paper);
    if (mark) {
        p.setPen(QPen(colour::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(-1, -1, 1, 1));
    }
    const bool digit = label.size() == 1 && label[0].isDigit();
    const int size = label.size() > 2 ? 9 : digit ? 13 : label.size() == 1 ? 15 : 10;
    text(p, box, label, size, digit, Qt::AlignCenter, function ? colour::darkRed : colour::navy);
}

} // namespace

void calculator(QPainter& p, const QString& display, const QString& highlighted, bool memory) {
    const QRectF client = windowFrame(p, QRectF(70, 2, 180, 196), QStringLiteral("Számológép"));
    text(p, QRectF(client.left() + 8, client.top() + 1, 80, 14), QStringLiteral("Normál"), 9, true);
    const QRectF screen(client.left() + 8, client.top() + 16, client.width() - 16, 28);
    p.setPen(colour::grey);
    p.setBrush(colour::white);
    p.drawRect(screen);
    if (memory)
        text(p, screen.adjusted(4, 0, 0, 0), QStringLiteral("M"), 11, false,
             Qt::AlignLeft | Qt::AlignBottom);
    text(p, screen.adjusted(4, 0, -6, 0), display, 20, true, Qt::AlignRight | Qt::AlignVCenter);

    const qreal left = client.left() + 8, width = client.width() - 16;
    const qreal memoryTop = screen.bottom() + 4, memoryHeight = 16;
    for (int i = 0; i < kMemoryKeys; ++i) {
        const qreal w = width / kMemoryKeys;
        const QRectF box(left + i * w, memoryTop, w - 3, memoryHeight - 2);
        key(p, box, memoryKeys()[i], memoryKeys()[i] == highlighted, true);
    }
    const qreal top = memoryTop + memoryHeight + 2;
    const qreal w = width / kColumns, h = (client.bottom() - 4 - top) / kRows;
    for (const Key& k : keys()) {
        const QRectF box(left + k.column * w, top + k.row * h, w - 3, h - 3);
        key(p, box, k.label, k.label == highlighted, k.row < 2);
    }
}

} // namespace drawings
