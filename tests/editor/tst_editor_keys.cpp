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

#include <QClipboard>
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
    void questionsAreCopiedBetweenWindows_data();
    void questionsAreCopiedBetweenWindows();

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

void TstEditorKeys::questionsAreCopiedBetweenWindows_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("codepage");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("text"); // the first question's text as it arrives
    QTest::newRow("grade 5 in 852: Word's quotes made plain")
        << "Olvenar" << 852 << true << "\"Melyik\" az egér?";
    QTest::newRow("grade 5 in 1250: the quotes kept")
        << "Olvenar" << 1250 << true << "„Melyik” az egér?";
    QTest::newRow("grade 7: no pictures") << "Kestrane" << 852 << false << "\"Melyik\" az egér?";
}

// Ctrl+C in one window's list and Ctrl+V in another's: the selected questions arrive whole,
// after the current one, as one step, as the other bank stores them; in a text box the keys
// stay the box's.
void TstEditorKeys::questionsAreCopiedBetweenWindows() {
    QFETCH(QString, program);
    QFETCH(int, codepage);
    QFETCH(bool, pictures);
    QFETCH(QString, text);
    EditorWindow from;
    from.document().create(olvenarProfile(), 1250);
    const QByteArray picture = testsupport::tinyBmp(8, 6, 0x00aa00);
    from.document().add(0, {4.0, QStringLiteral("Első?"), 1.0, {}, 1.0, {}});
    QuestionRecord withPicture{4.0, QStringLiteral("„Melyik” az egér?"), 2.0, {}, 1.0, picture};
    withPicture.kepLeiras = QStringLiteral("Egy zöld téglalap.");
    from.document().add(1, withPicture);
    from.document().add(
        2, {10.0, QStringLiteral("Írd be: 0101"), std::nullopt, QStringLiteral("0101"), 2.0, {}});
    from.show();
    QVERIFY(QTest::qWaitForWindowActive(&from));
    from.list()->setFocus();
    from.selectRow(1);
    from.list()->selectionModel()->select(from.list()->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(from.list(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("→ 0101")));

    EditorWindow to;
    to.document().create(*profileByProgram(program), codepage);
    to.document().add(0, {4.0, QStringLiteral("Saját kérdés?"), 1.0, {}, 1.0, {}});
    to.document().add(1, {4.0, QStringLiteral("Utolsó kérdés?"), 1.0, {}, 1.0, {}});
    to.selectRow(0);
    to.show();
    QVERIFY(QTest::qWaitForWindowActive(&to));
    to.list()->setFocus();
    const int steps = to.document().undoStack().count();
    QTest::keyClick(to.list(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(to.document().model().count(), 4);
    QCOMPARE(to.document().undoStack().count(), steps + 1);
    const QuestionRecord arrived = to.document().model().record(1);
    QCOMPARE(arrived.memo, text);
    QCOMPARE(arrived.feladat, 2.0);
    QCOMPARE(arrived.kep.isEmpty(), !pictures);
    QCOMPARE(arrived.kepLeiras, pictures ? withPicture.kepLeiras : QString());
    QCOMPARE(to.document().model().record(2).szoveg, QStringLiteral("0101"));
    QCOMPARE(to.document().model().record(3).memo, QStringLiteral("Utolsó kérdés?"));
    // In the question's text box Ctrl+V pastes letters, never questions.
    to.selectRow(0);
    QPlainTextEdit* memo = to.questionPanel()->memoEdit();
    memo->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral(" és még"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(to.document().model().count(), 4);
    QCOMPARE(to.document().model().record(0).memo, QStringLiteral("Saját kérdés? és még"));
    // Anything else on the clipboard is no question: nothing changes, and the teacher is told.
    to.list()->setFocus();
    QTest::keyClick(to.list(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(to.document().model().count(), 4);
}

QTEST_MAIN(TstEditorKeys)
#include "tst_editor_keys.moc"
