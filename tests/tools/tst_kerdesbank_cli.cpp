// SPDX-License-Identifier: GPL-3.0-or-later
// The kerdesbank command line as the teacher meets it: exit codes, Hungarian messages, and the
// import-check-export path on files.
#include "../support/KerdesbankRun.h"
#include "../support/TestFiles.h"
#include "SystemFixtures.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using kviz::shownPath;
using kviz::testsupport::kerdesbank;
using kviz::testsupport::Run;
using kviz::testsupport::withShownPaths;
using kviz::testsupport::writeFile;

namespace {

// BMP header fields are little-endian and each value here is below 128, so writing the low byte
// into a zero-filled buffer sets the whole field. The numbers depend on each other: the pixels
// start at 14 + 40 = 54, and the one 3-byte pixel padded to 4 bytes ends the file at 58, which is
// the size stored at offset 2.
QByteArray tinyBmp() {
    // 1x1, 24 bits: 14 + 40 header bytes and one padded row.
    QByteArray b(58, '\0');
    b[0] = 'B';
    b[1] = 'M';
    b[2] = 58;
    b[10] = 54;
    b[14] = 40;
    b[18] = 1;
    b[22] = 1;
    b[26] = 1;
    b[28] = 24;
    return b;
}

// A grade-5 bank that passes its check: 20 questions in each of topics 1-4, some with a
// picture. `spoil` may change one CSV line (1 = first question) before it is written.
QString writeBank(const QString& dir, int spoiledLine = 0, const QByteArray& spoiled = {}) {
    // The rows name the picture by its bare file name, so it has to lie in the same folder as the
    // CSV before any command reads the bank.
    writeFile(dir + QStringLiteral("/kep.bmp"), tinyBmp());
    QByteArray csv("Válasz,Memo,Feladat,Szoveg,Tema,Kép,Kép leírása\n");
    // The topic is i % 4 + 1: question 1 goes to topic 2, question 2 to topic 3, question 3 to
    // topic 4, question 4 to topic 1, and so on, which gives 80 / 4 = 20 in each. Odd numbers are
    // the lettered questions, so topics 2 and 4 hold only those and topics 1 and 3 only typed
    // ones. The number in each text keeps the questions distinct; without it the check would
    // report repeated questions.
    for (int i = 1; i <= 80; ++i) {
        QByteArray line;
        // Question i stands in spreadsheet row i + 1, because the header is row 1 and line breaks
        // inside a quoted cell do not count. The default of 0 matches no question, so the bank
        // stays whole. The replacement takes the place of the entire line, topic included, so a
        // caller who wants the topics to stay at 20 each must repeat the topic of that question.
        if (i == spoiledLine)
            line = spoiled;
        else if (i % 2)
            line = "4,\"Melyik (" + QByteArray::number(i) +
                   ")?\nA) egy\nB) kettő\nC) három\nD) négy\"," + QByteArray::number(i % 4 + 1) +
                   ",," + QByteArray::number(i % 4 + 1) +
                   (i % 3 ? "," : ",kep.bmp,Egy kis kék téglalap.");
        else
            line = "10,Írd be (" + QByteArray::number(i) + "): ő,,ő," +
                   QByteArray::number(i % 4 + 1) + ",";
        // The line break is added here, so a spoiled line is passed without one.
        csv += line + '\n';
    }
    // The name carries meaning: KVZ5 is what tells the tool the program, so the tests can check
    // this CSV without giving --program.
    const QString path = dir + QStringLiteral("/KVZ5.csv");
    writeFile(path, csv);
    return path;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named like another plus `_data` supplies
// its rows. The class keeps no fields, and each test that needs files makes its own temporary
// folder, so the tests do not depend on their order.
class TstKerdesbankCli : public QObject {
    Q_OBJECT

private slots:
    void checkNamesBothRowsOfAQuestionAskedTwice();
    void wrongUsageExits2_data();
    void wrongUsageExits2();
    void helpExits0();
    void versionIsOneLine();
    void unreadableInputIsNamed_data();
    void unreadableInputIsNamed();
    void importCheckExport();
    void checkReportsPlantedFault();
    void helpTellsEachCommand_data();
    void helpTellsEachCommand();
    void importListsEveryProblemAndWritesNothing();
    void importWritesATableWithTooFewQuestionsInATopic();
    void typedAnswerLongerThanTheBoxIsACsvProblem();
    void importReplacesTheTableOfTheSameNameInAnotherCase();
    void exportOverwritesOnlyWhenTold();
    void exportNeverReplacesWhatIsNoFile();
};

// The test creates none of the files named in these rows, yet expects exit code 2, where a missing
// input gives 1 in unreadableInputIsNamed. The arguments therefore have to be judged before a
// missing file is reported. The first row asks for no message of its own, since any text contains
// an empty QString; it rests on the exit code and the usage text.
void TstKerdesbankCli::wrongUsageExits2_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList() << QString();
    QTest::newRow("unknown command")
        << QStringList{QStringLiteral("ellenoriz")} << QStringLiteral("Ismeretlen parancs");
    // The program is read from the table's name where possible: KVZ5.DB in the rows below needs no
    // --program, while kerdesek.DB leaves the tool with nothing to go by.
    QTest::newRow("check of a table whose name says no program")
        << QStringList{QStringLiteral("check"), QStringLiteral("kerdesek.DB")}
        << QStringLiteral("Adja meg a programot");
    QTest::newRow("check with unknown program")
        << QStringList{QStringLiteral("check"), QStringLiteral("KVZ5.DB"),
                       QStringLiteral("--program"), QStringLiteral("Paint")}
        << QStringLiteral("Ismeretlen program: „Paint”");
    // The option is the last argument, so there is nothing after it to take as its value.
    QTest::newRow("option without value")
        << QStringList{QStringLiteral("check"), QStringLiteral("KVZ5.DB"),
                       QStringLiteral("--program")}
        << QStringLiteral("hiányzik az érték");
    QTest::newRow("export with one file")
        << QStringList{QStringLiteral("export"), QStringLiteral("a.DB")}
        << QStringLiteral("2 fájlnevet vár, 1 érkezett");
    // Written with an equals sign to show that the name is looked up after the value is split off;
    // the message must call the option unknown, not complain about the value.
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("import"), QStringLiteral("a.csv"), QStringLiteral("a.DB"),
                       QStringLiteral("--kodlap=852")}
        << QStringLiteral("Ismeretlen kapcsoló");
    QTest::newRow("unknown code page")
        << QStringList{QStringLiteral("import"), QStringLiteral("a.csv"), QStringLiteral("a.DB"),
                       QStringLiteral("--codepage"), QStringLiteral("99999")}
        << QStringLiteral("Ismeretlen kódlap");
    QTest::newRow("import into a file that is no .DB")
        << QStringList{QStringLiteral("import"), QStringLiteral("a.csv"), QStringLiteral("a.txt")}
        << QStringLiteral("„.DB” végű");
}

