// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank eredmenyek as the teacher meets it: the lab's results files merged into one table by
// pupil, repeated attempts marked, a damaged line reported and skipped, the filters, the views by
// class and by question, the merged file and the register's.
#include "../support/KerdesbankRun.h"
#include "../support/LabResults.h"
#include "../support/TestFiles.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using kviz::shownPath;
using kviz::testsupport::fileContents;
using kviz::testsupport::kerdesbank;
using kviz::testsupport::Run;
using kviz::testsupport::withShownPaths;

namespace {

// The lab's files in a folder of their own, and a file there that is no results file.
struct LabFolder {
    // QVERIFY leaves only the function it stands in, so a failure in here is recorded but the test
    // that built the folder still runs on.
    LabFolder() {
        folder = dir.filePath(QStringLiteral("eredmenyek"));
        QVERIFY(kviz::testsupport::writeLabResults(folder, QStringLiteral("gep02.CSV")));
        // The expected outputs name the damaged line of GEP01.csv and nothing about this file, so
        // a merge that tried to read it would fail the exact comparisons of stderr.
        write(QStringLiteral("olvass-el.txt"), "not a results file");
    }
    // Writing under a name already there replaces that file's contents, which filesForTheTeacher()
    // relies on to swap GEP01.csv for its repaired copy.
    void write(const QString& name, const QByteArray& bytes) const {
        QVERIFY(kviz::testsupport::writeResultsFile(folder, name, bytes));
    }

    // Removed with everything in it when the test's LabFolder goes out of scope. The results lie
    // one level down in `folder`, so a test can put its output files directly in `dir` without
    // mixing them with the results.
    QTemporaryDir dir;
    QString folder;
};

} // namespace

// Each test function builds its own LabFolder, and a data-driven one builds it anew for each row,
// so no test sees files another has written or changed.
class KerdesbankResultsTest : public QObject {
    Q_OBJECT

private slots:
    void byPupil();
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs it once for
    // each row that one adds.
    void filters_data();
    void filters();
    void byClassAndByQuestion();
    void filesForTheTeacher();
    void wrongUse_data();
    void wrongUse();
};

namespace {

// The damaged line is "2026-12-15T09:05:00+01:00;GEP01;di": its two semicolons make 3 fields where
// a whole line has 13. %1 is the file's path as the program shows it.
const QString kSkipped =
    QStringLiteral("Kihagyva: a(z) „%1” fájl 4. sora hibás: 13 mező helyett 3.\n");

// The path is put together with QDir and passed through shownPath() so that it is spelled as in
// the program's own message.
QString skippedIn(const LabFolder& lab) {
    return kSkipped.arg(shownPath(QDir(lab.folder).filePath(QStringLiteral("GEP01.csv"))));
}

} // namespace

