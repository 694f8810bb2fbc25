// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil sees where the keyboard focus is: a dotted rectangle inside the focused button, the
// caret in the focused answer box, and nothing at all while no control has the focus.
#include "WindowFixture.h"

#include <QImage>

using namespace kviz;
using namespace kviz::testing;

class WindowFocusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setCursorFlashTime(0); } // a caret that never blinks off
    void focusedControlIsDrawnAsFocused_data();
    void focusedControlIsDrawnAsFocused();
    void nothingShowsFocusWithoutFocus_data() { programRows(); }
    void nothingShowsFocusWithoutFocus();
};

void WindowFocusTest::focusedControlIsDrawnAsFocused_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("control");
    for (const Profile* p : allProfiles())
        for (const char* control : {"javit", "kilep", "start", "a", "tema1", "edit"})
            QTest::addRow("%s %s", qPrintable(p->program), control)
                << p->program << QString::fromLatin1(control);
}

void WindowFocusTest::focusedControlIsDrawnAsFocused() {
    QFETCH(QString, program);
    QFETCH(QString, control);
    Shown s(profileNamed(program));
    ControlModel& m = s.model();
    m.setVisible(control, true);
    m.setEnabled(control, true);
    m.clearFocus();
    const QImage unfocused = picture(s.w(control));

    m.setFocus(control);
    QCOMPARE(QApplication::focusWidget(), s.w(control));
    const QImage focused = picture(s.w(control));
    const QRect changed = changedBetween(unfocused, focused);
    // The mark lies inside the control's border: the caret in a box (whose frame may light up
    // as well), the dotted rectangle clear of a button's edge.
    const QRect inside(2, 2, focused.width() - 4, focused.height() - 4);
    QVERIFY2(changed.intersects(inside), "the focused control looks the same as unfocused");
    if (s.model()[control].isButton())
        QVERIFY(inside.contains(changed));

    m.clearFocus();
    QCOMPARE(picture(s.w(control)), unfocused);
}

void WindowFocusTest::nothingShowsFocusWithoutFocus() {
    QFETCH(QString, program);
    Shown s(profileNamed(program));
    ControlModel& m = s.model();
    for (const Control& c : m.all()) {
        if (pupilDialogControls().contains(c.name))
            continue; // the name dialog keeps the rest of the window from answering
        m.setVisible(c.name, true);
        m.setEnabled(c.name, true);
    }
    m.clearFocus();
    const QImage none = picture(&s.window);
    QCOMPARE(QApplication::focusWidget(), s.window.restingFocus());

    // Focus on each control in turn and off again leaves the window as it was.
    for (const QString& name : s.form.profile().tabOrder) {
        m.setFocus(name);
        m.clearFocus();
    }
    QCOMPARE(picture(&s.window), none);
}

QTEST_MAIN(WindowFocusTest)
#include "tst_window_focus.moc"
