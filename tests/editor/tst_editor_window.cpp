// The editor's window on the offscreen platform: the preview is the pupil's own window showing the
// question being edited, it follows every edit, the typed answer's checks as it is typed, and
// unsaved changes are never dropped without asking.
#include "EditorWindow.h"
#include "MainWindow.h"
#include "PreviewPane.h"
#include "PxFixture.h"
#include "QuestionKinds.h"
#include "QuestionPanel.h"
#include "TForm1.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace kviz;
using namespace kviz::editor;

namespace {

const Control& control(PreviewPane* preview, const QString& name) {
    return preview->form()->controls()[name];
}

// Answers the next message box with `button` once it is open.
void answerNextBox(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->button(button)->click();
    });
}

// Puts `index`'s item into the combo box as the teacher picking it does.
void pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

class TstEditorWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void previewShowsTheQuestion_data();
    void previewShowsTheQuestion();
    void previewFollowsEveryEdit();
    void typedAnswerIsCheckedAsItIsTyped();
    void keyboardWalksTheFieldsInOrder();
    void closingAsksAboutUnsavedChanges();
    void problemsPanelPutsErrorsFirst();
};

void TstEditorWindow::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("kviz-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_editor_window"));
}

void TstEditorWindow::previewShowsTheQuestion_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<double>("valasz");
    QTest::addColumn<QStringList>("enabledLetters");
    QTest::newRow("grade 5, four letters")
        << QStringLiteral("Olvenar") << 4.0 << QStringList{"a", "b", "c", "d"};
    QTest::newRow("grade 6, six letters offer five")
        << QStringLiteral("kompetencia") << 6.0 << QStringList{"a", "b", "c", "d", "e"};
    QTest::newRow("grade 7, five letters")
        << QStringLiteral("Kestrane") << 5.0 << QStringList{"a", "b", "c", "d", "e"};
}

// The selected question stands in the pupil's window as the pupil meets it: its text, exactly
// the letters it offers, its picture; answering it there gives "OK".
void TstEditorWindow::previewShowsTheQuestion() {
    QFETCH(QString, program);
    QFETCH(double, valasz);
    QFETCH(QStringList, enabledLetters);
    const Profile& profile = *profileByProgram(program);
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(profile);
    const int lastTopic = topicsOf(profile).back();
    doc.add(0, newQuestion(1));
    QuestionRecord q{valasz,
                     QStringLiteral("Melyik betű a helyes?\r\nA harmadik."),
                     3,
                     {},
                     double(lastTopic),
                     profile.hasPicture ? testsupport::tinyBmp(40, 30) : QByteArray()};
    doc.add(1, q);
    window.selectRow(1);

    PreviewPane* preview = window.preview();
    QVERIFY(preview->notice().isEmpty());
    QCOMPARE(control(preview, QStringLiteral("DBMemo1")).text, q.memo);
    auto* memo =
        qobject_cast<QPlainTextEdit*>(preview->pupilWindow()->control(QStringLiteral("DBMemo1")));
    QVERIFY(memo && memo->isVisibleTo(preview->pupilWindow()));
    QVERIFY(memo->toPlainText().startsWith(QStringLiteral("Melyik betű a helyes?")));
    for (const QString& letter : profile.answerButtons)
        QCOMPARE(control(preview, letter).enabled, enabledLetters.contains(letter));
    if (profile.hasPicture) {
        auto* view =
            qobject_cast<QLabel*>(preview->pupilWindow()->control(QStringLiteral("DBImage1")));
        QCOMPARE(view->pixmap().size(), QSize(40, 30));
    }
    preview->pupilWindow()->input().click(QStringLiteral("c"));
    QCOMPARE(control(preview, QStringLiteral("javit")).text, QStringLiteral("OK"));
}