void KerdesbankResultsTest::byPupil() {
    // Earlier versions' results name nobody: they stand first, by machine and login; GEP01's two
    // attempts at topic 1 together, before the test it took between them.
    LabFolder lab;
    const Run r = kerdesbank({"eredmenyek", lab.folder});
    // The damaged line is reported and the rest is merged all the same.
    QCOMPARE(r.err, skippedIn(lab));
    // Exit code 1 goes with a finished table here: it tells that a line was left out, not that the
    // merge failed.
    QCOMPARE(r.exitCode, 1);
    // Percentages are cut, not rounded: 8/12 is 66.67 and shows as 66. Machine and login come
    // before time in the order, so gep02's 08:30 test follows all of GEP01's. Kiss Anna's topic 1
    // test has no attempt number, since she is a different pupil from the nameless one on GEP01.
    QCOMPARE(
        r.out,
        QStringLiteral(
            "Név        Osztály  Program   Téma             Időpont            Pont   %  Jegy      "
            "Idő  Befejezés        Kísérlet  Gép    Felhasználó\n"
            "                    Olvenar   3 Számológép     2026-12-14 10:00  60/80  75     4      "
            "     utolsó kérdés              GEP01  diak\n"
            "                    Olvenar   1 Alapismeretek  2026-12-15 09:00   8/12  66     3      "
            "     korán befejezte  1/2       GEP01  diak\n"
            "                    Olvenar   1 Alapismeretek  2026-12-15 09:10  72/80  90     5      "
            "     utolsó kérdés    2/2       GEP01  diak\n"
            "                    Olvenar   2 Comenius Logo  2026-12-15 09:07  40/80  50     3      "
            "     utolsó kérdés              GEP01  diak\n"
            "                    Kestrane  2 Hardver        2026-12-15 08:30  40/80  50     3  "
            "0:08:12  utolsó kérdés              gep02  kovács\n"
            "Kiss Anna  5.b      Olvenar   1 Alapismeretek  2026-12-15 09:20    4/8  50     3      "
            "     korán befejezte            GEP03  diak\n"
            "\nKísérlet: ugyanaz a tanuló (név és osztály) ugyanazt a tesztet (program és téma) "
            "többször írta; a sorszám az időrend. Név nélküli, korábbi eredményeknél: ugyanazon a "
            "gépen, ugyanazzal a felhasználóval, ugyanazon a napon.\n"));
}

void KerdesbankResultsTest::filters_data() {
    QTest::addColumn<QStringList>("options");
    // The order matters too, because filters() compares the whole list: 09:07 comes after 09:10
    // since topic 2 follows topic 1.
    QTest::addColumn<QStringList>("times"); // the tests kept, as the table lists them

    // Covers both ways of giving an option's value, after a space and after "=", and both date
    // forms. The same day at both ends keeps that day's five tests, so both limits are inclusive;
    // only the test of 14 December drops out.
    QTest::newRow("one day, written both ways")
        << QStringList{"--tol", "2026-12-15", "--ig=2026.12.15."}
        << QStringList{"09:00", "09:10", "09:07", "08:30", "09:20"};
    QTest::newRow("until a day") << QStringList{"--ig", "2026-12-14"} << QStringList{"10:00"};
    QTest::newRow("one program") << QStringList{"--program", "Kestrane"} << QStringList{"08:30"};
    QTest::newRow("program in other case")
        << QStringList{"--program", "kestrane"} << QStringList{"08:30"};
    // The empty list sends filters() down its other branch, where a sentence is expected in place
    // of the table.
    QTest::newRow("nothing left") << QStringList{"--tol", "2027-01-01"} << QStringList{};
}

void KerdesbankResultsTest::filters() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, times);
    LabFolder lab;

    const Run r = kerdesbank(QStringList{"eredmenyek", lab.folder} + options);
    // The damaged line is reported whatever the filters.
    QCOMPARE(r.err, skippedIn(lab));
    // Still 1 when the filters leave nothing, because the damaged line alone decides it here.
    QCOMPARE(r.exitCode, 1);
    if (times.isEmpty()) {
        QCOMPARE(r.out, QStringLiteral("Nincs a feltételeknek megfelelő eredmény a(z) „%1” "
                                       "mappában.\n")
                            .arg(shownPath(lab.folder)));
        return;
    }
    QStringList shown;
    // Picks the time out of each table row by the date before it. Only 14 and 15 December match,
    // so a lab result added on another day would go unseen until the pattern is widened.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("2026-12-1[45] ([0-9:]{5})")).globalMatch(r.out);
    while (it.hasNext())
        shown << it.next().captured(1);
    QCOMPARE(shown, times);
}

