// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's bank without its window: open, edit, undo, save and reopen, the backup, a save that
// fails, grade 7's topic order, the list's filter and sort.
#include "../support/TestFiles.h"
#include "AliasFile.h"
#include "BankCheck.h"
#include "BankDocument.h"
#include "BankError.h"
#include "BankFiles.h"
#include "BankLock.h"
#include "EditorMessages.h"
#include "PictureFiles.h"
#include "PxFixture.h"
#include "PxReader.h"
#include "QuestionClipboard.h"
#include "QuestionFilter.h"
#include "QuestionKinds.h"
#include "QuestionTableOpener.h"
#include "RecordCompare.h"
#include "SafeSave.h"
#include "Tabla.h"
#include "TableError.h"
#include "TableMessages.h"
#include "Workstation.h"
#include "paradox/ParadoxTable.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace kviz;
using namespace kviz::editor;
using kviz::testsupport::compareRecords;
using kviz::testsupport::fileContents;

namespace {

QuestionRecord question(double valasz, const QString& memo, std::optional<double> feladat,
                        const QString& szoveg, double tema, const QByteArray& kep = {}) {
    return {valasz, memo, feladat, szoveg, tema, kep};
}

// A small bank of each kind of question, with accents and, where asked, pictures.
std::vector<QuestionRecord> sampleBank(bool withPicture) {
    const QByteArray pic = withPicture ? testsupport::tinyBmp(4, 3, 0x112233) : QByteArray();
    return {
        question(4, QStringLiteral("Melyik az egér?\r\nA) ez\r\nB) az"), 2, {}, 1, pic),
        question(10, QStringLiteral("Írd be: kettő"), std::nullopt, QStringLiteral("kettő"), 1),
        question(5, QStringLiteral("Öt lehetőség"), 5, {}, 2),
        question(4, QStringLiteral("Árvíztűrő tükörfúrógép?"), 1, {}, 3,
                 withPicture ? testsupport::withPictureHeader(testsupport::tinyBmp(2, 2))
                             : QByteArray()),
        question(4, QStringLiteral("Negyedik téma"), 3, {}, 4),
    };
}

std::vector<double> topicsIn(const std::vector<QuestionRecord>& records) {
    std::vector<double> topics;
    for (const QuestionRecord& r : records)
        topics.push_back(r.tema.value_or(-1));
    return topics;
}

} // namespace

class TstEditorBank : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void undoAndRedo();
    void newBankIsWrittenAsTheToolWritesIt();
    void grade7KeepsItsTopicRuns();
    void failedSaveLeavesTheOldFiles_data();
    void failedSaveLeavesTheOldFiles();
    void picturesFromTheFilesTeachersHave_data();
    void picturesFromTheFilesTeachersHave();
    void pictureThatIsAFifoIsRefusedAtOnce();
    void csvExportAndImport();
    void programByTableName_data();
    void programByTableName();
    void bankOfTheAliasFolder();
    void charactersTheCodePageLacks();
    void checksMarkTheRows_data();
    void checksMarkTheRows();
    void filterAndSort();
    void damagedBankIsRescued();
    void twoEditorsShareOneBank();
    void clipboardTakesOnlyWholeQuestions_data();
    void clipboardTakesOnlyWholeQuestions();
    void checksOfWhatChangedAgreeWithAWholeCheck();
};

void TstEditorBank::roundTrip_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("table");
    QTest::newRow("grade 5") << QStringLiteral("Olvenar") << QStringLiteral("KVZ5.DB");
    QTest::newRow("grade 6") << QStringLiteral("kompetencia") << QStringLiteral("komp.DB");
    QTest::newRow("grade 7, lower-case name")
        << QStringLiteral("Kestrane") << QStringLiteral("valasz.db");
}

