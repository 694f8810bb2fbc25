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
    ImportDialog preview(sheet, doc.model().count());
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

    doc.applyImport(sheet, preview.mode());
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
    ImportDialog preview(sheet, doc.model().count());
    QVERIFY(!preview.addButton()->isEnabled());
    QVERIFY(!preview.replaceButton()->isEnabled());
    const QStringList lines = listed(*preview.findChild<QListWidget*>());
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("hiba: 2. sor, „Feladat” oszlop: a helyes "
                                                      "válasz betűje: írjon 2-t a B helyett")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.filter(QStringLiteral("hiba: 3. sor, „Válasz” oszlop:")).size() == 1,
             qPrintable(lines.join(QLatin1Char('\n'))));

    QVERIFY_THROWS_EXCEPTION(bank::BankError,
                             doc.applyImport(sheet, BankDocument::ImportMode::Replace));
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
    ImportDialog preview(sheet, doc.model().count());
    const QStringList lines = listed(*preview.findChild<QListWidget*>());
    QVERIFY2(lines.filter(QStringLiteral("megjegyzés: „–” (nagykötőjel) helyett „-” áll")).size() ==
                 1,
             qPrintable(lines.join(QLatin1Char('\n'))));
    doc.applyImport(sheet, BankDocument::ImportMode::Add);
    QCOMPARE(doc.model().record(1).memo.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("\"Melyik\" - az egér...?"));
}

QTEST_MAIN(TstImportPreview)
#include "tst_import_preview.moc"
