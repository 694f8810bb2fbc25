// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's window on the offscreen platform: the preview is the pupil's own window showing the
// question being edited, it follows every edit, the typed answer's checks as it is typed, and
// unsaved changes are never dropped without asking.
#include "AliasFile.h"
#include "BankFiles.h"
#include "CodePageDialog.h"
#include "EditorWindow.h"
#include "GuideWindow.h"
#include "MainWindow.h"
#include "Mnemonics.h"
#include "Paths.h"
#include "PreviewPane.h"
#include "PrintDialog.h"
#include "PxFixture.h"
#include "QuestionKinds.h"
#include "QuestionPanel.h"
#include "TForm1.h"
#include "Workstation.h"

#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace kviz;
using namespace kviz::editor;
using kviz::testsupport::mnemonicClashes;
using kviz::testsupport::mnemonicOf;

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

// Runs `act` on the next modal window of type T once it is open (the file dialog, a box, ...),
// looking again at each turn of the event loop until it is.
template <typename T> void onNextModal(std::function<void(T*)> act, int turns = 2000) {
    QTimer::singleShot(0, [act, turns] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(modal);
        else if (turns > 0)
            onNextModal<T>(act, turns - 1);
        else
            QFAIL("no such window opened");
    });
}

// `window` on a new bank of `profile` holding one new question of topic 1, selected, and shown
// as the teacher has it: active, with the keyboard in it.
void openOneQuestion(EditorWindow& window, const Profile& profile) {
    window.document().create(profile);
    window.document().add(0, newQuestion(1));
    window.selectRow(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A bank of `profile`'s sample-like questions, its table written in `dir`.
QString writeBank(const QTemporaryDir& dir, const Profile& profile) {
    const QString path = dir.filePath(profile.tableFile);
    std::vector<QuestionRecord> records;
    for (int t : topicsOf(profile))
        records.push_back(QuestionRecord{
            4.0, QStringLiteral("Kérdés a(z) %1. témakörből").arg(t), 2.0, {}, double(t), {}});
    testsupport::writeQuestionTable(path, records, 852, profile.hasPicture);
    return path;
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
    void init();
    void previewShowsTheQuestion_data();
    void previewShowsTheQuestion();
    void previewFollowsEveryEdit();
    void typedAnswerIsCheckedAsItIsTyped();
    void pictureIsDescribedInItsField();
    void keyboardWalksTheFieldsInOrder();
    void closingAsksAboutUnsavedChanges();
    void problemsPanelPutsErrorsFirst();
    void wordParagraphIsMadePlainAndNoted_data();
    void wordParagraphIsMadePlainAndNoted();
    void notesNeverTakeAFieldsPlace_data();
    void notesNeverTakeAFieldsPlace();
    void typedAnswerOverItsLimitIsRefusedNeverCut_data();
    void typedAnswerOverItsLimitIsRefusedNeverCut();
    void mnemonicsAreUniqueInEachWindow();
    void wheelOverAnUnfocusedBoxScrollsTheFields();
    void undoNamesTheChangeMade();
    void laptopScreenShowsTheWholePupilsWindow_data();
    void laptopScreenShowsTheWholePupilsWindow();
    void titleNamesTheFileAndItsFolder();
    void failedSaveOffersSaveAs();
    void secondEditorIsToldAndOpensReadOnly();
    void printWritesThePaperTest();
    void firstStartOpensTheLastBankOrAsks();
    void helpShowsTheGuideAndTheVersion();
};

void TstEditorWindow::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("kviz-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_editor_window"));
}

