// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's "Eredmények" window on the offscreen platform: the same merged table as
// kerdesbank eredmenyek, narrowed by days, program and search, its damaged lines listed, saved as
// one file; its folder found through the alias file the first time and remembered after.
#include "../support/LabResults.h"
#include "EditorWindow.h"
#include "MergedTable.h"
#include "ResultsTableModel.h"
#include "ResultsWindow.h"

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
#include <QTableView>
#include <QTemporaryDir>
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
    void savedAsOneFile();

private:
    QTemporaryDir dir_;
    QString folder_;
};

void TstResultsWindow::initTestCase() {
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
                 .arg(QDir(folder_).filePath(QStringLiteral("GEP01.csv"))));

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
    // The same tables kerdesbank prints; a double click on a question names it for the editor.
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
    emit w.otherTable()->doubleClicked(w.otherTable()->model()->index(1, 0));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0], (QVariantList{QStringLiteral("Olvenar"), 9}));

    w.viewChoice()->setCurrentIndex(0);
    QVERIFY(w.table()->isVisibleTo(&w) && !w.otherTable()->isVisibleTo(&w));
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
