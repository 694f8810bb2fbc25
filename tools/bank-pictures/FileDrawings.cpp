// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"
#include "Drawings.h"

namespace drawings {

using namespace canvas;

void folderTree(QPainter& p, const QString& drive, const QList<TreeEntry>& entries) {
    const QRectF client =
        windowFrame(p, QRectF(0, 0, kWidth - 1, kHeight - 1), QStringLiteral("Intéző"));
    p.fillRect(client, colour::white);
    // The drive takes a row too, hence the + 1, which also keeps the division valid for an empty
    // list. Rows are 20 high until they no longer fit: a height of 170 with eight entries gives
    // 162 / 9 = 18.
    const qreal row = std::min<qreal>(20, (client.height() - 8) / (entries.size() + 1));
    qreal y = client.top() + 4;
    // The drive.
    p.setPen(colour::dark);
    p.setBrush(colour::silver);
    p.drawRect(QRectF(10, y + 3, 16, 10));
    p.setBrush(colour::green);
    p.drawRect(QRectF(21, y + 9, 3, 2));
    text(p, QRectF(32, y, 200, row), drive, 12, true);
    // The top of the latest row at each depth: a line runs down from a folder to each of its
    // entries, past whatever lies between them, so the tree reads without gaps.
    QList<qreal> parentTop{y};
    for (const TreeEntry& e : entries) {
        y += row;
        const qreal x = 12 + e.depth * 22;
        // The line starts 16 below the top of the parent's row. If no parent is recorded, as for
        // depth 0, value() falls back to the row just above.
        const qreal from = parentTop.value(e.depth - 1, y - row) + 16;
        p.setPen(QPen(colour::grey, 1, Qt::DotLine));
        p.drawLine(QPointF(x - 14, from), QPointF(x - 14, y + row / 2));
        p.drawLine(QPointF(x - 14, y + row / 2), QPointF(x - 2, y + row / 2));
        // Cutting the list here forgets deeper rows of a finished branch, so later entries cannot
        // attach to them. Going from depth 4 to depth 1 leaves two values. Depth may grow by only
        // one at a time, as a skipped level would be recorded as 0.
        parentTop.resize(e.depth + 1);
        parentTop[e.depth] = y;
        if (e.folder)
            folderIcon(p, QPointF(x, y + row / 2 - 7));
        else
            fileIcon(p, QPointF(x, y + row / 2 - 8));
        text(p, QRectF(x + 20, y, 240, row), e.name, 12, e.folder);
    }
}

void fileList(QPainter& p, const QList<QStringList>& rows) {
    const QRectF client =
        windowFrame(p, QRectF(0, 0, kWidth - 1, kHeight - 1), QStringLiteral("Dokumentumok"));
    p.fillRect(client, colour::white);
    const qreal cols[] = {8, 150, 236};
    const QStringList head = {QStringLiteral("Név"), QStringLiteral("Méret"),
                              QStringLiteral("Típus")};
    qreal y = client.top() + 4;
    for (int c = 0; c < 3; ++c) {
        const qreal right = c < 2 ? cols[c + 1] - 4 : kWidth - 6;
        bevelBox(p, QRectF(cols[c], y, right - cols[c], 20), colour::face);
        // The size heading is aligned right like its values, and both end at x = 228.
        text(p, QRectF(cols[c] + 4, y, right - cols[c] - 8, 20), head[c], 11, true,
             c == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (const QStringList& r : rows) {
        // Stepping down before drawing puts the first row below the headings. Nothing limits the
        // number of rows, so the caller must pass a list that fits.
        y += 26;
        fileIcon(p, QPointF(cols[0] + 2, y + 2));
        text(p, QRectF(cols[0] + 22, y, 120, 20), r[0], 12);
        text(p, QRectF(cols[1], y, cols[2] - cols[1] - 8, 20), r[1], 12, false,
             Qt::AlignRight | Qt::AlignVCenter);
        text(p, QRectF(cols[2] + 4, y, 80, 20), r[2], 11);
    }
}

} // namespace drawings