// Exit codes are part of the interface: 2 means the command was written wrongly, 1 that the data
// or a file has a problem, 0 that all went well. Wrong usage must also print the usage text, and
// on standard error, unlike a requested help, which goes to standard output.
void TstKerdesbankCli::wrongUsageExits2() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = kerdesbank(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Használat:")), qPrintable(r.err));
}

void TstKerdesbankCli::helpExits0() {
    const Run r = kerdesbank({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(
        r.out.contains(QStringLiteral("kerdesbank import BEMENET.xlsx|BEMENET.csv KIMENET.DB")));
}

void TstKerdesbankCli::versionIsOneLine() {
    const Run r = kerdesbank({QStringLiteral("--version")});
    QCOMPARE(r.exitCode, 0);
    // The prefix holds the version number, so raising the version means changing this line too.
    QVERIFY2(r.out.startsWith(QStringLiteral("kerdesbank 1.0: ")), qPrintable(r.out));
    // Exactly one line break means one finished line with no second line after it.
    QCOMPARE(r.out.count(QLatin1Char('\n')), 1);
    QVERIFY(r.err.isEmpty());
}

// The rows cover four ways of asking for help: the help command alone, help with a command's name,
// --help after a command, and -h among its other arguments. The two strings shared by the rows
// stand for the exit code section and the column description, which have to appear in more than
// one help text.
void TstKerdesbankCli::helpTellsEachCommand_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("told");
    const QString exits = QStringLiteral("Kilépési kód: 0");
    const QString columns = QStringLiteral("legfeljebb 25 karakter");
    QTest::newRow("help") << QStringList{QStringLiteral("help")}
                          << QStringList{QStringLiteral("Parancsok:"), QStringLiteral("  export "),
                                         columns, QStringLiteral("PNG, JPEG, GIF"), exits};
    QTest::newRow("help COMMAND") << QStringList{QStringLiteral("help"), QStringLiteral("export")}
                                  << QStringList{QStringLiteral("Használat: kerdesbank export"),
                                                 QStringLiteral("--felulir"),
                                                 QStringLiteral("Példa: kerdesbank export"),
                                                 columns, exits};
    QTest::newRow("--help after a command")
        << QStringList{QStringLiteral("import"), QStringLiteral("--help")}
        << QStringList{QStringLiteral("Használat: kerdesbank import"),
                       QStringLiteral("Példa: kerdesbank import"), exits};
    // x.DB is not created, so the help request has to win over running the command; otherwise the
    // missing table would end the run with exit code 1.
    QTest::newRow("-h among a command's arguments")
        << QStringList{QStringLiteral("dump"), QStringLiteral("x.DB"), QStringLiteral("-h")}
        << QStringList{QStringLiteral("Használat: kerdesbank dump"), QStringLiteral("--codepage"),
                       exits};
}

void TstKerdesbankCli::helpTellsEachCommand() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, told);
    const Run r = kerdesbank(args);
    QCOMPARE(r.exitCode, 0);
    // The failure message puts the missing text before the whole output, because the row name
    // alone would not tell which part was not found.
    for (const QString& part : told)
        QVERIFY2(r.out.contains(part), qPrintable(part + QStringLiteral("\n") + r.out));
}