// A bank written by pxlib is opened, edited the ways a teacher edits it, saved and read back by
// our reader and by pxlib: exactly what was edited comes back, and the previous version is kept
// byte for byte as the backup.
void TstEditorBank::roundTrip() {
    QFETCH(QString, program);
    QFETCH(QString, table);
    const Profile& profile = *profileByProgram(program);
    QTemporaryDir dir;
    const QString path = dir.filePath(table);
    testsupport::writeQuestionTable(path, sampleBank(profile.hasPicture), 852, profile.hasPicture);
    const QString mbPath = bank::blobFilePath(path);
    const QByteArray oldDb = fileContents(path);
    const QByteArray oldMb = fileContents(mbPath);

    BankDocument doc(olvenarProfile());
    doc.open(path, nullptr);
    QCOMPARE(&doc.profile(), &profile);
    QCOMPARE(doc.codepage(), 852);
    compareRecords(doc.model().records(), sampleBank(profile.hasPicture));

    QuestionRecord r = doc.model().record(0);
    r.memo = QStringLiteral("Új kérdés: ő és ű?\r\nmásodik sor");
    doc.edit(0, r, QStringLiteral("szöveg"));
    // Leading zeros and a "3-4" that a spreadsheet would turn into a date stay as typed.
    r = doc.model().record(2);
    r.valasz = kTypedQuestion;
    r.szoveg = QStringLiteral("0011");
    doc.edit(2, r, QStringLiteral("fajta"));
    doc.add(3, question(10, QStringLiteral("Hány bit?"), std::nullopt, QStringLiteral("3-4"), 4));
    doc.remove(1);
    if (profile.hasPicture) {
        r = doc.model().record(3);
        r.kep = testsupport::tinyBmp(7, 5, 0xabcdef);
        doc.edit(3, r, QStringLiteral("kép"));
    }
    QVERIFY(doc.isModified());
    doc.save();
    QVERIFY(!doc.isModified());
    // (Grade 7's bank is saved in topic order: the rows as they are now.)
    const std::vector<QuestionRecord> edited = doc.model().records();
    QCOMPARE(edited.size(), std::size_t(5));

    compareRecords(loadBank(path).records, edited);
    compareRecords(testsupport::readQuestionTableWithPxlib(path, 852, profile.hasPicture), edited);
    const QString backup = backupPathOf(path);
    QCOMPARE(fileContents(backup), oldDb);
    QCOMPARE(fileContents(bank::blobFilePath(backup)), oldMb);
    // The backup is itself a bank the editor opens.
    compareRecords(loadBank(backup).records, sampleBank(profile.hasPicture));
}

// Every change is one step back and forth; typing into one field is one step.
void TstEditorBank::undoAndRedo() {
    BankDocument doc(olvenarProfile());
    doc.create(olvenarProfile());
    QUndoStack& undo = doc.undoStack();
    doc.add(0, newQuestion(1));
    doc.add(1, newQuestion(2));
    const std::vector<QuestionRecord> start = doc.model().records();
    QuestionRecord r = doc.model().record(0);
    for (const QString& typed :
         {QStringLiteral("K"), QStringLiteral("Ké"), QStringLiteral("Kép")}) {
        r.memo = typed;
        doc.edit(0, r, QStringLiteral("szöveg"), 0);
    }
    r.tema = 3;
    doc.edit(0, r, QStringLiteral("téma"), 4);
    doc.duplicate(0);
    doc.move(0, 2);
    doc.remove(1);
    const std::vector<QuestionRecord> end = doc.model().records();
    QCOMPARE(undo.count(), 2 + 1 + 1 + 3);

    while (undo.canUndo() && undo.index() > 2)
        undo.undo();
    compareRecords(doc.model().records(), start);
    while (undo.canRedo())
        undo.redo();
    compareRecords(doc.model().records(), end);
    // An edit that changes nothing is no step.
    doc.edit(0, doc.model().record(0), QStringLiteral("semmi"));
    QCOMPARE(undo.count(), 7);
}

// A new bank has the fields, sizes and code page `kerdesbank import` gives a table.
void TstEditorBank::newBankIsWrittenAsTheToolWritesIt() {
    for (const Profile* profile : allProfiles()) {
        QTemporaryDir dir;
        BankDocument doc(olvenarProfile());
        doc.create(*profile);
        doc.add(0, newQuestion(1));
        const QString path = dir.filePath(profile->tableFile);
        doc.saveAs(path);
        QCOMPARE(doc.path(), path);
        QVERIFY(!QFile::exists(backupPathOf(path)));
        const auto t = paradox::Table::open(path, bank::blobFilePath(path), 0);
        QCOMPARE(t->header().codePage, 852);
        QStringList fields;
        for (const paradox::Field& f : t->fields())
            fields << QStringLiteral("%1 %2%3")
                          .arg(f.name, paradox::fieldTypeCode(f.type))
                          .arg(f.size);
        QStringList expected{"Válasz N8", "Memo M110", "Feladat N8", "Szoveg A25", "Tema N8"};
        if (profile->hasPicture)
            expected << QStringLiteral("Kép G10");
        QCOMPARE(fields, expected);
    }
}