// Each case starts as a first start: no place, layout or recent banks remembered.
void TstEditorWindow::init() {
    QSettings().clear();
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

    answer->setFocus();
    answer->end(false);
    QTest::sendKeyEvent(QTest::Click, answer, Qt::Key_unknown, QStringLiteral("ő"), Qt::NoModifier);
    QCOMPARE(doc.model().record(0).szoveg, QStringLiteral("11ő"));
    QCOMPARE(panel->answerCounter()->text(), QStringLiteral("3/25"));
    // A character the code page lacks is taken, and named at once with its place, so the
    // teacher meets it before saving, not as a save that fails.
    QTest::sendKeyEvent(QTest::Click, answer, Qt::Key_unknown, QStringLiteral("€"), Qt::NoModifier);
    QCOMPARE(doc.model().record(0).szoveg, QStringLiteral("11ő€"));
    QVERIFY2(window.statusBar()->currentMessage().contains(QStringLiteral("852")),
             qPrintable(window.statusBar()->currentMessage()));
    const QList<QListWidgetItem*> named = window.problems()->findItems(
        QStringLiteral("hiba: 1. kérdés, beírandó válasz: a(z) „€”"), Qt::MatchStartsWith);
    QCOMPARE(named.size(), 1);
    QVERIFY2(named.front()->text().contains(QStringLiteral("4. karaktere")),
             qPrintable(named.front()->text()));
    QTest::keyClick(answer, Qt::Key_Backspace);
    QCOMPARE(doc.model().record(0).szoveg, QStringLiteral("11ő"));

    QVERIFY(panel->answerWarning()->isHidden());
    QTest::keyClick(answer, Qt::Key_Space);
    QCOMPARE(doc.model().record(0).szoveg, QStringLiteral("11ő "));
    QVERIFY(!panel->answerWarning()->isHidden());
    QVERIFY(panel->answerWarning()->text().contains(QStringLiteral("szóköz")));
}

// The picture's description: typed under the picture, one undoable step, shown only where the
// program shows pictures, and a described picture no longer a warning.
void TstEditorWindow::pictureIsDescribedInItsField() {
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(olvenarProfile());
    QuestionRecord r = newQuestion(1);
    r.kep = testsupport::withPictureHeader(testsupport::tinyBmp(20, 10, 0x336699));
    doc.add(0, r);
    window.selectRow(0);
    window.show();
    QuestionPanel* panel = window.questionPanel();
    QLineEdit* description = panel->descriptionEdit();
    QVERIFY(description->isVisibleTo(panel));
    const auto described = [&doc] {
        for (const bank::Finding& f : doc.model().findings())
            if (f.field == QStringLiteral("KepLeiras"))
                return false;
        return true;
    };
    QVERIFY(!described());

    description->setFocus();
    for (QChar c : QStringLiteral("Kék ég"))
        QTest::sendKeyEvent(QTest::Click, description, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(doc.model().record(0).kepLeiras, QStringLiteral("Kék ég"));
    QVERIFY(described());
    const int steps = doc.undoStack().count();
    doc.undoStack().undo();
    QCOMPARE(doc.undoStack().count(), steps);
    QCOMPARE(doc.model().record(0).kepLeiras, QString());
    QCOMPARE(description->text(), QString());

    doc.create(kestraneProfile());
    doc.add(0, newQuestion(1));
    window.selectRow(0);
    QVERIFY(!panel->descriptionEdit()->isVisibleTo(panel));
}

// Tab walks the question's fields in the order they stand (text, topic, kind, letter), and
// arrows in a field change that field, so the editor works without a mouse.
void TstEditorWindow::keyboardWalksTheFieldsInOrder() {
    EditorWindow window;
    openOneQuestion(window, olvenarProfile());
    BankDocument& doc = window.document();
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
    QVERIFY(list->findItems(QStringLiteral("hiba: 4. kérdés, a helyes válasz"), Qt::MatchStartsWith)
                .size() == 1);
    const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
    const bool counted = std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text().endsWith(QStringLiteral("%1 hiba, 1 figyelmeztetés").arg(errors));
    });
    QVERIFY(counted);
}

void TstEditorWindow::wordParagraphIsMadePlainAndNoted_data() {
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("notes");
    // Two dashes, one note for them. The non-breaking space, no space a pupil can type, the
    // text box itself hands on as a plain one.
    QTest::newRow("852: all of it made plain")
        << 852 << QStringLiteral("\"Mi a bit?\" - kérdezte a tanár... - 0 vagy 1.") << 4;
    QTest::newRow("1250: the marks it stores stay")
        << 1250 << QStringLiteral("„Mi a bit?” – kérdezte a tanár… – 0 vagy 1.") << 0;
}