void KerdesbankResultsTest::byClassAndByQuestion() {
    LabFolder lab;
    // The damaged line makes both views end with 1 as well, though each prints its table.
    const Run byClass = kerdesbank({"eredmenyek", lab.folder, "--osztaly"});
    QCOMPARE(byClass.exitCode, 1);
    // Kiss Anna is the only named pupil, with one test graded 3. Her best and last grades are
    // therefore both 3, the average over 1 pupil is 3,00, and the count of last grades has a
    // single 3.
    QCOMPARE(byClass.out,
             QStringLiteral(
                 "Program  Téma             Osztály  Név               Legjobb  Utolsó  Tesztek  "
                 "Jegyek (utolsó)\n"
                 "Olvenar  1 Alapismeretek  5.b      Kiss Anna               3       3        1\n"
                 "Olvenar  1 Alapismeretek  5.b      Átlag (1 tanuló)     3,00    3,00        1  "
                 "5: 0, 4: 0, 3: 1, 2: 0, 1: 0\n"
                 "\nLegjobb és utolsó: a tanuló legjobb és legutóbbi jegye ebből a tesztből; az "
                 "átlag sora ezek átlaga és az utolsó jegyek száma. A név nélküli, korábbi "
                 "eredmények itt nem szerepelnek.\n"));

    const Run byQuestion = kerdesbank({"eredmenyek", lab.folder, "--kerdesek"});
    QCOMPARE(byQuestion.exitCode, 1);
    // Only the beginning is compared, up to the label of the explanation, so that text can change
    // without breaking the test. Each question was answered once: record 7 correctly, hence 100,
    // and record 9 with C instead of B, hence 0 and a common wrong answer at 100%.
    QVERIFY2(byQuestion.out.startsWith(QStringLiteral(
                 "Program  Téma  Rekord  Kérdés     Helyes válasz  Kapta  Jó %  Gyakori rossz  "
                 "Rossz %  Jók-gyengék  Jel\n"
                 "Olvenar     1       7  Mi a CPU?  A                  1   100\n"
                 "Olvenar     1       9  Mi a RAM?  B                  1     0  C                "
                 "  100\n"
                 "\nJók-gyengék: ")),
             qPrintable(byQuestion.out));
}

