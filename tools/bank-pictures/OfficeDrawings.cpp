// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"
#include "Drawings.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace drawings {

using namespace canvas;

namespace {

enum class Align { Left, Centre, Right, Justify };

// Lays the words out greedily in lines of the given width and draws them with the alignment; a
// justified paragraph stretches every line but the last, as word processors do.
qreal paragraph(QPainter& p, const QRectF& box, const QString& s, Align align) {
    const QFont f = font(12);
    p.setFont(f);
    p.setPen(colour::black);
    const QFontMetricsF m(f);
    const QStringList words = s.split(QLatin1Char(' '));
    QList<QStringList> lines{{}};
    for (const QString& w : words) {
        QStringList candidate = lines.last();
        candidate.append(w);
        if (!lines.last().isEmpty() &&
            m.horizontalAdvance(candidate.join(QLatin1Char(' '))) > box.width())
            lines.append({w});
        else
            lines.last() = candidate;
    }
    qreal y = box.top();
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].join(QLatin1Char(' '));
        const qreal width = m.horizontalAdvance(line);
        const bool last = i == lines.size() - 1;
        if (align == Align::Justify && !last && lines[i].size() > 1) {
            qreal wordsWidth = 0;
            for (const QString& w : lines[i])
                wordsWidth += m.horizontalAdvance(w);
            const qreal gap = (box.width() - wordsWidth) / (lines[i].size() - 1);
            qreal x = box.left();
            for (const QString& w : lines[i]) {
                p.drawText(QPointF(x, y + m.ascent()), w);
                x += m.horizontalAdvance(w) + gap;
            }
        } else {
            qreal x = box.left();
            if (align == Align::Centre)
                x += (box.width() - width) / 2;
            else if (align == Align::Right)
                x += box.width() - width;
            p.drawText(QPointF(x, y + m.ascent()), line);
        }
        y += m.lineSpacing();
    }
    return y;
}

QRectF page(QPainter& p, const QRectF& r) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), colour::silver);
    p.fillRect(r.translated(3, 3), colour::grey);
    p.setPen(colour::dark);
    p.setBrush(colour::white);
    p.drawRect(r);
    return r.adjusted(14, 10, -14, -10);
}

} // namespace

void alignedParagraphs(QPainter& p) {
    const QRectF body = page(p, QRectF(30, 2, 286, 196)).adjusted(-4, -6, 4, 0);
    // Each paragraph runs over two or three lines, so that its ragged or straight edges show
    // the alignment.
    const QList<QPair<Align, QString>> paragraphs = {
        {Align::Left, QStringLiteral("A Balaton a legnagyobb tavunk. Közép-Európában "
                                     "sincs nála nagyobb.")},
        {Align::Centre, QStringLiteral("Télen a tó befagyhat, ilyenkor a jegén korcsolyázni "
                                       "is lehet.")},
        {Align::Right, QStringLiteral("A partján sok szép város és kis falu található, "
                                      "például Tihany.")},
        {Align::Justify, QStringLiteral("A Balaton vize sekély, ezért nyáron gyorsan "
                                        "felmelegszik, a gyerekek biztonságosan pancsolhatnak "
                                        "a part közelében.")}};
    qreal y = body.top();
    for (int i = 0; i < paragraphs.size(); ++i) {
        numberBadge(p, QPointF(15, y + 8), i + 1);
        y = paragraph(p, QRectF(body.left(), y, body.width(), 100), paragraphs[i].second,
                      paragraphs[i].first) +
            12;
    }
}

void formattedWords(QPainter& p) {
    page(p, QRectF(60, 4, 200, 192));
    const QList<QPair<QString, QFont>> words = {
        {QStringLiteral("alma"), font(24, true)},
        {QStringLiteral("körte"), font(24, false, true)},
        {QStringLiteral("szilva"), font(24, false, false, true)},
        {QStringLiteral("barack"), font(24)}};
    qreal y = 18;
    for (const auto& [word, f] : words) {
        p.setFont(f);
        p.setPen(colour::black);
        p.drawText(QRectF(90, y, 160, 40), Qt::AlignLeft | Qt::AlignVCenter, word);
        y += 42;
    }
}

