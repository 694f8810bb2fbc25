// SPDX-License-Identifier: GPL-3.0-or-later
// Questions from a spreadsheet into the editor's bank: the preview shows what would come and every
// problem before anything changes; "Hozzáadás" and "Csere" are one undoable step each.
#include "../support/RecordCompare.h"
#include "../support/TestFiles.h"
#include "BankDocument.h"
#include "BankError.h"
#include "ImportDialog.h"
#include "QuestionKinds.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace kviz;
using namespace kviz::editor;
using kviz::testsupport::compareRecords;
using kviz::testsupport::writeFile;

namespace {

const QString kMemo = QStringLiteral("Melyik az egér?\nA) ez\nB) az\nC) amaz\nD) egyik sem");

// A bank of one question, the one an import adds to or replaces.
void startBank(BankDocument& doc) {
    doc.create(olvenarProfile());
    doc.add(0, {4.0, kMemo, 1.0, {}, 1.0, {}});
}

QStringList listed(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

} // namespace

class TstImportPreview : public QObject {
    Q_OBJECT
private slots:
    void addOrReplaceInOneStep_data();
    void addOrReplaceInOneStep();
    void problemsChangeNothing();
    void wordPunctuationIsNotedInThePreview();
    void exportOfTheBankUpdatesItInPlace_data();
    void exportOfTheBankUpdatesItInPlace();
    void knownQuestionsAreNeverTakenTwice();
    void answersASpreadsheetRenderedAreWarned_data();
    void answersASpreadsheetRenderedAreWarned();
};

void TstImportPreview::addOrReplaceInOneStep_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("replace");
    QTest::newRow("workbook, added") << "kerdesek.xlsx" << false;
    QTest::newRow("workbook, in place of the bank's") << "kerdesek.xlsx" << true;
    QTest::newRow("CSV, added") << "kerdesek.csv" << false;
    QTest::newRow("CSV, in place of the bank's") << "kerdesek.csv" << true;
}

void TstImportPreview::addOrReplaceInOneStep() {
    QFETCH(QString, file);
    QFETCH(bool, replace);
    QTemporaryDir dir;
    BankDocument source(olvenarProfile());
    source.create(olvenarProfile());
    const std::vector<QuestionRecord> exported{
        {5.0, kMemo + QStringLiteral("\nE) mind"), 5.0, {}, 2.0, {}},
        {10.0,
         QStringLiteral("Írd be: nulla egy nulla egy"),
         std::nullopt,
         QStringLiteral("0101"),
         3.0,
         {}},
        {10.0, QStringLiteral("Hányadik óra?"), std::nullopt, QStringLiteral("3-4"), 4.0, {}}};
    for (const QuestionRecord& r : exported)
        source.add(source.model().count(), r);
    const QString path = dir.filePath(file);
    source.exportCsv(path);

    BankDocument doc(olvenarProfile());
    startBank(doc);
    const bank::CsvBank sheet = doc.readImport(path);
    QCOMPARE(bank::errorCount(sheet.problems), 0);
    ImportDialog preview(sheet, doc.planImport(sheet), doc.model().count());
    QVERIFY(preview.addButton()->isEnabled() && preview.replaceButton()->isEnabled());
    auto* questions = preview.findChild<QTableWidget*>();
    QCOMPARE(questions->rowCount(), 3);
    QCOMPARE(questions->item(1, 4)->text(), QStringLiteral("0101"));
    QCOMPARE(questions->item(0, 4)->text(), QStringLiteral("E"));
    // Only a question's text may be cut: every other column holds its longest text whole.
    for (const int column : {0, 1, 2, 4})
        for (int row = 0; row < questions->rowCount(); ++row) {
            const QString text = questions->item(row, column)->text();
            QVERIFY2(questions->fontMetrics().horizontalAdvance(text) <
                         questions->columnWidth(column),
                     qPrintable(text));
        }
    (replace ? preview.replaceButton() : preview.addButton())->click();
    QCOMPARE(preview.result(), int(QDialog::Accepted));

    doc.applyImport(sheet, doc.planImport(sheet), preview.mode());
    std::vector<QuestionRecord> expected = exported;
    if (!replace)
        expected.insert(expected.begin(), doc.model().record(0));
    compareRecords(doc.model().records(), expected);
    doc.undoStack().undo();
    QCOMPARE(doc.model().count(), 1);
    QCOMPARE(doc.model().record(0).memo, kMemo);
}

