// SPDX-License-Identifier: GPL-3.0-or-later
#include "BitButton.h"

#include <QPainter>

namespace kviz {

void BitButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    // Every other pixel of a one-pixel frame, 4 pixels inside the button's edge: the border is
    // 2 pixels and the rectangle keeps clear of it, as the designed desktop drew it.
    constexpr int inset = 4;
    const QRect r = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    if (r.width() < 2 || r.height() < 2)
        return;
    QPainter p(this);
    const QBrush dots(palette().color(QPalette::Active, QPalette::ButtonText), Qt::Dense4Pattern);
    p.fillRect(QRect(r.left(), r.top(), r.width() + 1, 1), dots);
    p.fillRect(QRect(r.left(), r.bottom(), r.width() + 1, 1), dots);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() + 1), dots);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height() + 1), dots);
}

} // namespace kviz
