// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormInput.h"

#include "ControlNames.h"

namespace kviz {

namespace {

// The mnemonic of a caption: the character after a single "&" ("&&" stands for a plain "&").
QChar mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1];
        ++i;
    }
    return {};
}

bool sameLetter(QChar a, QChar b) {
    return QString::compare(QString(a), QString(b), Qt::CaseInsensitive) == 0;
}

bool pressable(const Control& c) {
    return c.isButton() && c.visible && c.enabled;
}

bool canFocusNow(const Control& c) {
    return c.canTakeFocus() && c.visible && c.enabled;
}

// The text split into the characters the pupil types, a surrogate pair kept as one.
QStringList characters(const QString& text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out << text.mid(i, 2);
            ++i;
        } else {
            out << QString(text[i]);
        }
    }
    return out;
}

} // namespace

FormInput::FormInput(TForm1& form, Runner run) : form_(form), run_(std::move(run)) {}

bool FormInput::outsideTheDialog(const QString& name) const {
    return form_.controls().pupilDialogShown() && !pupilDialogControls().contains(name);
}

void FormInput::click(const QString& name) {
    if (form_.closeRequested() || !form_.controls().has(name) || outsideTheDialog(name))
        return;
    const Control& c = form_.controls()[name];
    if (!c.visible || !c.enabled)
        return;
    form_.controls().setFocus(name);
    if (TForm1::Handler h = form_.clickHandler(name))
        run([this, h] { (form_.*h)(); });
}

void FormInput::type(const QString& text) {
    for (const QString& ch : characters(text)) {
        // A handler may have moved the focus or closed the window between two characters.
        if (form_.closeRequested())
            return;
        const QString focused = form_.controls().focus();
        if (focused.isEmpty())
            continue;
        if (focusedEditIsWritable()) {
            const Control& box = form_.controls()[focused];
            if (box.maxLength > 0 && typedLength(box.text) >= box.maxLength)
                continue; // the box is full: the key is refused
            const QString after = box.text + ch;
            run([this, focused, after] { form_.pupilEdited(focused, after); });
            continue;
        }
        if (!form_.controls()[focused].isButton())
            continue; // the memo, the picture view and read-only boxes take keys for themselves
        if (ch == QLatin1String(" ")) {
            press(focused);
        } else if (ch.size() == 1 && !form_.controls().pupilDialogShown()) {
            const QString target = mnemonicButton(ch[0]);
            if (!target.isEmpty())
                press(target);
        }
    }
}

void FormInput::backspace() {
    if (form_.closeRequested() || !focusedEditIsWritable())
        return;
    const QString name = form_.controls().focus();
    const QString text = form_.controls()[name].text;
    if (text.isEmpty())
        return;
    qsizetype n = text.size() - 1;
    if (n > 0 && text[n].isLowSurrogate() && text[n - 1].isHighSurrogate())
        --n;
    const QString after = text.left(n);
    run([this, name, after] { form_.pupilEdited(name, after); });
}

void FormInput::paste(const QString& text) {
    if (form_.closeRequested() || !focusedEditIsWritable())
        return;
    const QString name = form_.controls().focus();
    const int max = form_.controls()[name].maxLength;
    const QString after = max > 0 ? firstTyped(text, max) : text;
    if (after == form_.controls()[name].text)
        return;
    run([this, name, after] { form_.pupilEdited(name, after); });
}

void FormInput::enter() {
    if (form_.closeRequested())
        return;
    const QString focused = form_.controls().focus();
    if (!focused.isEmpty() && form_.controls()[focused].isButton()) {
        press(focused);
        return;
    }
    const QString ok =
        form_.controls().pupilDialogShown() ? ctl::tanuloOK : form_.controls().defaultButton();
    if (!ok.isEmpty())
        press(ok);
}

void FormInput::escape() {
    if (form_.closeRequested())
        return;
    if (form_.controls().pupilDialogShown()) {
        run_([this] { form_.tanuloMegseClick(); });
        return;
    }
    const QString no = form_.controls().cancelButton();
    if (!no.isEmpty())
        press(no);
}

void FormInput::tab(bool backwards) {
    if (form_.closeRequested())
        return;
    ControlModel& controls = form_.controls();
    QStringList stops;
    const bool dialog = controls.pupilDialogShown();
    for (const QString& name : dialog ? pupilDialogControls() : form_.profile().tabOrder)
        if (controls.has(name) && canFocusNow(controls[name]))
            stops << name;
    if (stops.isEmpty())
        return;
    const qsizetype at = stops.indexOf(controls.focus());
    const qsizetype n = stops.size();
    qsizetype next = 0;
    if (at < 0)
        next = backwards ? n - 1 : 0;
    else
        next = backwards ? (at + n - 1) % n : (at + 1) % n;
    controls.setFocus(stops[next]);
}

void FormInput::alt(QChar letter) {
    if (form_.closeRequested() || form_.controls().pupilDialogShown())
        return;
    const QString target = mnemonicButton(letter);
    if (!target.isEmpty())
        press(target);
}

void FormInput::tick() {
    if (form_.closeRequested() || !form_.controls()[ctl::Timer1].enabled)
        return;
    run([this] { form_.Timer1Timer(); });
}

QString FormInput::mnemonicButton(QChar letter) const {
    // The first button in the window's order that can answer: a hidden or disabled button's
    // mnemonic does nothing, and another button with the same letter may then take it.
    for (const Control& c : form_.controls().all()) {
        if (!pressable(c))
            continue;
        const QChar m = mnemonicOf(c.text);
        if (!m.isNull() && sameLetter(m, letter))
            return c.name;
    }
    return {};
}

void FormInput::press(const QString& button) {
    if (form_.closeRequested() || !pressable(form_.controls()[button]) || outsideTheDialog(button))
        return;
    if (TForm1::Handler h = form_.clickHandler(button))
        run([this, h] { (form_.*h)(); });
}

void FormInput::run(const std::function<void()>& handler) {
    run_([this, &handler] { form_.runStep(handler); });
}

bool FormInput::focusedEditIsWritable() const {
    const QString& focused = form_.controls().focus();
    if (focused.isEmpty())
        return false;
    const Control& c = form_.controls()[focused];
    return c.type == ControlType::Edit && c.visible && c.enabled && !c.readOnly;
}

} // namespace kviz
