// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's "Eredmények" window on the offscreen platform: the same merged table as
// kerdesbank eredmenyek, narrowed by days, program and search, its damaged lines listed, saved as
// one file; its folder found through the alias file the first time and remembered after; a
// question of the view by question opened in the editor; its keys.
#include "../support/LabResults.h"
#include "../support/Mnemonics.h"
#include "BankDocument.h"
#include "EditorMessages.h"
#include "EditorWindow.h"
#include "MergedTable.h"
#include "Paths.h"
#include "Profile.h"
#include "QuestionListModel.h"
#include "ResultsTableModel.h"
#include "ResultsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace kviz;
using namespace kviz::editor;

namespace {

// A column of the table as shown, top to bottom.
QStringList shownColumn(const ResultsWindow& w, int column) {
    QStringList out;
    for (int r = 0; r < w.view()->rowCount(); ++r)
        out << w.view()->index(r, column).data().toString();
    return out;
}

// The row of the view by question that shows `text`.
QModelIndex questionRow(const ResultsWindow& w, const QString& text) {
    const QAbstractItemModel* m = w.otherTable()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 3).data().toString() == text)
            return m->index(r, 0);
    return {};
}

} // namespace

class TstResultsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void openedFromTheEditorOnTheAliasFolder();
    void theMergedTable();
    void filters();
    void viewsByClassAndByQuestion();
    void aQuestionOpensInTheEditor_data();
    void aQuestionOpensInTheEditor();
    void mnemonicsAreUnique();
    void tabReachesEveryControlByName();
    void savedAsOneFile();

private:
    QTemporaryDir dir_;
    QString folder_;
};

void TstResultsWindow::initTestCase() {
    // As the editor names itself: Windows keeps no settings for a program without a maker's name.
    QCoreApplication::setOrganizationName(QStringLiteral("kviz-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_results_window"));
    QStandardPaths::setTestModeEnabled(true);
    folder_ = dir_.filePath(QStringLiteral("eredmenyek"));
    QVERIFY(testsupport::writeLabResults(folder_));
    // The programs' alias file names the folder.
    QFile ini(dir_.filePath(QStringLiteral("aliases.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[konyvtar]\npath = kerdesek\n[eredmenyek]\npath = eredmenyek\n");
    qputenv("KVIZ_ALIASES", QFile::encodeName(ini.fileName()));
}

void TstResultsWindow::init() {
    QSettings().clear();
}

void TstResultsWindow::openedFromTheEditorOnTheAliasFolder() {
    EditorWindow editor;
    QVERIFY(!editor.resultsWindow());
    editor.showResults();
    ResultsWindow* w = editor.resultsWindow();
    QVERIFY(w && w->isVisible() && w->isWindow());
    QCOMPARE(w->windowTitle(), QStringLiteral("Eredmények"));
    QCOMPARE(QDir(w->folder()), QDir(folder_));
    QCOMPARE(w->view()->rowCount(), 6);

    // Remembered for the next time, whatever the alias file says then.
    const QString other = dir_.filePath(QStringLiteral("masik"));
    QDir().mkpath(other);
    w->setFolder(other);
    QCOMPARE(w->view()->rowCount(), 0);
    QCOMPARE(ResultsWindow().folder(), other);
}

void TstResultsWindow::theMergedTable() {
    ResultsWindow w;
    w.setFolder(folder_);
    QCOMPARE(w.model()->columnCount(), int(mergedTableColumns().size()));
    // By pupil: the results of earlier versions, which name nobody, by machine and login.
    QCOMPARE(shownColumn(w, 0), (QStringList{"", "", "", "", "", "Kiss Anna"}));
    QCOMPARE(shownColumn(w, 11),
             (QStringList{"GEP01", "GEP01", "GEP01", "GEP01", "gep02", "GEP03"}));
    QCOMPARE(shownColumn(w, 4),
             (QStringList{"2026-12-14 10:00", "2026-12-15 09:00", "2026-12-15 09:10",
                          "2026-12-15 09:07", "2026-12-15 08:30", "2026-12-15 09:20"}));
    QCOMPARE(shownColumn(w, 10), (QStringList{"", "1/2", "2/2", "", "", ""}));
    QCOMPARE(w.skippedLines()->count(), 1);
    QCOMPARE(w.skippedLines()->item(0)->text(),
             QStringLiteral("Kihagyva: a(z) „%1” fájl 4. sora hibás: 13 mező helyett 3.")
                 .arg(shownPath(QDir(folder_).filePath(QStringLiteral("GEP01.csv")))));

    // A click on a column sorts by its value: points as numbers, not as text.
    w.table()->sortByColumn(6, Qt::DescendingOrder);
    QCOMPARE(shownColumn(w, 6), (QStringList{"90", "75", "66", "50", "50", "50"}));
}

void TstResultsWindow::filters() {
    ResultsWindow w;
    w.setFolder(folder_);

    w.fromDate()->setDate(QDate(2026, 12, 15));
    w.fromEnabled()->setChecked(true);
    QCOMPARE(w.view()->rowCount(), 5);
    w.toDate()->setDate(QDate(2026, 12, 14));
    w.toEnabled()->setChecked(true);
    QCOMPARE(w.view()->rowCount(), 0);
    w.fromEnabled()->setChecked(false);
    QCOMPARE(shownColumn(w, 4), QStringList{"2026-12-14 10:00"});
    w.toEnabled()->setChecked(false);

    w.program()->setCurrentIndex(w.program()->findText(QStringLiteral("Kestrane")));
    QCOMPARE(shownColumn(w, 11), QStringList{"gep02"});
    w.program()->setCurrentIndex(0);
    QCOMPARE(w.view()->rowCount(), 6);

    w.search()->setText(QStringLiteral("ALAPISMERETEK"));
    QCOMPARE(shownColumn(w, 10), (QStringList{"1/2", "2/2", ""}));
}

void TstResultsWindow::viewsByClassAndByQuestion() {
    // The same tables kerdesbank prints; choosing a question names it for the editor.
    ResultsWindow w;
    w.setFolder(folder_);
    w.viewChoice()->setCurrentIndex(1);
    QVERIFY(w.otherTable()->isVisibleTo(&w) && !w.table()->isVisibleTo(&w));
    QCOMPARE(w.otherModel()->rowCount(), 2);
    QCOMPARE(w.otherModel()->item(0, 3)->text(), QStringLiteral("Kiss Anna"));

    w.viewChoice()->setCurrentIndex(2);
    QCOMPARE(w.otherModel()->rowCount(), 2);
    QCOMPARE(w.otherModel()->item(1, 3)->text(), QStringLiteral("Mi a RAM?"));
    QSignalSpy chosen(&w, &ResultsWindow::questionChosen);
    emit w.otherTable()->activated(w.otherTable()->model()->index(1, 0));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0], (QVariantList{QStringLiteral("Olvenar"), 9, QStringLiteral("Mi a RAM?")}));
    // By class no row is a question.
    w.viewChoice()->setCurrentIndex(1);
    emit w.otherTable()->activated(w.otherTable()->model()->index(0, 0));
    QCOMPARE(chosen.size(), 1);

    w.viewChoice()->setCurrentIndex(0);
    QVERIFY(w.table()->isVisibleTo(&w) && !w.otherTable()->isVisibleTo(&w));
}

