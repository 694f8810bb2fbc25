// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlNames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kviz {

struct Profile;

enum class ControlType { BitButton, Label, Edit, Memo, PictureView, StaticPicture, Bevel, Timer };

// The glyph and role of a bit-button: bkOK is the default button (Enter), bkNo the cancel button
// (Escape), bkRetry neither.
enum class ButtonKind { None, OK, No, Retry };

// "bkOK", "bkNo", "bkRetry", or "" for None.
QString buttonKindName(ButtonKind kind);

struct Control {
    QString name;
    ControlType type = ControlType::Label;
    QString text; // caption of a button or label ("&" kept), text of an edit box or the memo
    bool enabled = true;
    bool visible = true;
    bool readOnly = false; // edit boxes and the memo
    ButtonKind kind = ButtonKind::None;
    int maxLength = 0;   // edit boxes: characters as the pupil types them (typedLength); 0: none
    QByteArray picture;  // DBImage1: the bitmap shown, empty for none
    QString description; // DBImage1: the picture told in words, for those who cannot see it

    // Buttons, edit boxes, the memo and the picture view can hold the focus.
    bool canTakeFocus() const;
    bool isButton() const { return type == ControlType::BitButton; }
};

// The small dialog asking the pupil's name and class before a test whose result is kept: its
// backdrop, title and captions, the boxes `tanulonev` and `osztaly`, and `tanuloOK`. It shows
// over the window, and while it shows nothing else of the window answers. Its backdrop is
// `ctl::tanuloAblak`.
inline constexpr int kPupilNameMax = 40;
inline constexpr int kPupilGroupMax = 10;
// Its controls, in the order they are created (the tab order of the boxes and the button).
const QStringList& pupilDialogControls();

// The window's controls as plain state. The quiz changes them; a view renders them and hears of
// every change through the listeners. Setting a property to the value it already has changes
// nothing and tells no listener.
class ControlModel {
public:
    explicit ControlModel(const Profile& profile);

    bool has(const QString& name) const { return find(name) != nullptr; }
    // The control by name; a name the window does not have is a programming error (it aborts).
    const Control& operator[](const QString& name) const;
    // Every control, in the window's creation order.
    const std::vector<Control>& all() const { return controls_; }

    void setText(const QString& name, const QString& text);
    void setEnabled(const QString& name, bool enabled);
    void setVisible(const QString& name, bool visible);
    void setReadOnly(const QString& name, bool readOnly);
    void setPicture(const QString& name, const QByteArray& picture);
    void setDescription(const QString& name, const QString& description);
    // A different kind also replaces the caption with the kind's standard one ("OK", "&No").
    void setKind(const QString& name, ButtonKind kind);

    // The focused control's name, or "" when no control has the focus.
    const QString& focus() const { return focus_; }
    // Moves the focus to a visible, enabled control that can take it; otherwise nothing happens.
    void setFocus(const QString& name);
    void clearFocus();

    // Whether the pupil's name dialog shows.
    bool pupilDialogShown() const;

    // The default (bkOK) and cancel (bkNo) buttons, or "" when there is none.
    QString defaultButton() const;
    QString cancelButton() const;

    void setChangeListener(std::function<void(const QString& name)> l) { changed_ = std::move(l); }
    void setFocusListener(std::function<void()> l) { focusChanged_ = std::move(l); }

private:
    Control* find(const QString& name);
    const Control* find(const QString& name) const;
    Control& at(const QString& name);
    void changed(const Control& c);
    void dropFocusIfUnable(const Control& c);
    QString buttonOfKind(ButtonKind kind) const;

    std::vector<Control> controls_;
    QString focus_;
    std::function<void(const QString&)> changed_;
    std::function<void()> focusChanged_;
};

} // namespace kviz