// Grade 7's tests walk each topic's run of records: whatever the teacher moved, the saved bank
// has each topic together, topic 1 first, the teacher's order kept inside each topic; the
// sorting is one more step that undo takes back.
void TstEditorBank::grade7KeepsItsTopicRuns() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("valasz.db"));
    std::vector<QuestionRecord> start;
    for (double t : {1, 1, 2, 2, 3, 8})
        start.push_back(
            question(4, QStringLiteral("téma %1, %2.").arg(t).arg(start.size() + 1), 1, {}, t));
    testsupport::writeQuestionTable(path, start, 852, false);
    BankDocument doc(olvenarProfile());
    doc.open(path, nullptr);
    QCOMPARE(doc.profile().program, QStringLiteral("Kestrane"));

    doc.move(0, 4); // a topic-1 question among topic 3's
    QuestionRecord r = doc.model().record(1);
    r.tema = 8; // a topic-2 question to topic 8, far from its run
    doc.edit(1, r, QStringLiteral("téma"));
    doc.add(0, question(10, QStringLiteral("Új kérdés"), std::nullopt, QStringLiteral("x"), 2));
    doc.save();

    const std::vector<QuestionRecord> saved = loadBank(path).records;
    QCOMPARE(topicsIn(saved), (std::vector<double>{1, 1, 2, 2, 3, 8, 8}));
    QCOMPARE(saved[0].memo, QStringLiteral("téma 1, 2."));
    QCOMPARE(saved[1].memo, QStringLiteral("téma 1, 1."));
    QCOMPARE(saved[2].memo, QStringLiteral("Új kérdés"));
    QCOMPARE(saved[5].memo, QStringLiteral("téma 2, 3."));
    QCOMPARE(saved[6].memo, QStringLiteral("téma 8, 6."));
    compareRecords(doc.model().records(), saved);
    const MemoryQuestionSource source(saved);
    for (const bank::Finding& f : bank::checkQuestions(source, kestraneProfile()))
        QVERIFY2(!f.message.contains(QStringLiteral("újra kezdődnek")) &&
                     !f.message.contains(QStringLiteral("első kérdése")),
                 qPrintable(bank::describe(f)));

    doc.undoStack().undo();
    QCOMPARE(topicsIn(doc.model().records()), (std::vector<double>{2, 1, 8, 2, 3, 1, 8}));
}

void TstEditorBank::failedSaveLeavesTheOldFiles_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("character the code page lacks")
        << QStringLiteral("character")
        << QStringList{QStringLiteral("2. kérdés, kérdés szövege"), QStringLiteral("„→”"),
                       QStringLiteral("Mentés másként")};
    QTest::newRow("backup cannot be made")
        << QStringLiteral("backup")
        << QStringList{QStringLiteral("KVZ5.elozo.DB"), QStringLiteral("nem menthető")};
    QTest::newRow("folder without the right to write")
        << QStringLiteral("readonly")
        << QStringList{QStringLiteral("KVZ5.DB"), QStringLiteral("nem lehet írni")};
}

// Whatever stops a save, the .DB and .MB on disk stay byte for byte as they were, and the
// message says what and where in Hungarian.
void TstEditorBank::failedSaveLeavesTheOldFiles() {
    QFETCH(QString, failure);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVZ5.DB"));
    testsupport::writeQuestionTable(path, sampleBank(true));
    BankDocument doc(olvenarProfile());
    doc.open(path, nullptr);
    doc.save(); // a backup is there already
    const QByteArray oldDb = fileContents(path);
    const QByteArray oldMb = fileContents(bank::blobFilePath(path));

    QuestionRecord r = doc.model().record(1);
    r.memo = QStringLiteral("Edited");
    if (failure == QLatin1String("character"))
        r.memo = QStringLiteral("A → B");
    doc.edit(1, r, QStringLiteral("szöveg"));
    if (failure == QLatin1String("backup")) {
        QFile::remove(backupPathOf(path));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("KVZ5.elozo.DB/inside")));
    }
    if (failure == QLatin1String("readonly")) {
        if (::geteuid() == 0)
            QSKIP("root may write anywhere");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    }
    QString message;
    try {
        doc.save();
    } catch (const bank::BankError& e) {
        message = e.message();
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& part : expected)
        QVERIFY2(message.contains(part), qPrintable(message));
    QCOMPARE(fileContents(path), oldDb);
    QCOMPARE(fileContents(bank::blobFilePath(path)), oldMb);
    QVERIFY(doc.isModified());
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QVERIFY2(left.size() <= 4, qPrintable(left.join(u' ')));
}