// A paragraph pasted from Word: what the table's code page cannot store of its typographic
// punctuation is made plain, each kind of replacement noted once; typing a dash does the same.
void TstEditorWindow::wordParagraphIsMadePlainAndNoted() {
    QFETCH(int, codepage);
    QFETCH(QString, stored);
    QFETCH(int, notes);
    EditorWindow window;
    window.document().create(kestraneProfile(), codepage);
    window.document().add(0, newQuestion(1));
    window.selectRow(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPlainTextEdit* memo = window.questionPanel()->memoEdit();
    memo->setFocus();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("„Mi a bit?” – kérdezte a tanár…\u00a0– 0 vagy 1."));
    QTest::keySequence(memo, QKeySequence::Paste);
    QCOMPARE(window.document().model().record(0).memo, stored);
    QCOMPARE(memo->toPlainText(), stored);
    QCOMPARE(memo->textCursor().position(), int(stored.size()));
    const QString said = window.questionPanel()->note()->text();
    QCOMPARE(window.questionPanel()->note()->isVisible(), notes > 0);
    QCOMPARE(int(said.count(QStringLiteral("helyett"))), notes);
    QCOMPARE(int(said.count(QStringLiteral("„–”"))), codepage == 852 ? 1 : 0);
    // Nothing is left that the code page cannot store.
    QVERIFY(
        window.problems()->findItems(QStringLiteral("kódlapjában"), Qt::MatchContains).isEmpty());

    QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QStringLiteral("…"), Qt::NoModifier);
    QVERIFY(window.document().model().record(0).memo.endsWith(
        codepage == 852 ? QStringLiteral("1....") : QStringLiteral("1.…")));
}

void TstEditorWindow::notesNeverTakeAFieldsPlace_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("into"); // "memo" or "answer"
    QTest::newRow("letter question, Word text into the question") << false << "memo";
    QTest::newRow("typed question, Word text into the question") << true << "memo";
    QTest::newRow("typed question, Word text into the answer") << true << "answer";
}

// A note on what a paste became, or a warning under the answer, shows beside the fields: every
// field of the question stays on the panel, each in a place of its own.
void TstEditorWindow::notesNeverTakeAFieldsPlace() {
    QFETCH(bool, typed);
    QFETCH(QString, into);
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(olvenarProfile(), 852);
    doc.add(0, typed ? QuestionRecord{double(kTypedQuestion),
                                      QStringLiteral("Írd be!"),
                                      std::nullopt,
                                      QStringLiteral("bit"),
                                      1.0,
                                      {}}
                     : newQuestion(1));
    window.selectRow(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QuestionPanel* panel = window.questionPanel();
    QWidget* target = into == QLatin1String("memo") ? static_cast<QWidget*>(panel->memoEdit())
                                                    : panel->answerEdit();
    target->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("„bit” – bájt"));
    QTest::keySequence(target, QKeySequence::Paste);
    QVERIFY(panel->note()->isVisible());

    std::vector<QWidget*> fields{
        panel->memoEdit(),
        panel->topicBox(),
        panel->kindBox(),
        typed ? static_cast<QWidget*>(panel->answerEdit()) : panel->letterBox(),
        panel->descriptionEdit(),
        panel->note()};
    if (typed)
        fields.push_back(panel->answerCounter());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QWidget* w = fields[i];
        QVERIFY2(w->isVisible() && w->height() > 0, qPrintable(w->metaObject()->className()));
        const QRect place(w->mapTo(panel, QPoint(0, 0)), w->size());
        for (std::size_t j = 0; j < i; ++j) {
            const QRect other(fields[j]->mapTo(panel, QPoint(0, 0)), fields[j]->size());
            QVERIFY2(!place.intersects(other),
                     qPrintable(QStringLiteral("%1 over %2")
                                    .arg(w->metaObject()->className(),
                                         fields[j]->metaObject()->className())));
        }
    }
}

void TstEditorWindow::typedAnswerOverItsLimitIsRefusedNeverCut_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("over");
    const QString answer25 = QStringLiteral("kettes számrendszer: 1011");
    const QString answer26 = answer25 + QStringLiteral(" ");
    const QString answer40 = QStringLiteral("négy jegy: 1011, nyolc jegy: 00001011 ő!");
    // Typed: each key past the limit is refused on its own; what was typed before stays.
    QTest::newRow("26 typed") << QString() << answer26 << false << answer25 << 1;
    QTest::newRow("40 typed") << QString() << answer40 << false << answer40.left(25) << 1;
    // Pasted: the paste is refused whole, the answer stays as it was, never the first 25.
    QTest::newRow("26 pasted") << QString() << answer26 << true << QString() << 1;
    QTest::newRow("40 pasted") << QString() << answer40 << true << QString() << 15;
    QTest::newRow("40 pasted over a selection")
        << QStringLiteral("1011") << answer40 << true << QStringLiteral("1011") << 15;
}