// Enter or a double click on a question of the view by question: the editor opens the program's
// bank at that record (its number in the table, from 1), showing it even where the editor's
// search hid it. A record that asks another question now, or that the bank no longer has, is
// said, not guessed at.
void TstResultsWindow::aQuestionOpensInTheEditor_data() {
    QTest::addColumn<bool>("enter");
    QTest::addColumn<int>("bankSize");
    QTest::addColumn<QString>("ninth");        // record 9's text in the bank now
    QTest::addColumn<QString>("editorSearch"); // typed in the editor before, "" for none
    QTest::addColumn<int>("selected");         // the editor's row afterwards
    QTest::addColumn<QString>("said");         // "changed", "missing" or "" for nothing

    const QString ram = QStringLiteral("Mi a RAM?\nA) írható és olvasható\nB) csak olvasható");
    QTest::newRow("double click") << false << 10 << ram << "" << 8 << "";
    QTest::newRow("Enter") << true << 10 << ram << "" << 8 << "";
    QTest::newRow("hidden by the editor's search") << true << 10 << ram << "Kérdés 3" << 8 << "";
    QTest::newRow("the record asks another question now") << false << 10 << "Mi a ROM?"
                                                          << "" << 8 << "changed";
    // The first question stays selected, where opening the bank put it.
    QTest::newRow("the bank has fewer records now") << false << 8 << ram << "" << 0 << "missing";
}

