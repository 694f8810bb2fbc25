// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlModel.h"

#include "ControlNames.h"
#include "Profile.h"
#include "QuestionRules.h"

#include <QtGlobal>

namespace kviz {

// Builds the window's controls from a profile as one flat list, then changes them through setters
// that share a pattern: find the control by name, return if the value is already there, store it,
// and tell the change listener. Disabling or hiding the focused control also clears the focus,
// after the change itself has been told. The name is the only key, and a setter given a name the
// list lacks aborts in at().
QString buttonKindName(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::OK:
        return QStringLiteral("bkOK");
    case ButtonKind::No:
        return QStringLiteral("bkNo");
    case ButtonKind::Retry:
        return QStringLiteral("bkRetry");
    case ButtonKind::None:
        break;
    }
    return {};
}

// Judges by type alone; setFocus adds the checks for enabled and visible.
bool Control::canTakeFocus() const {
    return type == ControlType::BitButton || type == ControlType::Edit ||
           type == ControlType::Memo || type == ControlType::PictureView;
}

namespace {

// Fields not set here keep their defaults, so a new control starts enabled, visible and editable.
Control make(const QString& name, ControlType type, const QString& text = {}) {
    Control c;
    c.name = name;
    c.type = type;
    c.text = text;
    return c;
}

Control button(const QString& name, const QString& caption, bool enabled,
               ButtonKind kind = ButtonKind::None) {
    Control c = make(name, ControlType::BitButton, caption);
    c.enabled = enabled;
    c.kind = kind;
    return c;
}

} // namespace

// The order of the add calls is the order all() hands out. Some controls depend on the profile:
// without hasTitleLabel there is no `cim`, and looking it up by operator[] aborts, so code serving
// several profiles asks has() first.
ControlModel::ControlModel(const Profile& p) {
    // The list stores its own copy, so properties of a local control have to be set before it is
    // added.
    auto add = [this](Control c) { controls_.push_back(std::move(c)); };

    add(make(ctl::Bevel1, ControlType::Bevel));
    add(make(ctl::Label1, ControlType::Label, p.gradeLabel));
    add(make(ctl::Bevel2, ControlType::Bevel));
    add(make(ctl::Bevel3, ControlType::Bevel));
    add(make(ctl::sor, ControlType::Label));
    add(make(ctl::Label3, ControlType::Label, QStringLiteral(". feladat")));
    add(make(ctl::Bevel4, ControlType::Bevel));
    add(make(ctl::pont, ControlType::Label, QStringLiteral("0")));
    add(make(ctl::Label4, ControlType::Label, QStringLiteral(" pont")));
    if (p.hasTitleLabel) {
        add(make(ctl::Bevel5, ControlType::Bevel));
        add(make(ctl::cim, ControlType::Label));
    }
    add(make(ctl::ido, ControlType::Label, QStringLiteral("ido")));

    Control memo = make(ctl::DBMemo1, ControlType::Memo);
    memo.readOnly = true;
    memo.visible = !p.memoHiddenOutsideQuestions;
    add(memo);
    if (p.hasPicture) {
        Control image = make(ctl::DBImage1, ControlType::PictureView);
        image.readOnly = true;
        add(image);
    }
    add(make(ctl::Image1, ControlType::StaticPicture));

    // Starts as the OK kind, which makes it the default button even while it is disabled and
    // captioned "?".
    add(button(ctl::javit, QStringLiteral("?"), false, ButtonKind::OK));
    for (const QString& letter : p.answerButtons)
        add(button(letter, letter.toUpper(), false));
    add(button(ctl::start, QStringLiteral("Gyakorlás"), false));
    add(button(ctl::teszt, QStringLiteral("Teszt"), false));
    add(button(ctl::jegy, QStringLiteral("teljesítmény"), false));
    add(button(ctl::menu, QStringLiteral("Menü"), false));
    add(button(ctl::kilep, QStringLiteral("&Kilép"), true, ButtonKind::Retry));

    Control edit = make(ctl::edit, ControlType::Edit);
    edit.visible = false;
    edit.maxLength = kTypedAnswerMax;
    add(edit);
    Control helyes = make(ctl::helyes, ControlType::Edit, QStringLiteral("A helyes válasz:"));
    helyes.visible = false;
    add(helyes);
    Control helyesen = make(ctl::helyesen, ControlType::Label);
    helyesen.visible = false;
    add(helyesen);

    for (const TopicButton& t : p.topics)
        add(button(t.control, t.caption, true));
    add(make(ctl::Timer1, ControlType::Timer));

    // The pupil's name and class, asked before a test whose result is kept: last, so that it
    // lies over the window while it shows.
    const auto hidden = [](Control c) {
        c.visible = false;
        return c;
    };
    add(hidden(make(ctl::tanuloAblak, ControlType::Label)));
    add(hidden(make(ctl::tanuloKeret, ControlType::Bevel)));
    add(hidden(make(ctl::tanuloCim, ControlType::Label, QStringLiteral("Ki írja a tesztet?"))));
    add(hidden(make(ctl::tanuloNevFelirat, ControlType::Label, QStringLiteral("Név:"))));
    Control name = hidden(make(ctl::tanulonev, ControlType::Edit));
    name.maxLength = kPupilNameMax;
    add(name);
    add(hidden(make(ctl::osztalyFelirat, ControlType::Label, QStringLiteral("Osztály:"))));
    Control group = hidden(make(ctl::osztaly, ControlType::Edit));
    group.maxLength = kPupilGroupMax;
    add(group);
    // Its caption is "OK" but its kind is None, so defaultButton does not find it by that caption.
    add(hidden(button(ctl::tanuloOK, QStringLiteral("OK"), true)));

    // Assigned directly, past the checks in setFocus, so the profile's topics have to include
    // `tema1`.
    focus_ = ctl::tema1;
}