// Each edit in the fields shows in the preview at once, and undo takes it back there too.
void TstEditorWindow::previewFollowsEveryEdit() {
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(olvenarProfile());
    doc.add(0, newQuestion(2));
    window.selectRow(0);
    QuestionPanel* panel = window.questionPanel();
    PreviewPane* preview = window.preview();

    panel->memoEdit()->setPlainText(QStringLiteral("Hány bit egy bájt?\nÍrd be!"));
    QCOMPARE(doc.model().record(0).memo, QStringLiteral("Hány bit egy bájt?\r\nÍrd be!"));
    QCOMPARE(control(preview, QStringLiteral("DBMemo1")).text,
             QStringLiteral("Hány bit egy bájt?\r\nÍrd be!"));
    QCOMPARE(control(preview, QStringLiteral("cim")).text, QStringLiteral("Comenius Logo"));
    QVERIFY(control(preview, QStringLiteral("ido")).text.contains(u':')); // a time, at once

    pick(panel->kindBox(), panel->kindBox()->findData(double(kTypedQuestion)));
    QVERIFY(panel->answerEdit()->isVisibleTo(panel));
    panel->answerEdit()->setText(QStringLiteral("8"));
    emit panel->answerEdit()->textEdited(QStringLiteral("8"));
    QVERIFY(control(preview, QStringLiteral("edit")).visible);
    for (const QString& letter : olvenarProfile().answerButtons)
        QVERIFY(!control(preview, letter).enabled);
    preview->pupilWindow()->input().type(QStringLiteral("8"));
    QCOMPARE(control(preview, QStringLiteral("javit")).text, QStringLiteral("OK"));

    pick(panel->topicBox(), panel->topicBox()->findData(4.0));
    QCOMPARE(control(preview, QStringLiteral("cim")).text, QStringLiteral("Rajzkészítés"));
    QCOMPARE(doc.undoStack().count(), 5); // add, text, kind, answer, topic

    doc.undoStack().undo();
    doc.undoStack().undo();
    doc.undoStack().undo();
    QCOMPARE(control(preview, QStringLiteral("cim")).text, QStringLiteral("Comenius Logo"));
    QVERIFY(!control(preview, QStringLiteral("edit")).visible);
    QVERIFY(control(preview, QStringLiteral("d")).enabled);
    QVERIFY(!panel->answerEdit()->isVisibleTo(panel));

    // A topic the program has no button for: the teacher is told the pupils never meet it.
    QuestionRecord r = doc.model().record(0);
    r.tema = 9;
    doc.edit(0, r, QStringLiteral("téma"));
    QVERIFY(preview->notice().contains(QStringLiteral("sosem")));
}

// The typed answer: a counter of the characters the pupil types, a warning for spaces at its
// ends, and characters the table's code page lacks refused as they are typed.
void TstEditorWindow::typedAnswerIsCheckedAsItIsTyped() {
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(kestraneProfile());
    doc.add(0, QuestionRecord{double(kTypedQuestion),
                              QStringLiteral("Kettes számrendszerben 3?"),
                              std::nullopt,
                              QStringLiteral("11"),
                              6.0,
                              {}});
    window.selectRow(0);
    window.show();
    QuestionPanel* panel = window.questionPanel();
    QLineEdit* answer = panel->answerEdit();
    QCOMPARE(panel->answerCounter()->text(), QStringLiteral("2/25"));
    QCOMPARE(answer->maxLength(), kTypedAnswerMax);

    answer->setFocus();
    answer->end(false);
    QTest::sendKeyEvent(QTest::Click, answer, Qt::Key_unknown, QStringLiteral("ő"), Qt::NoModifier);
    QCOMPARE(doc.model().record(0).szoveg, QStringLiteral("11ő"));
    QCOMPARE(panel->answerCounter()->text(), QStringLiteral("3/25"));
    QTest::sendKeyEvent(QTest::Click, answer, Qt::Key_unknown, QStringLiteral("€"), Qt::NoModifier);
    QCOMPARE(doc.model().record(0).szoveg, QStringLiteral("11ő"));
    QCOMPARE(answer->text(), QStringLiteral("11ő"));
    QVERIFY2(window.statusBar()->currentMessage().contains(QStringLiteral("852")),
             qPrintable(window.statusBar()->currentMessage()));

    QVERIFY(panel->answerWarning()->isHidden());
    QTest::keyClick(answer, Qt::Key_Space);
    QCOMPARE(doc.model().record(0).szoveg, QStringLiteral("11ő "));
    QVERIFY(!panel->answerWarning()->isHidden());
    QVERIFY(panel->answerWarning()->text().contains(QStringLiteral("szóköz")));
}