// A letter under the number's column and a kind that does not exist: each named by row and
// column, and neither choice is offered; the bank stays as it was even if asked.
void TstImportPreview::problemsChangeNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hibas.csv"));
    writeFile(path, "Válasz;Memo;Feladat;Szoveg;Tema\n"
                    "4;\"Melyik?\nA) egy\nB) kettő\nC) három\nD) négy\";B;;1\n"
                    "7;\"Melyik?\nA) egy\nB) kettő\nC) három\nD) négy\";1;;1\n");
    BankDocument doc(olvenarProfile());
    startBank(doc);
    const bank::CsvBank sheet = doc.readImport(path);
    ImportDialog preview(sheet, doc.planImport(sheet), doc.model().count());
    QVERIFY(!preview.addButton()->isEnabled());
    QVERIFY(!preview.replaceButton()->isEnabled());
    const QStringList lines = listed(*preview.findChild<QListWidget*>());
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("hiba: 2. sor, „Feladat” oszlop: a helyes "
                                                      "válasz betűje: írjon 2-t a B helyett")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.filter(QStringLiteral("hiba: 3. sor, „Válasz” oszlop:")).size() == 1,
             qPrintable(lines.join(QLatin1Char('\n'))));

    QVERIFY_THROWS_EXCEPTION(bank::BankError,
                             doc.applyImport(sheet, {}, BankDocument::ImportMode::Replace));
    QCOMPARE(doc.model().count(), 1);
    QCOMPARE(doc.undoStack().count(), 1); // only the question the bank started with
}

// A Word paragraph in a spreadsheet cell, for a bank in code page 852: the punctuation the code
// page lacks is replaced, and the preview says so.
void TstImportPreview::wordPunctuationIsNotedInThePreview() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("word.csv"));
    writeFile(path, "Témakör;Kérdés;Válaszlehetőségek száma;Helyes válasz;Beírandó válasz\n"
                    "1;\"„Melyik” – az egér…?\nA) ez\nB) az\nC) amaz\nD) egyik sem\";4;A;\n");
    BankDocument doc(olvenarProfile());
    startBank(doc);
    const bank::CsvBank sheet = doc.readImport(path);
    QCOMPARE(bank::errorCount(sheet.problems), 0);
    ImportDialog preview(sheet, doc.planImport(sheet), doc.model().count());
    const QStringList lines = listed(*preview.findChild<QListWidget*>());
    QVERIFY2(lines.filter(QStringLiteral("megjegyzés: „–” (nagykötőjel) helyett „-” áll")).size() ==
                 1,
             qPrintable(lines.join(QLatin1Char('\n'))));
    doc.applyImport(sheet, doc.planImport(sheet), BankDocument::ImportMode::Add);
    QCOMPARE(doc.model().record(1).memo.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("\"Melyik\" - az egér...?"));
}

void TstImportPreview::exportOfTheBankUpdatesItInPlace_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("workbook") << "kerdesek.xlsx";
    QTest::newRow("CSV") << "kerdesek.csv";
}