// The temporary folder is made only when the test itself runs, so the rows write "@" for it in
// both the arguments and the expected message.
void TstKerdesbankCli::unreadableInputIsNamed_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("check of a missing table")
        << QStringList{QStringLiteral("check"), QStringLiteral("@/nincs/KVZ5.DB"),
                       QStringLiteral("--program=Olvenar")}
        << QStringLiteral("„@/nincs/KVZ5.DB” tábla nem található");
    QTest::newRow("export of a missing table")
        << QStringList{QStringLiteral("export"), QStringLiteral("@/nincs.db"),
                       QStringLiteral("@/ki.csv")}
        << QStringLiteral("„@/nincs.db” tábla nem található");
    QTest::newRow("import of a missing CSV")
        << QStringList{QStringLiteral("import"), QStringLiteral("@/nincs.csv"),
                       QStringLiteral("@/ki.DB")}
        << QStringLiteral("„@/nincs.csv” CSV-fájl nem nyitható meg");
    // The third line closes a quoted cell and goes on with an x where only a separator or a line
    // end may follow. The row number counts the header, as a spreadsheet does.
    QTest::newRow("import of a damaged CSV")
        << QStringList{QStringLiteral("import"), QStringLiteral("@/hibas.csv"),
                       QStringLiteral("@/ki.DB")}
        << QStringLiteral("hiba: 3. sor: hibás idézőjelezés");
    // The input is a good CSV here, so the missing output folder is the only thing left to
    // complain about.
    QTest::newRow("import into a missing folder")
        << QStringList{QStringLiteral("import"), QStringLiteral("@/jo.csv"),
                       QStringLiteral("@/nincs/ki.DB")}
        << QStringLiteral("„@/nincs” mappa nem létezik");
    // The name mappa.DB says no program. Without --program the run would stop as wrong usage with
    // exit code 2 and never reach the folder.
    QTest::newRow("check of a folder named like a table")
        << QStringList{QStringLiteral("check"), QStringLiteral("@/mappa.DB"),
                       QStringLiteral("--program=Olvenar")}
        << QStringLiteral("„@/mappa.DB” táblafájl nem nyitható meg olvasásra: ez egy mappa, nem "
                          "fájl");
    // The content is 300 equal bytes that form no table. Only the file name is looked for, so the
    // wording of the reason may change without touching this row.
    QTest::newRow("check of a damaged table")
        << QStringList{QStringLiteral("check"), QStringLiteral("@/hibas.DB"),
                       QStringLiteral("--program"), QStringLiteral("Kestrane")}
        << QStringLiteral("hibas.DB");
}