// A typed answer over its limit is refused with a visible message saying how many characters
// too long it is; nothing is ever shortened.
void TstEditorWindow::typedAnswerOverItsLimitIsRefusedNeverCut() {
    QFETCH(QString, before);
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(QString, kept);
    QFETCH(int, over);
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(kestraneProfile());
    doc.add(0, QuestionRecord{double(kTypedQuestion),
                              QStringLiteral("Írd le kettesben!"),
                              std::nullopt,
                              before,
                              1.0,
                              {}});
    window.selectRow(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QuestionPanel* panel = window.questionPanel();
    QLineEdit* answer = panel->answerEdit();
    answer->setFocus();
    answer->selectAll();
    if (pasted) {
        QGuiApplication::clipboard()->setText(entered);
        QTest::keySequence(answer, QKeySequence::Paste);
    } else {
        for (const QChar c : entered)
            QTest::sendKeyEvent(QTest::Click, answer, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(doc.model().record(0).szoveg, kept);
    QCOMPARE(answer->text(), kept);
    QVERIFY(panel->answerWarning()->isVisible());
    const QString said = panel->answerWarning()->text();
    QVERIFY2(said.contains(QStringLiteral("%1 karakterrel hosszabb").arg(over)), qPrintable(said));
    QVERIFY(said.contains(QStringLiteral("legfeljebb 25")));
    QVERIFY2(window.statusBar()->currentMessage() == said,
             qPrintable(window.statusBar()->currentMessage()));
}

// Every mnemonic works for one thing only in its window (Alt+F is the Fájl menu, never a field),
// and within each menu: the editor with every field shown, the code page's question, the first
// start's question.
void TstEditorWindow::mnemonicsAreUniqueInEachWindow() {
    EditorWindow window;
    window.document().create(olvenarProfile());
    window.document().add(0, newQuestion(1));
    window.selectRow(0);
    QStringList clashes = mnemonicClashes(&window);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    QCOMPARE(mnemonicOf(window.menuBar()->actions().front()->text()), QStringLiteral("f"));

    CodePageDialog codePage(QStringLiteral("Melyik kódlapon?"), 852);
    clashes = mnemonicClashes(&codePage);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));

    QSettings().remove(QStringLiteral("legutobbiak"));
    window.show();
    bool asked = false;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        asked = true;
        const QStringList boxClashes = mnemonicClashes(box);
        QVERIFY2(boxClashes.isEmpty(), qPrintable(boxClashes.join(u'\n')));
        box->reject();
    });
    window.startUp();
    QVERIFY(asked);

    // Alt+F opens the Fájl menu and leaves the question's kind alone.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.list()->setFocus();
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), window.menu(QStringLiteral("bank")));
    QVERIFY(QApplication::focusWidget() != window.questionPanel()->kindBox());
    window.menu(QStringLiteral("bank"))->close();
}

