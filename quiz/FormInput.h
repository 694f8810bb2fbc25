// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TForm1.h"

#include <QString>

#include <functional>

namespace kviz {

// What the pupil does to the window, under the focus and key rules of the toolkit the programs
// were designed on. The view and the headless driver both go through here, so they cannot differ.
// Every handler (and every change of the answer box) runs through the host's runner, which shows
// an escaping error. While the pupil's name dialog shows, only its controls answer: Enter presses
// its OK, Escape closes it, Tab goes round its boxes and button.
class FormInput {
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    FormInput(TForm1& form, Runner run);

    // A mouse click: on a visible, enabled control the focus moves to it (when it can take the
    // focus) and its click handler runs; otherwise nothing happens.
    void click(const QString& name);
    // Characters typed one at a time into the focused control: appended to a writable edit box
    // (one change each), or keys while a button has the focus (space presses it, a mnemonic
    // letter presses its button).
    void type(const QString& text);
    void backspace();
    // Replaces the focused writable edit box's text at once, cut to its maximum length.
    void paste(const QString& text);
    void enter();
    void escape();
    void tab(bool backwards);
    // Alt+letter: presses the button whose mnemonic is that letter, if visible and enabled.
    void alt(QChar letter);
    void tick();

    // The first visible, enabled button whose caption has `letter` as mnemonic ("&Kilép" -> K),
    // matched without regard to case, or "" when no button can answer to it.
    QString mnemonicButton(QChar letter) const;
    // Whether the focused control takes typed and pasted text: a visible, enabled, writable box.
    bool takesText() const { return focusedEditIsWritable(); }

private:
    // One step of the form's through the host's runner.
    void run(const std::function<void()>& handler);
    void press(const QString& button);
    bool focusedEditIsWritable() const;
    // A control the name dialog keeps from answering while it shows.
    bool outsideTheDialog(const QString& name) const;

    TForm1& form_;
    Runner run_;
};

} // namespace kviz