void TstEditorBank::picturesFromTheFilesTeachersHave_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("stored");
    // Grade 5's picture view is 343 × 215, grade 6's 529 × 337.
    QTest::newRow("grade 5, wide PNG photo")
        << QStringLiteral("Olvenar") << test::pictureFile("png", {1200, 600}, Qt::red)
        << QSize(343, 171);
    QTest::newRow("grade 5, tall JPEG")
        << QStringLiteral("Olvenar") << test::pictureFile("jpeg", {300, 900}, Qt::blue)
        << QSize(71, 215);
    QTest::newRow("grade 6, small GIF kept as it is")
        << QStringLiteral("kompetencia") << test::gifFile({40, 30}, Qt::green) << QSize(40, 30);
    QTest::newRow("grade 6, big BMP")
        << QStringLiteral("kompetencia") << test::pictureFile("bmp", {1058, 674}, Qt::yellow)
        << QSize(529, 337);
}

// A picture file of any kind a teacher has ends up in the saved bank as a BMP behind the picture
// header, scaled down to fit the program's picture view with its proportions kept.
void TstEditorBank::picturesFromTheFilesTeachersHave() {
    QFETCH(QString, program);
    QFETCH(QByteArray, file);
    QFETCH(QSize, stored);
    const Profile& profile = *profileByProgram(program);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("foto"));
    QFile out(picture);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    out.close();
    BankDocument doc(profile);
    doc.create(profile);
    doc.add(0, newQuestion(1));
    QCOMPARE(doc.setPictureFromFile(0, picture).stored, stored);
    const QString path = dir.filePath(profile.tableFile);
    doc.saveAs(path);

    const QByteArray kep = loadBank(path).records.at(0).kep;
    QCOMPARE(kep.left(4), QByteArray::fromHex("01000001"));
    const QByteArray bmp = stripPictureHeader(kep);
    QCOMPARE(bmp.size() + 8, kep.size());
    QVERIFY(bmp.startsWith("BM"));
    QCOMPARE(QImage::fromData(bmp, "BMP").size(), stored);
    doc.undoStack().undo(); // the picture goes, the question stays
    QVERIFY(doc.model().record(0).kep.isEmpty());

    // A file that holds no picture is refused, naming it.
    QFile text(picture);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("nem kép");
    text.close();
    QString message;
    try {
        doc.setPictureFromFile(0, picture);
    } catch (const bank::BankError& e) {
        message = e.message();
    }
    QVERIFY2(message.contains(QStringLiteral("foto")), qPrintable(message));
    QVERIFY(doc.model().record(0).kep.isEmpty());
}

// A FIFO picked in the picture dialog (or dropped on the picture) would hold the editor for ever:
// it is refused at once, naming what it is, and the question keeps no picture.
void TstEditorBank::pictureThatIsAFifoIsRefusedAtOnce() {
    const Profile& profile = *profileByProgram(QStringLiteral("Olvenar"));
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("kep.png"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
    BankDocument doc(profile);
    doc.create(profile);
    doc.add(0, newQuestion(1));
    try {
        doc.setPictureFromFile(0, fifo);
        QFAIL("a FIFO was taken as a picture");
    } catch (const bank::BankError& e) {
        QVERIFY(e.is(msg::PictureFileUnreadable));
        QCOMPARE(e.values().at(1), QStringLiteral("nem közönséges fájl, hanem csővezeték (FIFO)"));
    }
    QVERIFY(doc.model().record(0).kep.isEmpty());
}

// Export to CSV and import it again (kerdesbank's own code): the questions come back as they
// were, added after the ones there, in one undoable step.
void TstEditorBank::csvExportAndImport() {
    QTemporaryDir dir;
    BankDocument doc(olvenarProfile());
    doc.create(olvenarProfile());
    for (const QuestionRecord& r : sampleBank(true))
        doc.add(doc.model().count(), r);
    const QString csv = dir.filePath(QStringLiteral("KVZ5.csv"));
    doc.exportCsv(csv);
    BankDocument other(olvenarProfile());
    other.create(olvenarProfile());
    other.add(0, newQuestion(4));
    const bank::CsvBank sheet = other.readImport(csv);
    other.applyImport(sheet, other.planImport(sheet), BankDocument::ImportMode::Add);
    std::vector<QuestionRecord> imported = other.model().records();
    QCOMPARE(imported.size(), std::size_t(6));
    imported.erase(imported.begin());
    compareRecords(imported, doc.model().records());
    other.undoStack().undo();
    QCOMPARE(other.model().count(), 1);
}

void TstEditorBank::programByTableName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("program");
    QTest::newRow("KVZ5.DB") << QStringLiteral("/x/KVZ5.DB") << QStringLiteral("Olvenar");
    QTest::newRow("kvz5.db") << QStringLiteral("kvz5.db") << QStringLiteral("Olvenar");
    QTest::newRow("KOMP.DB") << QStringLiteral("/y/KOMP.DB") << QStringLiteral("kompetencia");
    QTest::newRow("VALASZ.DB") << QStringLiteral("VALASZ.DB") << QStringLiteral("Kestrane");
    QTest::newRow("other name") << QStringLiteral("kerdesek.db") << QString();
    QTest::newRow("backup") << QStringLiteral("KVZ5.elozo.DB") << QString();
    QTest::newRow("the bank's spreadsheet")
        << QStringLiteral("komp.csv") << QStringLiteral("kompetencia");
}

