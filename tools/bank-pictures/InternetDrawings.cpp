// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"
#include "Drawings.h"

namespace drawings {

using namespace canvas;

namespace {

// Draws within 12 by 14 from o. Saving and restoring the painter keeps the caller's pen and brush
// unchanged.
void padlock(QPainter& p, QPointF o) {
    p.save();
    p.setPen(QPen(colour::dark, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is half a turn. It runs
    // counter-clockwise from the right and gives the upper half, whose ends meet the top of the
    // lock's body at y + 5.
    p.drawArc(QRectF(o.x() + 2, o.y(), 8, 10), 0, 180 * 16);
    p.setPen(colour::dark);
    p.setBrush(colour::orange);
    p.drawRect(QRectF(o.x(), o.y() + 5, 12, 9));
    p.restore();
}

// One labelled line of the message form, 20 high. Only y varies, so the labels and boxes of all
// lines stay aligned.
void field(QPainter& p, qreal y, const QString& label, const QString& value) {
    text(p, QRectF(8, y, 74, 20), label, 11, true);
    p.setPen(colour::grey);
    p.setBrush(colour::white);
    p.drawRect(QRectF(84, y, 226, 20));
    text(p, QRectF(88, y, 220, 20), value, 11);
}

} // namespace

// Draws the window and address bar first, then hands the remaining area to the page function. That
// function must not be empty, because calling an empty std::function throws.
void browser(QPainter& p, const QString& url, bool secure,
             const std::function<void(QPainter&, const QRectF&)>& page) {
    const QRectF client =
        windowFrame(p, QRectF(0, 0, kWidth - 1, kHeight - 1), QStringLiteral("Böngésző"));
    // Back and forward, then the address bar.
    const qreal y = client.top() + 4;
    for (int i = 0; i < 2; ++i) {
        p.setPen(colour::dark);
        p.setBrush(colour::paper);
        p.drawEllipse(QRectF(6 + i * 22, y, 18, 18));
        text(p, QRectF(6 + i * 22, y, 18, 18), i == 0 ? QStringLiteral("◀") : QStringLiteral("▶"),
             9, false, Qt::AlignCenter);
    }
    const QRectF bar(52, y, kWidth - 60, 20);
    p.setPen(colour::grey);
    p.setBrush(colour::white);
    p.drawRoundedRect(bar, 6, 6);
    qreal x = bar.left() + 6;
    // The padlock follows the flag, not the address, so the caller has to keep the two consistent.
    if (secure) {
        padlock(p, QPointF(x, y + 3));
        // The lock's 12 plus a gap of 6. Without a lock the address starts further left and leaves
        // no hole.
        x += 18;
    }
    text(p, QRectF(x, y, bar.right() - x - 4, 20), url, 12);
    // The page begins 6 below the bar and stops 2 above the bottom of the client area, which is
    // why 8 is subtracted from the height.
    const QRectF area(client.left() + 2, bar.bottom() + 6, client.width() - 4,
                      client.bottom() - bar.bottom() - 8);
    p.fillRect(area, colour::white);
    p.save();
    // Pages are clipped to their area, so long text cannot run over the window frame. The save and
    // restore around the call also undo the clip and any pen or brush the page sets.
    p.setClipRect(area);
    page(p, area);
    p.restore();
}

void schoolPage(QPainter& p, const QRectF& area) {
    p.fillRect(QRectF(area.left(), area.top(), area.width(), 30), colour::darkGreen);
    // This text box is as wide as the area but starts 10 further in, so it sticks out on the right
    // and relies on the clip set by browser.
    text(p, QRectF(area.left() + 10, area.top(), area.width(), 30),
         QStringLiteral("Petőfi Sándor Általános Iskola"), 13, true,
         Qt::AlignLeft | Qt::AlignVCenter, colour::white);
    text(p, QRectF(area.left() + 10, area.top() + 36, area.width(), 20),
         QStringLiteral("Órarend – 6. b osztály"), 13, true);
    const QStringList days = {QStringLiteral("Hétfő"), QStringLiteral("Kedd"),
                              QStringLiteral("Szerda")};
    const QStringList lessons = {QStringLiteral("matematika"), QStringLiteral("digitális kultúra"),
                                 QStringLiteral("magyar")};
    // The loop counts days but also indexes lessons, so both lists must have the same length.
    // Three rows of 22 starting at 62 end at 128 below the area's top.
    for (int i = 0; i < days.size(); ++i) {
        const qreal y = area.top() + 62 + i * 22;
        p.setPen(colour::silver);
        p.setBrush(i % 2 ? colour::white : colour::paper);
        p.drawRect(QRectF(area.left() + 10, y, area.width() - 20, 22));
        text(p, QRectF(area.left() + 14, y, 80, 22), days[i], 11, true);
        text(p, QRectF(area.left() + 100, y, 200, 22), lessons[i], 11);
    }
}

void prizePopup(QPainter& p, const QRectF& area) {
    p.fillRect(area, colour::cream);
    // The box is inset from the area on all sides, so it looks like a separate window lying on the
    // page.
    const QRectF box = area.adjusted(24, 10, -24, -10);
    p.setPen(QPen(colour::red, 3));
    p.setBrush(colour::yellow);
    p.drawRect(box);
    text(p, QRectF(box.left(), box.top() + 6, box.width(), 24), QStringLiteral("GRATULÁLUNK!"), 18,
         true, Qt::AlignCenter, colour::red);
    text(p, QRectF(box.left() + 6, box.top() + 32, box.width() - 12, 40),
         QStringLiteral("Nyertél egy új telefont!\nAdd meg a neved és a lakcímed!"), 11, true,
         Qt::AlignCenter, colour::black);
    // The button is placed from the bottom of the box and the texts from its top. The message ends
    // at 72 and the button starts 40 above the bottom, so a box lower than 112 would make them
    // overlap.
    const QRectF button(box.center().x() - 60, box.bottom() - 40, 120, 28);
    p.setPen(colour::darkGreen);
    p.setBrush(colour::green);
    p.drawRoundedRect(button, 6, 6);
    text(p, button, QStringLiteral("Kattints ide!"), 13, true, Qt::AlignCenter, colour::white);
}

// Uses fixed canvas positions and ignores the client rectangle that windowFrame returns. The parts
// are stacked by hand: button 22 to 42, fields 48 to 116, attachment to 140 and message 144 to
// 194, so making one taller means moving those below it.
void email(QPainter& p) {
    windowFrame(p, QRectF(0, 0, kWidth - 1, kHeight - 1), QStringLiteral("Új üzenet"));
    const QRectF send(8, 22, 60, 20);
    p.setPen(colour::navy);
    p.setBrush(colour::blue);
    p.drawRoundedRect(send, 4, 4);
    text(p, send, QStringLiteral("Küldés"), 11, true, Qt::AlignCenter, colour::white);
    field(p, 48, QStringLiteral("Címzett:"), QStringLiteral("anna.kovacs@pelda.hu"));
    field(p, 72, QStringLiteral("Másolat:"), QStringLiteral("bela@pelda.hu"));
    field(p, 96, QStringLiteral("Tárgy:"), QStringLiteral("Kirándulás"));
    // The attachment: a paper clip and the file's name.
    p.setPen(QPen(colour::dark, 2));
    // The clip is only an outline; otherwise it would be filled with the white brush left by the
    // last field.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(88, 122, 7, 16), 3, 3);
    text(p, QRectF(100, 120, 200, 20), QStringLiteral("terkep.jpg (240 KB)"), 11);
    p.setPen(colour::grey);
    p.setBrush(colour::white);
    p.drawRect(QRectF(8, 144, 302, 50));
    // The default alignment of the other texts would not suit a message, so it is set to start at
    // the top left, and the line break in the string separates the greeting from the body.
    text(p, QRectF(12, 146, 296, 46),
         QStringLiteral("Szia Anna!\nKüldöm a szombati kirándulás térképét."), 11, false,
         Qt::AlignLeft | Qt::AlignTop);
}

} // namespace drawings
