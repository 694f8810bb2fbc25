// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenStatus.h"

#include "ControlNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace kviz {

namespace {

// A notification of the status bar: its accessible name is the text it was given.
class StatusNote : public QWidget {
public:
    using QWidget::QWidget;
    QString text;
};

class NoteAccessible : public QAccessibleWidget {
public:
    explicit NoteAccessible(StatusNote* note)
        : QAccessibleWidget(note, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<StatusNote*>(widget())->text;
        return QAccessibleWidget::text(t);
    }
};

// The clock label: named by what it shows ("idő"), its changing value read as its text, so a
// screen reader meets the same object under the same name every second.
class ClockAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ClockAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        return shown().mid(start, std::max(0, end - start));
    }
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return {};
    }

private:
    QString shown() const { return static_cast<QLabel*>(widget())->text(); }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* note = dynamic_cast<StatusNote*>(object))
        return new NoteAccessible(note);
    if (auto* status = dynamic_cast<SpokenStatus*>(object))
        return new QAccessibleWidget(status, QAccessible::StatusBar);
    if (auto* label = qobject_cast<QLabel*>(object); label && label->objectName() == ctl::ido)
        return new ClockAccessible(label);
    return nullptr;
}

StatusNote* note(QWidget* parent) {
    auto* n = new StatusNote(parent);
    n->setGeometry(0, 0, 1, 1);
    n->setAttribute(Qt::WA_TransparentForMouseEvents);
    remakeAccessible(n);
    return n;
}

} // namespace

void remakeAccessible(QObject* object) {
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

SpokenStatus::SpokenStatus(QWidget* parent)
    : QWidget(parent), notice_(note(this)), rest_(note(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(1, 1);
    remakeAccessible(this);
    notice_->hide();
}

void SpokenStatus::say(const QString& text) {
    notice_->hide();
    static_cast<StatusNote*>(notice_)->text = text;
    notice_->show();
}

void SpokenStatus::setRestText(const QString& text) {
    auto* rest = static_cast<StatusNote*>(rest_);
    if (rest->text == text)
        return;
    rest->text = text;
    QAccessibleEvent renamed(rest, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void SpokenStatus::installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)installed;
}

} // namespace kviz