void TstEditorBank::programByTableName() {
    QFETCH(QString, name);
    QFETCH(QString, program);
    const Profile* p = profileByTableName(name);
    QCOMPARE(p ? p->program : QString(), program);
}

// "The program's own bank" is found the way the program finds it: alias file, folder, any case.
void TstEditorBank::bankOfTheAliasFolder() {
    QTemporaryDir dir;
    testsupport::useAliasFolder(dir.path(), QStringLiteral("kerdesek"));
    const QString table = dir.filePath(QStringLiteral("kerdesek/KOMP.db"));
    testsupport::writeQuestionTable(table, sampleBank(true));
    QCOMPARE(findQuestionTable(kompetenciaProfile().tableFile).dbPath, table);
    bool missing = false;
    try {
        findQuestionTable(kestraneProfile().tableFile);
    } catch (const TableError& e) {
        missing = e.is(msg::TableNotFound) && e.values().front() == QLatin1String("valasz.db");
    }
    QVERIFY(missing);
    qunsetenv("KVIZ_ALIASES");
}

// A character the table's code page cannot store is named with every place it stands, in the
// problems before any save; a save in that code page is refused before anything is written, and
// one in a code page that has it keeps it.
void TstEditorBank::charactersTheCodePageLacks() {
    QTemporaryDir dir;
    BankDocument doc(olvenarProfile());
    doc.create(kestraneProfile());
    doc.add(0, question(4, QStringLiteral("5 €\r\nés 6 €"), 1, {}, 1));
    doc.add(1, question(10, QStringLiteral("Pénznem?"), std::nullopt, QStringLiteral("€"), 1));
    QStringList named;
    for (const bank::Finding& f : doc.model().findings())
        if (f.message.contains(QStringLiteral("„€”")))
            named << describeFinding(f);
    QCOMPARE(named.size(), 2);
    QVERIFY2(named[0].startsWith(QStringLiteral("1. kérdés, kérdés szövege: ")) &&
                 named[0].contains(QStringLiteral("852-es")) &&
                 named[0].contains(QStringLiteral("a kérdés szövege 3. és 10. karaktere")),
             qPrintable(named[0]));
    QVERIFY2(named[1].contains(QStringLiteral("a beírandó válasz 1. karaktere")),
             qPrintable(named[1]));

    const QString path = dir.filePath(QStringLiteral("valasz.db"));
    try {
        doc.saveAs(path);
        QFAIL("saved a character the code page lacks");
    } catch (const bank::BankError& e) {
        QVERIFY(e.is(msg::SaveHasUnstorable));
        QVERIFY2(e.message().contains(QStringLiteral("3. és 10.")), qPrintable(e.message()));
    }
    QVERIFY(!QFile::exists(path));

    doc.saveAs(path, 1250);
    QCOMPARE(doc.codepage(), 1250);
    QVERIFY(doc.model().findings().empty() ||
            !doc.model().findings().front().message.contains(QStringLiteral("„€”")));
    const LoadedBank saved = loadBank(path);
    QCOMPARE(saved.codepage, 1250);
    QCOMPARE(saved.records[0].memo, QStringLiteral("5 €\r\nés 6 €"));
    QCOMPARE(saved.records[1].szoveg, QStringLiteral("€"));
}