void bulletList(QPainter& p) {
    const QRectF body = page(p, QRectF(60, 4, 200, 192));
    text(p, QRectF(body.left(), body.top(), body.width(), 24), QStringLiteral("Bevásárlólista"), 16,
         true);
    const QStringList items = {QStringLiteral("tej"), QStringLiteral("kenyér"),
                               QStringLiteral("alma"), QStringLiteral("sajt"),
                               QStringLiteral("paradicsom")};
    qreal y = body.top() + 34;
    for (const QString& item : items) {
        p.setPen(colour::black);
        p.setBrush(colour::black);
        p.drawEllipse(QPointF(body.left() + 16, y + 10), 3, 3);
        text(p, QRectF(body.left() + 30, y, 150, 20), item, 14);
        y += 26;
    }
}

void pageOrientations(QPainter& p) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), colour::silver);
    const QList<QRectF> pages = {QRectF(40, 30, 100, 140), QRectF(165, 50, 140, 100)};
    for (int i = 0; i < pages.size(); ++i) {
        const QRectF& r = pages[i];
        p.fillRect(r.translated(3, 3), colour::grey);
        p.setPen(colour::dark);
        p.setBrush(colour::white);
        p.drawRect(r);
        p.setPen(colour::grey);
        for (qreal y = r.top() + 14; y < r.bottom() - 10; y += 8)
            p.drawLine(QPointF(r.left() + 10, y), QPointF(r.right() - 10, y));
        numberBadge(p, QPointF(r.center().x(), r.top() - 14), i + 1);
    }
}

void spellingMistake(QPainter& p) {
    const QRectF body = page(p, QRectF(10, 40, 300, 120));
    const QFont f = font(18);
    p.setFont(f);
    p.setPen(colour::black);
    const QFontMetricsF m(f);
    const QString before = QStringLiteral("A "), wrong = QStringLiteral("billentyüzet"),
                  after = QStringLiteral(" kopott.");
    const QPointF base(body.left() + 4, body.center().y());
    p.drawText(base, before + wrong + after);
    // The red wavy underline under the mistyped word.
    const qreal x0 = base.x() + m.horizontalAdvance(before);
    const qreal x1 = x0 + m.horizontalAdvance(wrong);
    QPainterPath wave;
    wave.moveTo(x0, base.y() + 4);
    bool up = true;
    for (qreal x = x0 + 3; x <= x1; x += 3, up = !up)
        wave.lineTo(x, base.y() + (up ? 2 : 5));
    p.setPen(QPen(colour::red, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

void spreadsheet(QPainter& p, const QList<Cell>& cells, const QString& selected,
                 const QString& formula, bool showName) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), colour::face);
    // The name box and the formula bar.
    p.setPen(colour::grey);
    p.setBrush(colour::white);
    p.drawRect(QRectF(4, 4, 50, 20));
    p.drawRect(QRectF(84, 4, 232, 20));
    if (showName)
        text(p, QRectF(8, 4, 44, 20), selected, 12);
    text(p, QRectF(60, 4, 22, 20), QStringLiteral("fx"), 11, true, Qt::AlignCenter, colour::navy);
    text(p, QRectF(88, 4, 226, 20), formula, 12);

    const qreal left = 4, top = 30, head = 24, width = 62, height = 24;
    const int columns = 5, rows = 6;
    for (int c = 0; c < columns; ++c) {
        const QRectF b(left + head + c * width, top, width, 20);
        bevelBox(p, b, colour::face);
        text(p, b, QString(QLatin1Char(static_cast<char>('A' + c))), 11, true, Qt::AlignCenter);
    }
    for (int r = 0; r < rows; ++r) {
        const QRectF b(left, top + 20 + r * height, head, height);
        bevelBox(p, b, colour::face);
        text(p, b, QString::number(r + 1), 11, true, Qt::AlignCenter);
        for (int c = 0; c < columns; ++c) {
            p.setPen(colour::silver);
            p.setBrush(colour::white);
            p.drawRect(QRectF(left + head + c * width, top + 20 + r * height, width, height));
        }
    }
    auto cellBox = [&](const QString& address) {
        const int c = address[0].unicode() - 'A';
        const int r = address.mid(1).toInt() - 1;
        return QRectF(left + head + c * width, top + 20 + r * height, width, height);
    };
    for (const Cell& cell : cells) {
        bool number = false;
        cell.text.toDouble(&number);
        text(p, cellBox(cell.address).adjusted(3, 0, -3, 0), cell.text, 12, cell.text == "?",
             number ? Qt::AlignRight | Qt::AlignVCenter
                    : (cell.text == "?" ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (!selected.isEmpty()) {
        p.setPen(QPen(colour::darkGreen, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellBox(selected).adjusted(1, 1, -1, -1));
    }
}

} // namespace drawings
