// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace kviz {

// A button as the designed desktop drew it: while it has the keyboard focus, a dotted focus
// rectangle inside its border shows the pupil which button Enter and space will press.
class BitButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kviz