// The checks run after every change and mark the row they are about, errors apart from warnings.
void TstEditorBank::checksMarkTheRows_data() {
    QTest::addColumn<double>("feladat");
    QTest::addColumn<double>("tema");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("firstProblem");
    // F, which a four-letter question does not offer: the program misbehaves.
    QTest::newRow("error") << 6.0 << 2.0 << QStringLiteral("1 hiba")
                           << QStringLiteral("hiba: 2. kérdés, a helyes válasz: ");
    // A topic without a button: the pupils never meet the question.
    QTest::newRow("warning") << 1.0 << 9.0 << QStringLiteral("1 figyelmeztetés")
                             << QStringLiteral("figyelmeztetés: 2. kérdés, témakör: ");
    QTest::newRow("both") << 6.0 << 9.0 << QStringLiteral("1 hiba, 1 figyelmeztetés")
                          << QStringLiteral("hiba: 2. kérdés, a helyes válasz: ");
}

void TstEditorBank::checksMarkTheRows() {
    QFETCH(double, feladat);
    QFETCH(double, tema);
    QFETCH(QString, mark);
    QFETCH(QString, firstProblem);
    BankDocument doc(olvenarProfile());
    doc.create(olvenarProfile());
    for (int t = 1; t <= 4; ++t) {
        QuestionRecord q = newQuestion(t);
        q.memo = QStringLiteral("Kérdés");
        doc.add(doc.model().count(), q);
    }
    QVERIFY(doc.model().problemsOf(1).isEmpty());
    QuestionRecord r = doc.model().record(1);
    r.feladat = feladat;
    r.tema = tema;
    doc.edit(1, r, QStringLiteral("betű"));
    const QStringList problems = doc.model().problemsOf(1);
    QVERIFY2(!problems.isEmpty() && problems.front().startsWith(firstProblem),
             qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(doc.model().data(doc.model().index(1, QuestionListModel::Problems)).toString(), mark);
    doc.undoStack().undo();
    QVERIFY(doc.model().problemsOf(1).isEmpty());
    QVERIFY(
        doc.model().data(doc.model().index(1, QuestionListModel::Problems)).toString().isEmpty());
}

// The list narrowed by topic and search, and sorted by a column by value.
void TstEditorBank::filterAndSort() {
    BankDocument doc(kestraneProfile());
    doc.create(kestraneProfile());
    doc.add(0, question(4, QStringLiteral("Bináris szám"), 1, {}, 6));
    doc.add(1, question(10, QStringLiteral("Mi a CPU?"), std::nullopt, QStringLiteral("processzor"),
                        2));
    doc.add(2, question(4, QStringLiteral("A bit"), 2, {}, 6));
    doc.add(3, question(4, QStringLiteral("Hány bit egy bájt? Őszintén!"), 2, {}, 1));
    QuestionFilter filter;
    filter.setSourceModel(&doc.model());
    filter.setTopic(6);
    QCOMPARE(filter.rowCount(), 2);
    // Without regard to case and accents, as a teacher types in a hurry.
    for (const char* typed : {"BINÁRIS", "binaris", "Binàris", "bInAr"}) {
        filter.setSearch(QString::fromUtf8(typed));
        QCOMPARE(filter.rowCount(), 1);
    }
    filter.setTopic(std::nullopt);
    for (const char* typed : {"bajt", "BÁJT", "oszinten", "ŐSZINTÉN"}) {
        filter.setSearch(QString::fromUtf8(typed));
        QCOMPARE(filter.rowCount(), 1);
    }
    filter.setSearch(QStringLiteral("processzor")); // the typed answer is searched too
    QCOMPARE(filter.rowCount(), 1);
    QCOMPARE(filter.index(0, QuestionListModel::Topic).data().toString(),
             QStringLiteral("Hardver"));
    filter.setSearch(QString());
    filter.sort(QuestionListModel::Topic, Qt::DescendingOrder);
    QCOMPARE(filter.index(2, QuestionListModel::Text).data().toString(),
             QStringLiteral("Mi a CPU?"));
    QCOMPARE(filter.index(0, QuestionListModel::Kind).data().toString(),
             QStringLiteral("4 válaszlehetőség (A–D)"));
}

// A value that cannot be read (a NaN topic in record 1) never locks the teacher out of the bank:
// the other questions open as they are, the record is marked with its field until it is fixed or
// deleted, and a header that names no code page is said too.
void TstEditorBank::damagedBankIsRescued() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVZ5.DB"));
    std::vector<QuestionRecord> records;
    for (int i = 0; i < 4; ++i)
        records.push_back(
            question(4, QStringLiteral("Kérdés %1").arg(i), 1, {}, i == 0 ? 12345 : 1));
    testsupport::PxTableOptions options;
    options.codepageInHeader = false;
    testsupport::writeQuestionTable(path, records, options);
    QVERIFY(testsupport::storeNaNInPlaceOf(path, 12345));

    BankDocument doc(olvenarProfile());
    doc.open(path, nullptr);
    QCOMPARE(doc.model().count(), 4);
    QCOMPARE(doc.model().record(0).tema, std::nullopt);
    QCOMPARE(doc.model().record(0).memo, QStringLiteral("Kérdés 0"));
    QCOMPARE(doc.model().record(3).memo, QStringLiteral("Kérdés 3"));
    const auto unreadable = [&doc] {
        QStringList found;
        for (const bank::Finding& f : doc.model().findings())
            if (f.message.contains(QStringLiteral("nem szám")))
                found << QStringLiteral("%1 %2").arg(f.record).arg(f.field);
        return found;
    };
    QCOMPARE(unreadable(), QStringList{QStringLiteral("1 Tema")});
    const auto& findings = doc.model().findings();
    QVERIFY(std::any_of(findings.begin(), findings.end(), [](const bank::Finding& f) {
        return f.record == 0 && f.severity == bank::Severity::Warning &&
               f.message.contains(QStringLiteral("nem nevez meg kódlapot"));
    }));

    // Moved, it is still marked where it is; fixed, the mark goes; undone, it is back.
    doc.move(0, 2);
    QCOMPARE(unreadable(), QStringList{QStringLiteral("3 Tema")});
    QuestionRecord fixed = doc.model().record(2);
    fixed.tema = 2;
    doc.edit(2, fixed, QStringLiteral("téma"));
    QCOMPARE(unreadable(), QStringList());
    doc.undoStack().undo();
    QCOMPARE(unreadable(), QStringList{QStringLiteral("3 Tema")});
    doc.remove(2);
    QCOMPARE(unreadable(), QStringList());
}