// The teacher exports the bank, changes a question in the spreadsheet, adds one and imports the
// whole file with Enter: the changed question is replaced where it stands, the new one comes
// after, and the rest is not taken a second time.
void TstImportPreview::exportOfTheBankUpdatesItInPlace() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    BankDocument doc(olvenarProfile());
    doc.create(olvenarProfile());
    for (int i = 1; i <= 5; ++i)
        doc.add(doc.model().count(),
                {4.0, QStringLiteral("%1. kérdés?").arg(i), double(1 + i % 4), {}, 1.0, {}});
    const QString path = dir.filePath(file);
    doc.exportCsv(path);

    // As the teacher changes it in a spreadsheet: the third question's text, and a new row
    // whose number cell stays empty.
    bank::CsvBank edited = bank::readQuestionCsv(path);
    edited.records[2].memo = QStringLiteral("A harmadik kérdés, javítva?");
    edited.records.push_back({4.0, QStringLiteral("Új kérdés?"), 1.0, {}, 2.0, {}});
    const MemoryQuestionSource rows(edited.records);
    QFile::remove(path);
    bank::writeQuestionCsv(path, rows, true);
    // The new question was numbered 6 by that export: a new row has no number.
    if (!bank::isWorkbook(path)) {
        QByteArray bytes = testsupport::fileContents(path);
        bytes.replace(";6\r\n", ";\r\n");
        writeFile(path, bytes);
    }

    const bank::CsvBank sheet = doc.readImport(path);
    const ImportPlan plan = doc.planImport(sheet);
    if (bank::isWorkbook(path)) {
        // The workbook's numbers cannot be emptied here: the sixth names no question, so new.
        QCOMPARE(sheet.recordNumbers.back(), 6);
    }
    QVERIFY(plan.fromThisBank);
    QCOMPARE(plan.count(ImportPlan::Fate::Known), 4);
    QCOMPARE(plan.count(ImportPlan::Fate::Changed), 1);
    QCOMPARE(plan.count(ImportPlan::Fate::New), 1);
    QCOMPARE(plan.questions[2].row, 2);

    ImportDialog preview(sheet, plan, doc.model().count());
    QVERIFY(preview.updateButton()->isVisibleTo(&preview));
    QVERIFY(preview.updateButton()->isDefault());
    const auto* questions = preview.findChild<QTableWidget*>();
    QCOMPARE(questions->item(0, 5)->text(), QStringLiteral("megvan (1.)"));
    QCOMPARE(questions->item(2, 5)->text(), QStringLiteral("megváltozott (3.)"));
    QCOMPARE(questions->item(5, 5)->text(), QStringLiteral("új"));
    preview.show();
    QTest::keyClick(&preview, Qt::Key_Return);
    QCOMPARE(preview.result(), int(QDialog::Accepted));
    QCOMPARE(preview.mode(), BankDocument::ImportMode::Update);

    doc.applyImport(sheet, plan, preview.mode());
    QCOMPARE(doc.model().count(), 6);
    QCOMPARE(doc.model().record(2).memo, QStringLiteral("A harmadik kérdés, javítva?"));
    QCOMPARE(doc.model().record(5).memo, QStringLiteral("Új kérdés?"));
    QCOMPARE(doc.model().record(0).memo, QStringLiteral("1. kérdés?"));
    doc.undoStack().undo(); // one step
    QCOMPARE(doc.model().count(), 5);
    QCOMPARE(doc.model().record(2).memo, QStringLiteral("3. kérdés?"));
}

