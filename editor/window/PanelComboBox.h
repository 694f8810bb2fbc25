// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QWheelEvent>

namespace kviz::editor {

// A combo box among fields that scroll: the mouse wheel changes its choice only while it has the
// keyboard. Over one without the focus the wheel scrolls the fields, as the teacher meant, and
// never changes a question by passing over it.
class PanelComboBox : public QComboBox {
public:
    explicit PanelComboBox(QWidget* parent = nullptr) : QComboBox(parent) {
        // Qt's default, the wheel's focus, would take the keyboard before the wheel is read.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore(); // on to the scroll area
    }
};

} // namespace kviz::editor