// Exit 1 with a Hungarian message naming the file; no table is left behind by a failed import.
void TstKerdesbankCli::unreadableInputIsNamed() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("hibas.csv")),
              "Válasz,Memo,Feladat,Szoveg,Tema\n4,jó,1,,1\n4,\"rossz\"x,1,,1\n");
    writeFile(dir.filePath(QStringLiteral("jo.csv")),
              "Válasz,Memo,Feladat,Szoveg,Tema\n4,jó,1,,1\n");
    writeFile(dir.filePath(QStringLiteral("hibas.DB")), QByteArray(300, '\x07'));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mappa.DB")));
    // The arguments take the folder as it is, while the expected message goes through
    // withShownPaths, because messages show paths in the form meant for the reader. Replacing both
    // in the same way would break the comparison wherever the two forms differ.
    for (QString& a : args)
        a.replace(QLatin1Char('@'), dir.path());
    message = withShownPaths(message, QStringLiteral("@"), dir.path());
    const Run r = kerdesbank(args);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ki.DB"))));
}

void TstKerdesbankCli::importCheckExport() {
    QTemporaryDir dir;
    const QString csv = writeBank(dir.path());
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));

    // The table's name says the program: the import checks the table for Olvenar.
    Run r = kerdesbank({QStringLiteral("import"), csv, db});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QStringLiteral("Kész: 80 kérdés")));
    // Topic 2 holds questions 1, 5, 9 and so on to 77, all odd, hence 20 lettered and 0 typed. A
    // picture goes to odd numbers divisible by 3, which in this topic are 9, 21, 33, 45, 57 and
    // 69, hence 6. Changing the loop in writeBank changes these figures.
    QVERIFY2(r.out.contains(
                 QStringLiteral("  2. Imagine Logo: 20 kérdés (20 betűs, 0 beírandó válaszú), 6 "
                                "képpel; egy teszthez elég")),
             qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("rendben van a(z) Olvenar programhoz")));
    // A Paradox table keeps its long texts and pictures in a second file of the same name, so an
    // import is complete only when both are there.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("KVZ5.MB"))));

    // Program names match without regard to case; a CSV is checked as the table would be.
    for (const QString& file : {db, csv}) {
        r = kerdesbank({QStringLiteral("check"), file, QStringLiteral("--program"),
                        QStringLiteral("OLVENAR")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        QVERIFY(r.out.contains(QStringLiteral("rendben")));
    }

    // The exports get a folder of their own, so the second KVZ5.DB made from the workbook does not
    // replace the table it came from.
    QDir(dir.path()).mkdir(QStringLiteral("ki"));
    r = kerdesbank({QStringLiteral("export"), db, dir.filePath(QStringLiteral("ki/vissza.csv"))});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("ki/vissza.csv"))));
    // Picture files are named after the CSV plus the four-digit question number. Question 3 is the
    // first with a picture, being odd and divisible by 3.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("ki/vissza_0003.bmp"))));

    // The workbook a teacher is told to use goes back into a table the same way.
    r = kerdesbank({QStringLiteral("export"), db, dir.filePath(QStringLiteral("ki/munka.xlsx"))});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = kerdesbank({QStringLiteral("import"), dir.filePath(QStringLiteral("ki/munka.xlsx")),
                    dir.filePath(QStringLiteral("ki/KVZ5.DB"))});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QVERIFY(r.out.contains(QStringLiteral("Kész: 80 kérdés")));
}

void TstKerdesbankCli::checkReportsPlantedFault() {
    QTemporaryDir dir;
    // Five choices with 6, that is F, as the right answer: the number is legal in itself but
    // points past the last choice. Topic 4 is what question 3 has anyway (3 % 4 + 1), so this
    // stays the only fault and the topics keep their 20 questions.
    const QString csv = writeBank(dir.path(), 3, "5,\"Melyik?\nA) B) C) D) E)\",6,,4,");
    // The import names the fault by row and column and writes nothing.
    const Run imported =
        kerdesbank({QStringLiteral("import"), csv, dir.filePath(QStringLiteral("KVZ5.DB"))});
    QCOMPARE(imported.exitCode, 1);
    QVERIFY2(imported.err.startsWith(QStringLiteral("hiba: 4. sor, „Feladat” oszlop:")),
             qPrintable(imported.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("KVZ5.DB"))));
    // A table whose name says no program is written unchecked; its check finds the fault.
    const QString db = dir.filePath(QStringLiteral("bank.DB"));
    // Exit code 0 here and 1 above for the same CSV: the fault shows only when a program's rules
    // are applied, and the name bank.DB brings none. This is how the test gets a faulty table to
    // check.
    QCOMPARE(kerdesbank({QStringLiteral("import"), csv, db}).exitCode, 0);
    const Run r = kerdesbank({QStringLiteral("check"), db, QStringLiteral("--program=Olvenar")});
    QCOMPARE(r.exitCode, 1);
    // A table has no spreadsheet rows, so its check names the question, number 3, and the field.
    // The same fault read from the CSV is in row 4, one further for the header.
    QVERIFY2(r.out.startsWith(QStringLiteral("hiba: 3. kérdés, „Helyes válasz”:")),
             qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("1 hibát és 0 figyelmeztetést találtam")));
    // In the CSV the same fault is named by the spreadsheet's row and column.
    const Run fromCsv = kerdesbank({QStringLiteral("check"), csv});
    QCOMPARE(fromCsv.exitCode, 1);
    QVERIFY2(fromCsv.out.startsWith(QStringLiteral("hiba: 4. sor, „Feladat” oszlop:")),
             qPrintable(fromCsv.out));
}