// Two teachers on one bank: the first one's lock says who, where and since when; the later
// save over the other's is refused, the bank can be read again, and each editor removes only the
// lock it wrote itself.
void TstEditorBank::twoEditorsShareOneBank() {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    testsupport::writeQuestionTable(db, sampleBank(true), 852, true);
    const SystemWorkstation here;

    auto first = std::make_unique<BankDocument>(olvenarProfile());
    first->open(db, nullptr);
    QVERIFY(first->lock().held());
    QCOMPARE(QFileInfo(lockPathOf(db)).fileName(), QStringLiteral(".~lock.KVZ5.DB#"));
    const std::optional<LockHolder> holder = lockHolderOf(db);
    QVERIFY(holder);
    QCOMPARE(holder->user, here.loginName());
    QCOMPARE(holder->machine, here.machineName());
    QVERIFY(holder->since.isValid());
    QVERIFY(qAbs(holder->since.secsTo(QDateTime::currentDateTime())) < 120);

    // The second opens it read-only: no lock of its own, and no save over the bank.
    BankDocument second(olvenarProfile());
    second.open(db, nullptr, 0, true);
    QVERIFY(second.isReadOnly() && !second.lock().held());
    second.edit(0, question(4, QStringLiteral("A második tanáré"), 1, {}, 1), QStringLiteral("x"));
    try {
        second.save();
        QFAIL("a read-only bank was saved");
    } catch (const bank::BankError& e) {
        QVERIFY(e.is(msg::SaveReadOnlyBank));
    }
    // ... and then anyway: it takes the lock over.
    second.open(db, nullptr, 0, false);
    QVERIFY(second.lock().held() && !second.isReadOnly());

    // The second saves first; the first's save would overwrite that, and is refused.
    second.edit(0, question(4, QStringLiteral("A második tanáré"), 1, {}, 1), QStringLiteral("x"));
    second.save();
    first->edit(1, question(4, QStringLiteral("Az első tanáré"), 2, {}, 1), QStringLiteral("y"));
    QVERIFY(first->changedOnDisk());
    try {
        first->save();
        QFAIL("a bank changed on disk was overwritten");
    } catch (const bank::BankError& e) {
        QVERIFY(e.is(msg::SaveBankChangedOnDisk));
    }
    QCOMPARE(loadBank(db).records[0].memo, QStringLiteral("A második tanáré"));
    // Saved elsewhere, the first's work is kept, and the bank it left stays the second's.
    const QString elsewhere = dir.filePath(QStringLiteral("sajat/KVZ5.DB"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sajat")));
    first->saveAs(elsewhere);
    QCOMPARE(loadBank(elsewhere).records[1].memo, QStringLiteral("Az első tanáré"));
    QVERIFY(QFileInfo::exists(lockPathOf(elsewhere)));
    // Its own save is no change on disk: a second save goes through.
    first->edit(2, question(4, QStringLiteral("Még egy"), 2, {}, 2), QStringLiteral("z"));
    first->save();
    first.reset();
    QVERIFY(!QFileInfo::exists(lockPathOf(elsewhere)));
    QVERIFY(QFileInfo::exists(lockPathOf(db))); // the second's lock stays

    // Reloading reads what is on disk now.
    BankDocument third(olvenarProfile());
    third.open(db, nullptr, 0, true);
    second.edit(0, question(4, QStringLiteral("Harmadszor"), 1, {}, 1), QStringLiteral("x"));
    second.save();
    QVERIFY(third.changedOnDisk());
    third.reload();
    QVERIFY(!third.changedOnDisk() && third.isReadOnly());
    QCOMPARE(third.model().record(0).memo, QStringLiteral("Harmadszor"));
}

void TstEditorBank::clipboardTakesOnlyWholeQuestions_data() {
    QTest::addColumn<QByteArray>("data");
    const QByteArray head = R"({"format":"kviz-kerdesek","version":1,"questions":)";
    QTest::newRow("not JSON") << QByteArray("Melyik az egér?");
    QTest::newRow("another program's JSON") << QByteArray(R"({"questions":[]})");
    QTest::newRow("a later version")
        << QByteArray(R"({"format":"kviz-kerdesek","version":2,"questions":[{"Memo":"x"}]})");
    QTest::newRow("a number as text") << head + R"([{"Válasz":"4","Memo":"x"}]})";
    QTest::newRow("a text as a number") << head + R"([{"Válasz":4,"Memo":5}]})";
    QTest::newRow("a picture that is no Base64") << head + R"([{"Memo":"x","Kép":"!!"}]})";
}

// What a paste takes from the clipboard is outside input: anything but whole questions of ours
// brings nothing; a copy of ours brings every field back.
void TstEditorBank::clipboardTakesOnlyWholeQuestions() {
    QFETCH(QByteArray, data);
    QVERIFY(questionsFromClipboard(data).empty());
    std::vector<QuestionRecord> bank = sampleBank(true);
    bank[0].kepLeiras = QStringLiteral("Egy kis kép.");
    const std::vector<QuestionRecord> back = questionsFromClipboard(questionsToClipboard(bank));
    QCOMPARE(back.size(), bank.size());
    for (std::size_t i = 0; i < bank.size(); ++i)
        QVERIFY(back[i] == bank[i]);
}

// The checks after an edit look again only at what changed: after every kind of change they
// still say exactly what a check of the whole bank says.
void TstEditorBank::checksOfWhatChangedAgreeWithAWholeCheck() {
    BankDocument doc(olvenarProfile());
    doc.create(olvenarProfile(), 852);
    const auto wholeCheck = [&] {
        std::vector<bank::Finding> all = doc.unstorableIn(852);
        for (const bank::Finding& f :
             bank::checkQuestions(MemoryQuestionSource(doc.model().records()), olvenarProfile()))
            all.push_back(f);
        return all;
    };
    const auto sorted = [](std::vector<bank::Finding> findings) {
        std::sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
            return std::tie(a.record, a.field, a.message) < std::tie(b.record, b.field, b.message);
        });
        return findings;
    };
    const auto agree = [&] { return sorted(doc.model().findings()) == sorted(wholeCheck()); };
    for (const QuestionRecord& r : sampleBank(true))
        doc.add(doc.model().count(), r);
    QVERIFY(agree());
    // A fault planted, a twin made, a character the code page lacks, each undone again.
    QuestionRecord r = doc.model().record(2);
    r.feladat = 9.0;
    doc.edit(2, r, QStringLiteral("betű"));
    QVERIFY(agree());
    doc.add(0, doc.model().record(3));
    QVERIFY(agree());
    r = doc.model().record(1);
    r.memo = QStringLiteral("Mennyi 5 €?");
    doc.edit(1, r, QStringLiteral("szöveg"));
    QVERIFY(agree());
    doc.move(0, 4);
    QVERIFY(agree());
    doc.remove(2, 2);
    QVERIFY(agree());
    while (doc.undoStack().canUndo()) {
        doc.undoStack().undo();
        QVERIFY(agree());
    }
}

QTEST_GUILESS_MAIN(TstEditorBank)
#include "tst_editor_bank.moc"
