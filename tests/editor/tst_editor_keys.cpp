// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's keys wherever the keyboard is, the pupil's window in the preview included: the
// window's shortcuts act, Tab and Shift+Tab lead out of the preview, and a key the preview does
// not use goes on to the editor.
#include "EditorWindow.h"
#include "MainWindow.h"
#include "PreviewPane.h"
#include "PxFixture.h"
#include "QuestionKinds.h"
#include "QuestionPanel.h"
#include "TForm1.h"

#include <QGraphicsView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kviz;
using namespace kviz::editor;

namespace {

// Clicks the pupil's control `name` in the preview, as the teacher's mouse does.
void clickInPreview(PreviewPane* preview, const QString& name) {
    QWidget* control = preview->pupilWindow()->control(name);
    QVERIFY(control);
    const QPoint inWindow = control->mapTo(preview->pupilWindow(), control->rect().center());
    const QPoint at = preview->view()->mapFromScene(QPointF(inWindow));
    QTest::mouseClick(preview->view()->viewport(), Qt::LeftButton, {}, at);
}

bool inPreview(EditorWindow& window) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (window.preview()->isAncestorOf(focus) ||
                     window.preview()->pupilWindow()->isAncestorOf(focus) ||
                     focus == window.preview()->pupilWindow());
}

} // namespace

class TstEditorKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void shortcutsActFromThePreview();

private:
    QTemporaryDir dir_;
};

void TstEditorKeys::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("kviz-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_editor_keys"));
    QSettings().clear();
}

void TstEditorKeys::shortcutsActFromThePreview() {
    const QString db = dir_.filePath(QStringLiteral("KVZ5.DB"));
    testsupport::writeQuestionTable(
        db,
        {QuestionRecord{4.0, QStringLiteral("Melyik?"), 2.0, {}, 1.0, {}},
         QuestionRecord{4.0, QStringLiteral("Másik?"), 1.0, {}, 2.0, {}}},
        852, true);
    EditorWindow window;
    window.resize(1366, 768);
    QVERIFY(window.openBank(db));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    BankDocument& doc = window.document();
    PreviewPane* preview = window.preview();
    // The teacher answers the question rightly in the preview, and the keyboard is there.
    const auto answeredInPreview = [&] {
        const int right = int(*doc.model().record(window.currentRow()).feladat);
        clickInPreview(preview, QString(QChar(u'a' + right - 1)));
        return preview->form()->controls()[QStringLiteral("javit")].text == QLatin1String("OK") &&
               inPreview(window);
    };
    const auto press = [](int key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
    };

    // Ctrl+S saves: the title's mark goes, the file changes.
    QVERIFY(answeredInPreview());
    QuestionRecord r = doc.model().record(1);
    r.memo = QStringLiteral("Átírva");
    doc.edit(1, r, QStringLiteral("szöveg"));
    QVERIFY(window.isWindowModified());
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!doc.isModified() && !window.isWindowModified());

    QVERIFY(answeredInPreview());
    press(Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), window.list());

    QVERIFY(answeredInPreview());
    press(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), window.questionPanel()->memoEdit());

    QVERIFY(answeredInPreview());
    press(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(doc.model().count(), 3);
    QCOMPARE(QApplication::focusWidget(), window.questionPanel()->memoEdit());
    window.selectRow(0);

    // Alt and a letter of the editor's menus opens that menu; Escape closes it.
    QVERIFY(answeredInPreview());
    press(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QCOMPARE(QApplication::activePopupWidget(), window.menu(QStringLiteral("bank")));
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // Tab and Shift+Tab lead out of the preview, to the editor's fields on either side.
    QVERIFY(answeredInPreview());
    press(Qt::Key_Tab);
    QVERIFY2(!inPreview(window), qPrintable(QApplication::focusWidget()->objectName()));
    QWidget* after = QApplication::focusWidget();
    QVERIFY(answeredInPreview());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(!inPreview(window));
    QVERIFY(QApplication::focusWidget() != after);

    // The pupil's own keys stay the pupil's: Enter presses "Tovább" after an answer, and a letter
    // the pupil's window has a button for (Alt+K, "Kilép") presses that button.
    QVERIFY(answeredInPreview());
    press(Qt::Key_K, Qt::AltModifier);
    // The quit starts the preview afresh: the question unanswered.
    QTRY_VERIFY(preview->form()->controls()[QStringLiteral("javit")].text != QStringLiteral("OK"));
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TstEditorKeys)
#include "tst_editor_keys.moc"