// One problem of every kind, each named once by row and column in one run; nothing is written.
void TstKerdesbankCli::importListsEveryProblemAndWritesNothing() {
    QTemporaryDir dir;
    // The line breaks are inside the quotes, so each question below is still one spreadsheet row,
    // and the seven questions fill rows 2 to 8.
    const QByteArray options = "\"Melyik?\nA) egy\nB) kettő\nC) három\nD) négy\"";
    const QString csv = dir.filePath(QStringLiteral("KVZ5.csv"));
    // The fourth column is headed „Feladat” on purpose: under that name a letter is refused with
    // advice to write a number, while under „Helyes válasz” the B in row 3 would be accepted.
    writeFile(csv, "Témakör,Kérdés,Válaszlehetőségek száma,Feladat,Beírandó válasz,Kép\n"
                   "1," +
                       options +
                       ",7,1,,\n" // a kind that does not exist
                       "1," +
                       options +
                       ",4,B,,\n"                                    // a letter where a number goes
                       "1,Hová tűnt a ☺?,10,,ő,\n"                   // a character 852 lacks
                       "1,Írd be!,10,,abcdefghijklmnopqrstuvwxyz,\n" // longer than the box
                       "9," +
                       options +
                       ",4,1,,\n" // a topic the program does not have
                       "1," +
                       options +
                       ",4,1,,nincs.png\n" // a picture that is not there
                       "x," +
                       options + ",4,1,,\n"); // not a number
    const Run r =
        kerdesbank({QStringLiteral("import"), csv, dir.filePath(QStringLiteral("KVZ5.DB"))});
    QCOMPARE(r.exitCode, 1);
    // Trimming drops the final line break, which would otherwise give an empty last item and spoil
    // the count.
    const QStringList lines = r.err.trimmed().split(QLatin1Char('\n'));
    // Six problems in row order and then the summary. Row 6 is absent because its topic 9 is only
    // a warning, printed on standard output and left out of the 6.
    const QStringList expected{
        QStringLiteral("hiba: 2. sor, „Válaszlehetőségek száma” oszlop: "),
        QStringLiteral("hiba: 3. sor, „Feladat” oszlop: a helyes válasz betűje: írjon 2-t a B "
                       "helyett"),
        QStringLiteral("hiba: 4. sor, „Kérdés” oszlop: a tábla 852-es (DOS) kódlapja nem tudja "
                       "leírni: „☺”."),
        QStringLiteral("hiba: 5. sor, „Beírandó válasz” oszlop: a várt válasz 26 karakter "
                       "hosszú"),
        QStringLiteral("hiba: 7. sor, „Kép” oszlop: a(z) „nincs.png” képfájl nem található"),
        QStringLiteral("hiba: 8. sor, „Témakör” oszlop: „x” nem szám"),
        QStringLiteral("A(z) „%1” fájlban 6 hibát találtam; a táblát nem írtam meg.")
            .arg(shownPath(csv))};
    QCOMPARE(lines.size(), expected.size());
    // The sizes were compared first, so the index fits both lists. An expected text may be just
    // the beginning or the end of the line, as the first one is, which leaves the rest of the
    // wording free.
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(expected[i]) || lines[i].endsWith(expected[i]),
                 qPrintable(lines[i]));
    // A topic without a button is worth a look, not an error: said, and counted as neither.
    QVERIFY2(r.out.contains(QStringLiteral("figyelmeztetés: 6. sor, „Témakör” oszlop: ")),
             qPrintable(r.out));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("KVZ5.DB"))));
}