// Tab walks the question's fields in the order they stand (text, topic, kind, letter), and
// arrows in a field change that field, so the editor works without a mouse.
void TstEditorWindow::keyboardWalksTheFieldsInOrder() {
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(olvenarProfile());
    doc.add(0, newQuestion(1));
    window.selectRow(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QuestionPanel* panel = window.questionPanel();
    panel->memoEdit()->setFocus();
    QTest::keyClick(panel->memoEdit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panel->topicBox());
    QTest::keyClick(panel->topicBox(), Qt::Key_Down);
    QCOMPARE(doc.model().record(0).tema, 2.0);
    QTest::keyClick(panel->topicBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panel->kindBox());
    QTest::keyClick(panel->kindBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panel->letterBox());
    QTest::keyClick(panel->letterBox(), Qt::Key_Down);
    QCOMPARE(doc.model().record(0).feladat, 2.0);
    QCOMPARE(doc.model().record(0).valasz, 4.0);
}

// Closing with unsaved changes asks; "Mégse" keeps the window, "Elvetés" lets it close.
void TstEditorWindow::closingAsksAboutUnsavedChanges() {
    EditorWindow window;
    window.document().create(olvenarProfile());
    window.show();
    QVERIFY(window.close()); // nothing to lose
    window.show();
    window.document().add(0, newQuestion(1));
    QVERIFY(window.isWindowModified());
    answerNextBox(QMessageBox::Cancel);
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    answerNextBox(QMessageBox::Discard);
    QVERIFY(window.close());
}

// The panel and the status bar keep what makes the program misbehave apart from what is only
// worth a look, errors first, whatever order the checks found them in.
void TstEditorWindow::problemsPanelPutsErrorsFirst() {
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(olvenarProfile());
    for (int t = 1; t <= 4; ++t) {
        QuestionRecord q = newQuestion(t);
        q.memo = QStringLiteral("Kérdés");
        doc.add(doc.model().count(), q);
    }
    QuestionRecord warned = doc.model().record(0);
    warned.tema = 9;
    doc.edit(0, warned, QStringLiteral("téma"));
    QuestionRecord wrong = doc.model().record(3);
    wrong.feladat = 6;
    doc.edit(3, wrong, QStringLiteral("betű"));

    const auto* panel = window.findChild<QDockWidget*>(QStringLiteral("problemsDock"));
    QVERIFY(panel);
    const auto* list = qobject_cast<QListWidget*>(panel->widget());
    QVERIFY(list);
    int errors = 0;
    int warnings = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QString line = list->item(i)->text();
        if (line.startsWith(QStringLiteral("hiba: "))) {
            QVERIFY2(warnings == 0, qPrintable(line + QStringLiteral(" after a warning")));
            ++errors;
        } else {
            QVERIFY2(line.startsWith(QStringLiteral("figyelmeztetés: ")), qPrintable(line));
            ++warnings;
        }
    }
    QVERIFY(errors > 0);
    QCOMPARE(warnings, 1);
    QVERIFY(
        list->findItems(QStringLiteral("hiba: 4. rekord, „Feladat”"), Qt::MatchStartsWith).size() ==
        1);
    const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
    const bool counted = std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text().endsWith(QStringLiteral("%1 hiba, 1 figyelmeztetés").arg(errors));
    });
    QVERIFY(counted);
}

QTEST_MAIN(TstEditorWindow)
#include "tst_editor_window.moc"