void KerdesbankResultsTest::filesForTheTeacher() {
    LabFolder lab;
    // A line repaired by hand: the merge then has nothing to report.
    QFile f(QDir(lab.folder).filePath(QStringLiteral("GEP01.csv")));
    // Opened without the Text flag, so the \r\n in the search string below matches the bytes on
    // every platform.
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Takes out the whole line with its line end. If the damaged line in the lab's data changes,
    // nothing is replaced here and the check for an empty stderr fails.
    QByteArray repaired = f.readAll().replace("2026-12-15T09:05:00+01:00;GEP01;di\r\n", "");
    f.close();
    lab.write(QStringLiteral("GEP01.csv"), repaired);

    // Both outputs go beside the results folder, since the program refuses to write them into it,
    // as wrongUse() checks.
    const QString out = lab.dir.filePath(QStringLiteral("osszes.csv"));
    const QString grades = lab.dir.filePath(QStringLiteral("naplo.csv"));
    // The filters hold for both files: Olvenar from 15 December on leaves out the Kestrane test
    // and the topic 3 test of the 14th, so 4 of the 6 remain.
    const Run r = kerdesbank({"eredmenyek", lab.folder, "--csv", out, "--naplo", grades,
                              "--program", "Olvenar", "--tol", "2026-12-15"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    // The register is reported first although --csv is given first. The two-argument arg() fills
    // both places in one pass, so a % in a path does no harm.
    QCOMPARE(r.out, QStringLiteral("Kész: 1 jegy a(z) „%1” fájlban.\nKész: 4 sor a(z) „%2” "
                                   "fájlban.\n")
                        .arg(shownPath(grades), shownPath(out)));
    // UTF-8 with a byte order mark, semicolons and \r\n line ends. The time and its offset from
    // UTC stand in separate columns, and the rows keep the order of the printed table.
    QCOMPARE(fileContents(out),
             QByteArray("\xEF\xBB\xBF"
                        "Név;Osztály;Program;Téma;Témakör;Időpont;UTC-eltérés;Kérdések;Pont;"
                        "Max. pont;Százalék;Jegy;Idő;Befejezés;Kísérlet;Gép;Felhasználó\r\n"
                        ";;Olvenar;1;Alapismeretek;2026-12-15 09:00:00;+01:00;3;8;12;66;3;;"
                        "korán befejezte;1/2;GEP01;diak\r\n"
                        ";;Olvenar;1;Alapismeretek;2026-12-15 09:10:00;+01:00;20;72;80;90;5;;"
                        "utolsó kérdés;2/2;GEP01;diak\r\n"
                        ";;Olvenar;2;Comenius Logo;2026-12-15 09:07:00;+01:00;20;40;80;50;3;;"
                        "utolsó kérdés;;GEP01;diak\r\n"
                        "Kiss Anna;5.b;Olvenar;1;Alapismeretek;2026-12-15 09:20:00;+01:00;2;4;8;"
                        "50;3;;korán befejezte;;GEP03;diak\r\n"));
    // The register takes the named tests only.
    QCOMPARE(fileContents(grades),
             QByteArray("\xEF\xBB\xBF"
                        "Név;Osztály;Dátum;Téma;Jegy\r\n"
                        "Kiss Anna;5.b;2026-12-15;Olvenar: 1 Alapismeretek;3\r\n"));
}

// %1 in the arguments and messages stands for the results folder, whose path is known only once
// wrongUse() has made it.
void KerdesbankResultsTest::wrongUse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Well formed, but not in the calendar: the date has to be checked as a day, not just by its
    // pattern.
    QTest::newRow("no such day") << QStringList{"--tol", "2026-02-30"} << 2
                                 << "Hibás dátum a --tol után: „2026-02-30”";
    QTest::newRow("range the wrong way") << QStringList{"--tol", "2026-12-15", "--ig", "2026-12-01"}
                                         << 2 << "A --tol dátuma később van, mint az --ig dátuma.";
    QTest::newRow("unknown program")
        << QStringList{"--program", "Paint"} << 2 << "Ismeretlen program: „Paint”";
    QTest::newRow("two views at once")
        << QStringList{"--osztaly", "--kerdesek"} << 2 << "csak az egyik adható meg";
    QTest::newRow("register into the results folder")
        << QStringList{"--naplo", "%1/naplo.csv"} << 2 << "ne az eredmények mappájába kerüljön";
    QTest::newRow("merged file into the results folder")
        << QStringList{"--csv", "%1/osszes.csv"} << 2 << "ne az eredmények mappájába kerüljön";
    // Exit code 1, not the 2 of the rows above: the command line is in order, only the folder is
    // not there.
    QTest::newRow("missing folder")
        << QStringList{"%1/nincs"} << 1 << "Az eredmények mappája („%1/nincs”) nem létezik.";
}

void KerdesbankResultsTest::wrongUse() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    LabFolder lab;
    for (QString& a : args)
        a.replace(QLatin1String("%1"), lab.folder);
    // Rows that begin with an option get the results folder put in front. The missing-folder row
    // already begins with a path under it and stays as it is, so "nincs" is the only folder the
    // program is given.
    if (!args.first().startsWith(lab.folder))
        args.prepend(lab.folder);
    const Run r = kerdesbank(QStringList{"eredmenyek"} + args);
    QCOMPARE(r.exitCode, exitCode);
    // The table holds only the telling part of each message, so it is looked for inside stderr,
    // with the folder written as the program shows it.
    QVERIFY2(r.err.contains(withShownPaths(message, QStringLiteral("%1"), lab.folder)),
             qPrintable(r.err));
    // A refused call prints nothing on stdout, so a script reading the table never gets half of
    // one.
    QCOMPARE(r.out, QString());
}

QTEST_GUILESS_MAIN(KerdesbankResultsTest)
#include "tst_kerdesbank_results.moc"