// A finding about the bank as a whole does not stop the import: the table is written, the
// finding listed, and the exit code is 1.
void TstKerdesbankCli::importWritesATableWithTooFewQuestionsInATopic() {
    QTemporaryDir dir;
    // Topic 3 drops to 19 and topic 1 rises to 21. The row itself is faultless, so there is no
    // cell to name and the complaint concerns the bank as a whole.
    const QString csv = writeBank(dir.path(), 2, "10,Írd be: ő,,ő,1,"); // one from topic 3 to 1
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    const Run r = kerdesbank({QStringLiteral("import"), csv, db});
    QCOMPARE(r.exitCode, 1);
    // Exit code 1 does not mean that nothing was written. Problems in cells stop the import, as in
    // the test above, while a shortage in a topic is reported beside a finished table.
    QVERIFY(QFile::exists(db));
    QVERIFY2(r.out.contains(QStringLiteral("19 kérdés")) &&
                 r.out.contains(QStringLiteral("egy teszthez kevés")),
             qPrintable(r.out));
}

// A typed answer the answer box cannot take is named by its row and column as the CSV is read:
// the import writes nothing, and the check of the CSV says it once.
void TstKerdesbankCli::typedAnswerLongerThanTheBoxIsACsvProblem() {
    QTemporaryDir dir;
    // The alphabet is 26 letters, one more than the box takes. Question 4 keeps its topic 1, so no
    // shortage joins the finding, and it stands in row 5.
    const QString csv = writeBank(dir.path(), 4, "10,Írd be!,,abcdefghijklmnopqrstuvwxyz,1,");
    const QString problem = QStringLiteral("hiba: 5. sor, „Szoveg” oszlop: a várt válasz 26 "
                                           "karakter hosszú, de legfeljebb 25 karaktert lehet "
                                           "beírni.");
    const Run r =
        kerdesbank({QStringLiteral("import"), csv, dir.filePath(QStringLiteral("KVZ5.DB"))});
    QCOMPARE(r.exitCode, 1);
    const QStringList lines = r.err.trimmed().split(QLatin1Char('\n'));
    // One line for the problem and one for the summary; a third would mean the same answer was
    // reported twice.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], problem);
    QVERIFY2(lines[1].endsWith(QStringLiteral("1 hibát találtam; a táblát nem írtam meg.")),
             qPrintable(lines[1]));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("KVZ5.DB"))));

    const Run check = kerdesbank({QStringLiteral("check"), csv});
    QCOMPARE(check.exitCode, 1);
    // Both the reading of the CSV and the check of the bank could object to this answer, so the
    // count makes sure that the reader sees it once.
    QCOMPARE(check.out.count(QStringLiteral("„Szoveg” oszlop")), 1);
    QVERIFY2(check.out.startsWith(problem), qPrintable(check.out));
    QVERIFY(check.out.contains(QStringLiteral("1 hibát és 0 figyelmeztetést találtam")));
}

void TstKerdesbankCli::importReplacesTheTableOfTheSameNameInAnotherCase() {
    QTemporaryDir dir;
    const QString csv = writeBank(dir.path());
    QCOMPARE(kerdesbank({QStringLiteral("import"), csv, dir.filePath(QStringLiteral("kvz5.db"))})
                 .exitCode,
             0);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("kvz5.mb"))));
    const Run r =
        kerdesbank({QStringLiteral("import"), csv, dir.filePath(QStringLiteral("KVZ5.DB"))});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // QDir matches name filters without regard to case unless told otherwise, so these two
    // patterns find kvz5.db as well as KVZ5.DB. Four entries would mean that the old pair was left
    // beside the new one.
    QStringList tables =
        QDir(dir.path()).entryList({QStringLiteral("*.db"), QStringLiteral("*.mb")});
    // One table, by the name given where names tell case apart (Windows keeps the one it had).
    QCOMPARE(tables.size(), 2);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("KVZ5.DB"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("KVZ5.MB"))));
}

