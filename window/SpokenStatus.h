// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace kviz {

// Where a screen reader hears the window's news, drawn as nothing: a one-pixel status bar holding
// two notifications. `say` shows the notice, which a screen reader speaks as it appears (Orca on
// Qt's AT-SPI bridge speaks a notification that becomes showing, and leaves out its role inside
// a status bar). `rest` is where the reader's focus rests while the window has no focused
// control: focused, it is spoken with the text it was given.
class SpokenStatus : public QWidget {
    Q_OBJECT
public:
    explicit SpokenStatus(QWidget* parent);

    void say(const QString& text);
    QWidget* rest() const { return rest_; }
    // The text `rest` is spoken with when it takes the focus.
    void setRestText(const QString& text);

    // Lets Qt's accessibility give these objects their roles, and the clock label a fixed name
    // beside its changing text. Once per application, before the first window is built.
    static void installAccessibility();

private:
    QWidget* notice_;
    QWidget* rest_;
};

// Drops the accessible interface Qt made for `object` before it was complete (while its
// constructor ran, or before its name was set), so the next one comes with its proper role.
void remakeAccessible(QObject* object);

} // namespace kviz