void TstResultsWindow::aQuestionOpensInTheEditor() {
    QFETCH(bool, enter);
    QFETCH(int, bankSize);
    QFETCH(QString, ninth);
    QFETCH(QString, editorSearch);
    QFETCH(int, selected);
    QFETCH(QString, said);

    // Olvenar's bank where the alias file says, record n asking "Kérdés n" but the ninth.
    const QString bankPath = dir_.filePath(QStringLiteral("kerdesek/KVZ5.DB"));
    QVERIFY(QDir().mkpath(QFileInfo(bankPath).path()));
    {
        BankDocument bank(olvenarProfile());
        for (int n = 1; n <= bankSize; ++n)
            bank.add(
                n - 1,
                QuestionRecord{
                    4.0, n == 9 ? ninth : QStringLiteral("Kérdés %1").arg(n), 2.0, {}, 1.0, {}});
        bank.saveAs(bankPath, 852);
    }

    EditorWindow editor;
    editor.show();
    if (!editorSearch.isEmpty()) {
        QVERIFY(editor.openBank(bankPath));
        QLineEdit* search = nullptr;
        for (QLineEdit* e : editor.findChildren<QLineEdit*>())
            if (e->placeholderText().startsWith(QStringLiteral("Keresés a kérdésekben")))
                search = e;
        QVERIFY(search);
        search->setText(editorSearch);
        QCOMPARE(editor.list()->model()->rowCount(), 1);
    }
    editor.showResults();
    ResultsWindow* w = editor.resultsWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->viewChoice()->setCurrentIndex(2);
    const QModelIndex asked = questionRow(*w, QStringLiteral("Mi a RAM?"));
    QVERIFY(asked.isValid());
    w->otherTable()->setFocus();
    w->otherTable()->setCurrentIndex(asked);
    if (enter) {
        QTest::keyClick(w->otherTable(), Qt::Key_Return);
    } else {
        // The first click of the two, then the second that makes it double.
        const QPoint at = w->otherTable()->visualRect(asked).center();
        QTest::mouseClick(w->otherTable()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->otherTable()->viewport(), Qt::LeftButton, {}, at);
    }

    QCOMPARE(QDir::cleanPath(editor.document().path()), QDir::cleanPath(bankPath));
    QCOMPARE(editor.currentRow(), selected);
    QVERIFY(
        editor.list()->selectionModel()->isRowSelected(editor.list()->currentIndex().row(), {}));
    const QString message = editor.statusBar()->currentMessage();
    if (said == QStringLiteral("changed"))
        QCOMPARE(message, render(msg::AskedQuestionChanged, {"9", "Mi a RAM?"}));
    else if (said == QStringLiteral("missing"))
        QCOMPARE(message, render(msg::AskedQuestionMissing,
                                 {"9", shownPath(editor.document().path()), "8"}));
    else
        QVERIFY2(!message.contains(QStringLiteral("9. kérdés")), qPrintable(message));
}

// Every Alt+letter of the window does one thing: the menu, the filters' labels and check boxes.
void TstResultsWindow::mnemonicsAreUnique() {
    ResultsWindow w;
    const QStringList clashes = testsupport::mnemonicClashes(&w);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

// Tab walks every control once and comes back round, leaving the table rather than moving from
// cell to cell; each tells a screen reader what it is. A date is in the walk once its box is
// ticked.
void TstResultsWindow::tabReachesEveryControlByName() {
    ResultsWindow w;
    w.setFolder(folder_);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto walk = [&w] {
        QList<QWidget*> seen;
        w.viewChoice()->setFocus();
        QWidget* at = w.viewChoice();
        do {
            seen << at;
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
        } while (at && at != w.viewChoice() && seen.size() < 30);
        return seen;
    };
    QList<QWidget*> seen = walk();
    const QList<QToolButton*> buttons = w.findChild<QToolBar*>()->findChildren<QToolButton*>();
    QList<QWidget*> expected{
        w.viewChoice(), w.fromEnabled(), w.toEnabled(),   w.program(),
        w.search(),     w.table(),       w.skippedLines()}; // the lab's damaged line is listed
    for (QToolButton* b : buttons)
        if (b->isVisible() && !b->text().isEmpty())
            expected << b;
    QCOMPARE(seen.size(), expected.size());
    for (QWidget* c : expected)
        QVERIFY2(seen.contains(c), qPrintable(c->metaObject()->className()));
    for (QWidget* c : seen) {
        const QString name = QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty() && !name.contains(u'&'), qPrintable(name));
    }

    w.fromEnabled()->setChecked(true);
    w.viewChoice()->setCurrentIndex(2);
    seen = walk();
    QVERIFY(seen.contains(w.fromDate()) && seen.contains(w.otherTable()));
    QVERIFY(!seen.contains(w.toDate()) && !seen.contains(w.table()));
}

void TstResultsWindow::savedAsOneFile() {
    ResultsWindow w;
    w.setFolder(folder_);
    w.program()->setCurrentIndex(w.program()->findText(QStringLiteral("Olvenar")));
    w.search()->setText(QStringLiteral("Alapismeretek"));

    const QString out = dir_.filePath(QStringLiteral("osszes.csv"));
    QVERIFY(w.exportTo(out));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(),
             QByteArray("\xEF\xBB\xBF"
                        "Név;Osztály;Program;Téma;Témakör;Időpont;UTC-eltérés;Kérdések;Pont;"
                        "Max. pont;Százalék;Jegy;Idő;Befejezés;Kísérlet;Gép;Felhasználó\r\n"
                        ";;Olvenar;1;Alapismeretek;2026-12-15 09:00:00;+01:00;3;8;12;66;3;;"
                        "korán befejezte;1/2;GEP01;diak\r\n"
                        ";;Olvenar;1;Alapismeretek;2026-12-15 09:10:00;+01:00;20;72;80;90;5;;"
                        "utolsó kérdés;2/2;GEP01;diak\r\n"
                        "Kiss Anna;5.b;Olvenar;1;Alapismeretek;2026-12-15 09:20:00;+01:00;2;4;8;"
                        "50;3;;korán befejezte;;GEP03;diak\r\n"));
}

QTEST_MAIN(TstResultsWindow)
#include "tst_results_window.moc"