// Built on the first call and shared afterwards. The order repeats that of the constructor's last
// add calls, and the two have to be changed together.
const QStringList& pupilDialogControls() {
    static const QStringList names{ctl::tanuloAblak,      ctl::tanuloKeret, ctl::tanuloCim,
                                   ctl::tanuloNevFelirat, ctl::tanulonev,   ctl::osztalyFelirat,
                                   ctl::osztaly,          ctl::tanuloOK};
    return names;
}

// The backdrop alone stands for the whole dialog, so whoever shows or hides the dialog must
// include it.
bool ControlModel::pupilDialogShown() const {
    return (*this)[ctl::tanuloAblak].visible;
}

// A linear scan. The pointer stays good because the list grows only in the constructor.
Control* ControlModel::find(const QString& name) {
    for (Control& c : controls_)
        if (c.name == name)
            return &c;
    return nullptr;
}

const Control* ControlModel::find(const QString& name) const {
    return const_cast<ControlModel*>(this)->find(name);
}

Control& ControlModel::at(const QString& name) {
    Control* c = find(name);
    if (!c)
        qFatal("no control named %s", qPrintable(name));
    return *c;
}

const Control& ControlModel::operator[](const QString& name) const {
    return const_cast<ControlModel*>(this)->at(name);
}

// Runs after the field is stored, so a listener that reads the control sees the new value. The
// test is needed because calling an empty std::function throws.
void ControlModel::changed(const Control& c) {
    if (changed_)
        changed_(c.name);
}

void ControlModel::dropFocusIfUnable(const Control& c) {
    // The window keeps the focus itself when the focused control goes away; nothing moves on.
    if (focus_ == c.name && (!c.enabled || !c.visible))
        clearFocus();
}

void ControlModel::setText(const QString& name, const QString& text) {
    Control& c = at(name);
    // The limit is applied before the comparison, so a long text that comes down to the one
    // already held counts as no change. A maxLength of 0 takes the text whole.
    const QString t = c.maxLength > 0 ? firstTyped(text, c.maxLength) : text;
    if (c.text == t)
        return;
    c.text = t;
    changed(c);
}

void ControlModel::setEnabled(const QString& name, bool enabled) {
    Control& c = at(name);
    if (c.enabled == enabled)
        return;
    c.enabled = enabled;
    changed(c);
    // Comes last, so the listener hears of the disabled control before it hears that the focus is
    // gone.
    dropFocusIfUnable(c);
}

void ControlModel::setVisible(const QString& name, bool visible) {
    Control& c = at(name);
    if (c.visible == visible)
        return;
    c.visible = visible;
    changed(c);
    dropFocusIfUnable(c);
}

void ControlModel::setReadOnly(const QString& name, bool readOnly) {
    Control& c = at(name);
    if (c.readOnly == readOnly)
        return;
    c.readOnly = readOnly;
    changed(c);
}

void ControlModel::setPicture(const QString& name, const QByteArray& picture) {
    Control& c = at(name);
    if (c.picture == picture)
        return;
    c.picture = picture;
    changed(c);
}

void ControlModel::setDescription(const QString& name, const QString& description) {
    Control& c = at(name);
    if (c.description == description)
        return;
    c.description = description;
    changed(c);
}

// One notification covers both kind and caption; None and Retry leave the caption alone. For
// `javit`, first OK with "?", setting OK again returns early and keeps "?"; setting No gives
// "&No", and OK after that gives "OK", not "?".
void ControlModel::setKind(const QString& name, ButtonKind kind) {
    Control& c = at(name);
    if (c.kind == kind)
        return;
    c.kind = kind;
    if (kind == ButtonKind::OK)
        c.text = QStringLiteral("OK");
    else if (kind == ButtonKind::No)
        c.text = QStringLiteral("&No");
    changed(c);
}

// Asking for the control that already has the focus tells no listener.
void ControlModel::setFocus(const QString& name) {
    const Control& c = at(name);
    if (!c.canTakeFocus() || !c.enabled || !c.visible || focus_ == name)
        return;
    focus_ = name;
    if (focusChanged_)
        focusChanged_();
}

void ControlModel::clearFocus() {
    if (focus_.isEmpty())
        return;
    focus_.clear();
    if (focusChanged_)
        focusChanged_();
}

// The first match in creation order wins, disabled and hidden buttons included, so a caller about
// to press it has to check its state.
QString ControlModel::buttonOfKind(ButtonKind kind) const {
    for (const Control& c : controls_)
        if (c.isButton() && c.kind == kind)
            return c.name;
    return {};
}

QString ControlModel::defaultButton() const {
    return buttonOfKind(ButtonKind::OK);
}
QString ControlModel::cancelButton() const {
    return buttonOfKind(ButtonKind::No);
}

} // namespace kviz