// The wheel over a combo box the keyboard is not in scrolls the fields and changes nothing; in
// the box the keyboard is in, it chooses as usual.
void TstEditorWindow::wheelOverAnUnfocusedBoxScrollsTheFields() {
    EditorWindow window;
    openOneQuestion(window, olvenarProfile());
    window.resize(1000, 560);
    BankDocument& doc = window.document();
    auto* fields = window.findChild<QScrollArea*>(QStringLiteral("fieldsScroll"));
    QVERIFY(fields);
    QTRY_VERIFY(fields->verticalScrollBar()->maximum() > 0);
    QComboBox* kind = window.questionPanel()->kindBox();
    window.list()->setFocus();

    // As the system delivers it (Qt passes only such a wheel on to the parents).
    const auto wheel = [kind](int delta) {
        const QPointF at = kind->rect().center();
        QWheelEvent event(at, kind->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(kind, &event); // as QTest sends keys: sendEvent would make it synthetic
    };
    fields->ensureWidgetVisible(kind);
    const int before = fields->verticalScrollBar()->value();
    wheel(-120);
    QCOMPARE(doc.model().record(0).valasz, 4.0);
    QCOMPARE(doc.undoStack().count(), 1); // only the question's adding
    QVERIFY(fields->verticalScrollBar()->value() > before);

    kind->setFocus();
    wheel(-120);
    QCOMPARE(doc.model().record(0).valasz, 5.0);
}

// ↓↓ in the kind box is one undo step, named by the kind it ended at.
void TstEditorWindow::undoNamesTheChangeMade() {
    EditorWindow window;
    openOneQuestion(window, olvenarProfile());
    BankDocument& doc = window.document();
    QComboBox* kind = window.questionPanel()->kindBox();
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    QTest::keyClick(kind, Qt::Key_Down);
    QCOMPARE(doc.model().record(0).valasz, 6.0);
    QCOMPARE(doc.undoStack().undoText(),
             QStringLiteral("1. kérdés: fajta: 6 válaszlehetőség (A–F)"));
    QTest::keyClick(kind, Qt::Key_Down);
    QCOMPARE(doc.model().record(0).valasz, double(kTypedQuestion));
    QCOMPARE(doc.undoStack().undoText(), QStringLiteral("1. kérdés: fajta: beírandó válasz"));
    QCOMPARE(doc.undoStack().count(), 2);
    doc.undoStack().undo();
    QCOMPARE(doc.model().record(0).valasz, 4.0);
    // Back where it started is no step at all.
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    QTest::keyClick(kind, Qt::Key_Up);
    QCOMPARE(doc.undoStack().count(), 1);
}

void TstEditorWindow::laptopScreenShowsTheWholePupilsWindow_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QSize>("screen");
    for (const Profile* p : allProfiles())
        for (const QSize screen : {QSize(1366, 768), QSize(1280, 720)})
            QTest::addRow("%s %dx%d", qPrintable(p->program), screen.width(), screen.height())
                << p->program << screen;
}