void TstKerdesbankCli::exportOverwritesOnlyWhenTold() {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    QCOMPARE(kerdesbank({QStringLiteral("import"), writeBank(dir.path()), db}).exitCode, 0);
    const QString out = dir.filePath(QStringLiteral("ki.csv"));
    QCOMPARE(kerdesbank({QStringLiteral("export"), db, out}).exitCode, 0);
    QFile csv(out);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Without options the export separates cells with semicolons and starts with the UTF-8
    // byte-order mark, by which spreadsheets recognise the encoding. With --comma, further down,
    // only the separator differs.
    QVERIFY(csv.readAll().startsWith(
        "\xEF\xBB\xBF\"Témakör\";\"Kérdés\";\"Válaszlehetőségek száma\";\"Helyes válasz\";"
        "\"Beírandó válasz\";\"Kép\";\"Kép leírása\";\"Sorszám\"\r\n"));
    // The same QFile object is opened again after the second export, and an open file could not be
    // removed on Windows in the loop below.
    csv.close();

    // A picture already there is enough to refuse; nothing is written.
    for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("ki*")}))
        QVERIFY(QFile::remove(dir.filePath(name)));
    // The pattern ki* removed the CSV and its pictures but left the table and kep.bmp. With this
    // one file put back, the refusal has to count exactly 1, although the CSV itself is free to be
    // written.
    writeFile(dir.filePath(QStringLiteral("ki_0003.bmp")), "régi");
    Run r = kerdesbank({QStringLiteral("export"), db, out, QStringLiteral("--comma")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Nem írtam semmit: 1 fájl már létezik")) &&
                 r.err.contains(QStringLiteral("--felulir")),
             qPrintable(r.err));
    QVERIFY(!QFile::exists(out));

    r = kerdesbank({QStringLiteral("export"), db, out, QStringLiteral("--comma"),
                    QStringLiteral("--felulir")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readAll().startsWith(
        "\xEF\xBB\xBF\"Témakör\",\"Kérdés\",\"Válaszlehetőségek száma\",\"Helyes válasz\","
        "\"Beírandó válasz\",\"Kép\",\"Kép leírása\",\"Sorszám\"\r\n"));
    QFile picture(dir.filePath(QStringLiteral("ki_0003.bmp")));
    QVERIFY(picture.open(QIODevice::ReadOnly));
    // The old content was plain text, so a BMP signature proves that the picture was replaced
    // together with the CSV.
    QVERIFY(picture.readAll().startsWith("BM"));
}

// `export --felulir` onto a device (a link to /dev/null standing for /dev/full) refuses it and
// leaves it as it is.
void TstKerdesbankCli::exportNeverReplacesWhatIsNoFile() {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    QCOMPARE(kerdesbank({QStringLiteral("import"), writeBank(dir.path()), db}).exitCode, 0);
    const QString out = dir.filePath(QStringLiteral("ki.csv"));
    // Creating links can need rights that the user lacks, on Windows for example; the test is then
    // skipped, not failed.
    if (!kviz::testsupport::makeSymbolicLink(QStringLiteral("/dev/null"), out))
        QSKIP("the tests cannot make symbolic links on this system");
    const Run r = kerdesbank({QStringLiteral("export"), db, out, QStringLiteral("--felulir")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("nem közönséges fájl, hanem eszköz")),
             qPrintable(r.err));
    // Reading the link's target shows that the link itself is still there. Deleting it or moving a
    // finished file over it would leave no link to read.
    QCOMPARE(QFileInfo(out).symLinkTarget(), QStringLiteral("/dev/null"));
}

// A spreadsheet holding a question twice: the check names both rows as the spreadsheet shows
// them.
void TstKerdesbankCli::checkNamesBothRowsOfAQuestionAskedTwice() {
    QTemporaryDir dir;
    // Question 2 is an even number, so its text is „Írd be (2): ő” in topic 3; this line repeats
    // it as question 5. With the header counted, the two stand in rows 3 and 6.
    const QString csv = writeBank(dir.path(), 5, "10,Írd be (2): ő,,ő,3,");
    const Run r = kerdesbank(
        {QStringLiteral("check"), csv, QStringLiteral("--program"), QStringLiteral("Olvenar")});
    // The replaced question also leaves topic 2 with 19, so the output has more to say than this
    // warning, and it is searched for the sentence instead of compared whole.
    QVERIFY2(r.out.contains(QStringLiteral(
                 "figyelmeztetés: 6. sor: a 3. és a 6. sor ugyanaz a kérdés: egy teszt mindkettőt "
                 "feladhatja")),
             qPrintable(r.out));
}

// This main starts no graphical application object, so the tests run without a display; they only
// start the tool and look at files.
QTEST_GUILESS_MAIN(TstKerdesbankCli)
#include "tst_kerdesbank_cli.moc"