// A spreadsheet from elsewhere holding some of the bank's questions: they are counted and shown,
// and the default, Hozzáadás, takes only the ones the bank lacks.
void TstImportPreview::knownQuestionsAreNeverTakenTwice() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("masik.csv"));
    writeFile(path, "Témakör;Kérdés;Válaszlehetőségek száma;Helyes válasz;Beírandó válasz\n"
                    "1;\"Melyik az egér?\nA) ez\nB) az\nC) amaz\nD) egyik sem\";4;A;\n"
                    "2;\"Hány bit egy bájt?\";10;;8\n");
    BankDocument doc(olvenarProfile());
    startBank(doc);
    const bank::CsvBank sheet = doc.readImport(path);
    const ImportPlan plan = doc.planImport(sheet);
    QVERIFY(!plan.fromThisBank);
    QCOMPARE(plan.count(ImportPlan::Fate::Known), 1);
    QCOMPARE(plan.count(ImportPlan::Fate::New), 1);
    ImportDialog preview(sheet, plan, doc.model().count());
    QVERIFY(!preview.updateButton()->isVisibleTo(&preview));
    QVERIFY(preview.addButton()->isDefault());
    QVERIFY(preview.findChild<QLabel*>()->text().contains(QStringLiteral("1 kérdése már megvan")));
    QCOMPARE(preview.findChild<QTableWidget*>()->item(0, 5)->text(), QStringLiteral("megvan (1.)"));
    doc.applyImport(sheet, plan, BankDocument::ImportMode::Add);
    QCOMPARE(doc.model().count(), 2);
    QCOMPARE(doc.model().record(1).szoveg, QStringLiteral("8"));
    // Taken again: nothing new, nothing doubled.
    const bank::CsvBank again = doc.readImport(path);
    doc.applyImport(again, doc.planImport(again), BankDocument::ImportMode::Add);
    QCOMPARE(doc.model().count(), 2);
}

void TstImportPreview::answersASpreadsheetRenderedAreWarned_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("bankAnswer");
    QTest::addColumn<QString>("warned"); // what the warning says, "" for none
    QTest::newRow("3-4 as a date") << "2027-03-04"
                                   << "3-4"
                                   << "egy dátum";
    QTest::newRow("3/4 as a Hungarian date") << "2027. 03. 04."
                                             << "3/4"
                                             << "egy dátum";
    QTest::newRow("1e5 in exponent form") << "1,00E+05"
                                          << "1e5"
                                          << "kitevős alakú";
    QTest::newRow("50% with decimals") << "50,00%"
                                       << "50%"
                                       << "tizedesjegyekkel írt százalék";
    QTest::newRow("0101 without its zero") << "101"
                                           << "0101"
                                           << "elhagyja a nullákat";
    QTest::newRow("the teacher's own 3-4") << "3-4"
                                           << "3-4"
                                           << "";
    QTest::newRow("the teacher's own 1e5") << "1e5"
                                           << "1e5"
                                           << "";
    QTest::newRow("a number like the bank's") << "101"
                                              << "101"
                                              << "";
    QTest::newRow("50%") << "50%"
                         << "50%"
                         << "";
}

// Answers a spreadsheet opened by a double click rendered as values of its own: each warned by
// row and column, with the way that keeps them (the workbook); nothing stops the import.
void TstImportPreview::answersASpreadsheetRenderedAreWarned() {
    QFETCH(QString, cell);
    QFETCH(QString, bankAnswer);
    QFETCH(QString, warned);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dupla-katt.csv"));
    writeFile(path, (QStringLiteral("Témakör;Kérdés;Válaszlehetőségek száma;Helyes "
                                    "válasz;Beírandó válasz\n1;Mennyi?;10;;%1\n")
                         .arg(cell))
                        .toUtf8());
    BankDocument doc(olvenarProfile());
    doc.create(olvenarProfile());
    doc.add(0, {10.0, QStringLiteral("Mennyi?"), std::nullopt, bankAnswer, 1.0, {}});
    const bank::CsvBank sheet = doc.readImport(path);
    QCOMPARE(bank::errorCount(sheet.problems), 0);
    if (warned.isEmpty()) {
        QCOMPARE(sheet.problems.size(), std::size_t(0));
        return;
    }
    QCOMPARE(sheet.problems.size(), std::size_t(1));
    const QString said = bank::describe(sheet.problems[0]);
    QVERIFY2(said.startsWith(QStringLiteral("2. sor, „Beírandó válasz” oszlop:")) &&
                 said.contains(warned) && said.contains(QStringLiteral(".xlsx munkafüzetet")),
             qPrintable(said));
    QVERIFY(sheet.problems[0].warning);
}

QTEST_MAIN(TstImportPreview)
#include "tst_import_preview.moc"