// Maximized on a school laptop the pupil's window stands whole in the preview, scaled down, with
// no scroll bars, and answering in it does not move it; the list keeps room for the question's
// text, and Ctrl+E brings the question's text into sight.
void TstEditorWindow::laptopScreenShowsTheWholePupilsWindow() {
    QFETCH(QString, program);
    QFETCH(QSize, screen);
    const Profile& profile = *profileByProgram(program);
    EditorWindow window;
    BankDocument& doc = window.document();
    doc.create(profile);
    for (int t : topicsOf(profile)) {
        QuestionRecord q = newQuestion(t);
        q.memo = QStringLiteral("Melyik a helyes válasz a(z) %1. témakörben?").arg(t);
        doc.add(doc.model().count(), q);
    }
    window.selectRow(0);
    // Maximized: the screen less a panel of 30 pixels and the title bar's 25.
    window.resize(screen - QSize(0, 55));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    PreviewPane* preview = window.preview();
    QGraphicsView* view = preview->view();
    const auto shown = [view] { return view->mapFromScene(view->sceneRect()).boundingRect(); };
    QVERIFY2(view->viewport()->rect().contains(shown()),
             qPrintable(QStringLiteral("%1 × %2 in %3 × %4")
                            .arg(shown().width())
                            .arg(shown().height())
                            .arg(view->viewport()->width())
                            .arg(view->viewport()->height())));
    QVERIFY(!view->horizontalScrollBar()->isVisible() && !view->verticalScrollBar()->isVisible());
    QVERIFY2(preview->scale() >= 0.5, qPrintable(QString::number(preview->scale())));

    const int textColumn = window.list()->columnWidth(QuestionListModel::Text);
    QVERIFY2(textColumn >= 20 * window.list()->fontMetrics().averageCharWidth(),
             qPrintable(QString::number(textColumn)));

    // A click on a letter where the teacher sees it answers, and nothing moves.
    const QPoint topLeft = shown().topLeft();
    QWidget* letter = preview->pupilWindow()->control(QStringLiteral("a"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->mapFromScene(QRectF(letter->geometry()).center()));
    QCOMPARE(control(preview, QStringLiteral("javit")).text, QStringLiteral("OK"));
    QApplication::processEvents();
    QCOMPARE(shown().topLeft(), topLeft);
    QVERIFY(view->viewport()->rect().contains(shown()));

    auto* fields = window.findChild<QScrollArea*>(QStringLiteral("fieldsScroll"));
    fields->verticalScrollBar()->setValue(fields->verticalScrollBar()->maximum());
    window.list()->setFocus();
    QTest::keyClick(window.list(), Qt::Key_E, Qt::ControlModifier);
    QPlainTextEdit* memo = window.questionPanel()->memoEdit();
    QCOMPARE(QApplication::focusWidget(), memo);
    const QRect memoInView(memo->mapTo(fields->viewport(), QPoint(0, 0)), memo->size());
    QVERIFY2(fields->viewport()->rect().contains(memoInView.topLeft()) &&
                 fields->viewport()->rect().contains(memoInView.topLeft() +
                                                     QPoint(0, memo->fontMetrics().lineSpacing())),
             "the question's text is out of sight");
}

// The title tells the shared copy from the teacher's own: the file and its folder.
void TstEditorWindow::titleNamesTheFileAndItsFolder() {
    QTemporaryDir dir;
    const QString path = writeBank(dir, olvenarProfile());
    EditorWindow window;
    QVERIFY(window.openBank(path));
    QVERIFY2(window.windowTitle().startsWith(
                 QStringLiteral("KVZ5.DB (%1)[*] – ").arg(shownPath(dir.path()))),
             qPrintable(window.windowTitle()));
}

// A save that fails offers to save elsewhere, and does, in the code page chosen there.
void TstEditorWindow::failedSaveOffersSaveAs() {
    QTemporaryDir dir;
    const QString path = writeBank(dir, olvenarProfile());
    EditorWindow window;
    QVERIFY(window.openBank(path));
    window.show();
    QuestionRecord r = window.document().model().record(0);
    r.memo = QStringLiteral("Javított kérdés");
    window.document().edit(0, r, QStringLiteral("szöveg"));
    // The backup's place is taken by a folder: the save cannot go on.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("KVZ5.elozo.DB/benne")));
    const QString elsewhere = dir.filePath(QStringLiteral("masolat/KVZ5.DB"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("masolat")));

    QString offered;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Mentés &másként…")) {
                offered = box->text();
                onNextModal<QFileDialog>([&](QFileDialog* files) {
                    files->selectFile(elsewhere);
                    onNextModal<CodePageDialog>([](CodePageDialog* codePage) {
                        codePage->setCodepage(1250);
                        codePage->accept();
                    });
                    static_cast<QDialog*>(files)->accept();
                });
                b->click();
            }
    });
    QVERIFY(window.save());
    QVERIFY2(offered.contains(QStringLiteral("KVZ5.elozo.DB")), qPrintable(offered));
    QCOMPARE(window.document().path(), elsewhere);
    QCOMPARE(window.document().codepage(), 1250);
    QVERIFY(!window.document().isModified());
    QCOMPARE(loadBank(elsewhere).records[0].memo, QStringLiteral("Javított kérdés"));
}

// The first start asks which bank, rather than showing an empty one nobody asked for; later
// starts open the bank the editor last had.
// Two editors on one bank: the second is told who has it open, and by default only looks; its
// save goes to another name. The first one's save over a bank saved since is refused, with the
// choice of saving elsewhere or reloading.
void TstEditorWindow::secondEditorIsToldAndOpensReadOnly() {
    QTemporaryDir dir;
    const QString db = writeBank(dir, olvenarProfile());
    EditorWindow first;
    QVERIFY(first.openBank(db));
    EditorWindow second;
    QString told;
    QString defaultButton;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        told = box->text();
        defaultButton = box->defaultButton()->text();
        box->defaultButton()->click();
    });
    QVERIFY(second.openBank(db));
    QVERIFY2(told.contains(SystemWorkstation().loginName()) &&
                 told.contains(QSysInfo::machineHostName()),
             qPrintable(told));
    QCOMPARE(defaultButton, QStringLiteral("Megnyitás &csak olvasásra"));
    QVERIFY2(told.contains(QRegularExpression(QStringLiteral("\\(\\d{4}\\. \\d\\d\\. \\d\\d\\. "
                                                             "\\d\\d:\\d\\d óta\\)"))),
             qPrintable(told));
    QVERIFY(second.document().isReadOnly());
    QVERIFY(second.windowTitle().contains(QStringLiteral("csak olvasásra")));

    // Reloading after another's save: the first's own change goes, the other's comes.
    BankDocument other(olvenarProfile());
    other.open(db, nullptr, 0, true);
    QuestionRecord r = other.model().record(0);
    r.memo = QStringLiteral("A másik tanár mentette");
    other.edit(0, r, QStringLiteral("szöveg"));
    other.saveAs(db);
    r.memo = QStringLiteral("Az első tanár szövege");
    first.document().edit(0, r, QStringLiteral("szöveg"));
    QStringList buttons;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Újra&töltés"))
                b->click();
    });
    QVERIFY(!first.save());
    QVERIFY2(buttons.contains(QStringLiteral("Mentés &másként…")), qPrintable(buttons.join(u'|')));
    QCOMPARE(first.document().model().record(0).memo, QStringLiteral("A másik tanár mentette"));
    QVERIFY(!first.document().isModified());
}

// Fájl → Nyomtatás…: the teacher picks a topic and a count, then where the PDF goes.
void TstEditorWindow::printWritesThePaperTest() {
    QTemporaryDir dir;
    EditorWindow window;
    QVERIFY(window.openBank(writeBank(dir, olvenarProfile())));
    const QString pdf = dir.filePath(QStringLiteral("dolgozat")); // the extension is added
    int offered = -1;
    onNextModal<PrintDialog>([&](PrintDialog* print) {
        pick(print->topicBox(), print->topicBox()->findData(2));
        offered = print->countBox()->maximum();
        QVERIFY(print->saveButton()->isDefault());
        onNextModal<QFileDialog>([&](QFileDialog* files) {
            files->selectFile(pdf);
            static_cast<QDialog*>(files)->accept();
        });
        print->accept();
    });
    QAction* print = nullptr;
    for (QAction* a : window.menu(QStringLiteral("bank"))->actions())
        if (a->shortcut() == QKeySequence(QKeySequence::Print))
            print = a;
    QVERIFY(print);
    print->trigger();
    QCOMPARE(offered, 1); // the one question of topic 2
    QFile written(pdf + QStringLiteral(".pdf"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");
    QVERIFY2(window.statusBar()->currentMessage().contains(QStringLiteral("1 kérdés")),
             qPrintable(window.statusBar()->currentMessage()));
}

void TstEditorWindow::firstStartOpensTheLastBankOrAsks() {
    QTemporaryDir dir;
    testsupport::useAliasFolder(dir.path(), QStringLiteral("kerdesek"));
    const QString own = dir.filePath(QStringLiteral("kerdesek/komp.DB"));
    testsupport::writeQuestionTable(
        own, {QuestionRecord{4.0, QStringLiteral("Saját"), 1.0, {}, 1.0, {}}});
    QSettings().remove(QStringLiteral("legutobbiak"));
    {
        EditorWindow window;
        window.show();
        onNextModal<QMessageBox>([](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                if (b->text().contains(QStringLiteral("kompetencia")))
                    b->click();
        });
        window.startUp();
        QCOMPARE(window.document().path(), own);
        QCOMPARE(window.document().profile().program, QStringLiteral("kompetencia"));
    }
    {
        EditorWindow window; // the next start: no question
        window.show();
        window.startUp();
        QCOMPARE(window.document().path(), own);
    }
    qunsetenv("KVIZ_ALIASES");
    QSettings().remove(QStringLiteral("legutobbiak"));
}

// F1 shows the teachers' guide in the program; Névjegy names the version.
void TstEditorWindow::helpShowsTheGuideAndTheVersion() {
    EditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    auto* guide = window.findChild<GuideWindow*>();
    QVERIFY(guide && guide->isVisible());
    const QString text = guide->text()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("beírandó válasz")) &&
                 text.contains(QStringLiteral("Mentés másként")),
             qPrintable(text.left(200)));
    // Whole on the screen, and Escape closes it.
    QVERIFY(guide->screen()->availableGeometry().contains(guide->frameGeometry()));
    QVERIFY(QTest::qWaitForWindowActive(guide));
    QTest::keyClick(guide->text(), Qt::Key_Escape);
    QVERIFY(!guide->isVisible());

    QString about;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        about = box->text();
        box->accept();
    });
    const QList<QAction*> help = window.menu(QStringLiteral("help"))->actions();
    help.back()->trigger();
    QVERIFY2(QRegularExpression(QStringLiteral("változat: \\d+\\.\\d+")).match(about).hasMatch(),
             qPrintable(about));
}

QTEST_MAIN(TstEditorWindow)
#include "tst_editor_window.moc"
