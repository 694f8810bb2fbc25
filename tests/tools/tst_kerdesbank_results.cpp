// kerdesbank eredmenyek as the teacher meets it: the lab's results files merged into one table,
// repeated attempts marked, a damaged line reported and skipped, the filters, the merged file.
#include "../support/KerdesbankRun.h"
#include "../support/LabResults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using kviz::testsupport::kerdesbank;
using kviz::testsupport::Run;

namespace {

using kviz::testsupport::kResultsHeader;

// The lab's files in a folder of their own, and a file there that is no results file.
struct LabFolder {
    LabFolder() {
        folder = dir.filePath(QStringLiteral("eredmenyek"));
        QVERIFY(kviz::testsupport::writeLabResults(folder, QStringLiteral("gep02.CSV")));
        write(QStringLiteral("olvass-el.txt"), "not a results file");
    }
    void write(const QString& name, const QByteArray& bytes) const {
        QVERIFY(kviz::testsupport::writeResultsFile(folder, name, bytes));
    }

    QTemporaryDir dir;
    QString folder;
};

} // namespace

class KerdesbankResultsTest : public QObject {
    Q_OBJECT

private slots:
    void mergedTable_data();
    void mergedTable();
    void mergedFile();
    void wrongUse_data();
    void wrongUse();
};

void KerdesbankResultsTest::mergedTable_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("table");

    // By machine; GEP01's two attempts at topic 1 stand together, before the test it took
    // between them.
    const QString all = QStringLiteral(
        "Gép    Időpont           Felhasználó  Program   Téma             Kérdés   Pont   %  Jegy"
        "      Idő  Befejezés        Kísérlet\n"
        "GEP01  2026-12-14 10:00  diak         Olvenar   3 Számológép         20  60/80  75     4"
        "           utolsó kérdés\n"
        "GEP01  2026-12-15 09:00  diak         Olvenar   1 Alapismeretek       3   8/12  66     3"
        "           korán befejezte  1/2\n"
        "GEP01  2026-12-15 09:10  diak         Olvenar   1 Alapismeretek      20  72/80  90     5"
        "           utolsó kérdés    2/2\n"
        "GEP01  2026-12-15 09:07  diak         Olvenar   2 Comenius Logo      20  40/80  50     3"
        "           utolsó kérdés\n"
        "gep02  2026-12-15 08:30  kovács       Kestrane  2 Hardver            20  40/80  50     3"
        "  0:08:12  utolsó kérdés\n"
        "\nKísérlet: ugyanaz a teszt (program és téma) ugyanazon a gépen, ugyanazzal a "
        "felhasználóval, ugyanazon a napon többször; a sorszám az időrend.\n");
    QStringList lines = all.split(QLatin1Char('\n'));

    QTest::newRow("all") << QStringList{} << all;
    QTest::newRow("one day, written both ways")
        << QStringList{"--tol", "2026-12-15", "--ig=2026.12.15."}
        << QStringList(lines.mid(0, 1) + lines.mid(2)).join(QLatin1Char('\n'));
    QTest::newRow("until a day")
        << QStringList{"--ig", "2026-12-14"}
        << QStringLiteral(
               "Gép    Időpont           Felhasználó  Program  Téma          Kérdés   Pont"
               "   %  Jegy  Idő  Befejezés      Kísérlet\n"
               "GEP01  2026-12-14 10:00  diak         Olvenar  3 Számológép      20  "
               "60/80  75     4       utolsó kérdés\n");
    const QString kestraneOnly =
        QStringLiteral("Gép    Időpont           Felhasználó  Program   Téma       Kérdés   Pont"
                       "   %  Jegy      Idő  Befejezés      Kísérlet\n"
                       "gep02  2026-12-15 08:30  kovács       Kestrane  2 Hardver      20  "
                       "40/80  50     3  0:08:12  utolsó kérdés\n");
    QTest::newRow("one program") << QStringList{"--program", "Kestrane"} << kestraneOnly;
    QTest::newRow("program in other case") << QStringList{"--program", "kestrane"} << kestraneOnly;
    QTest::newRow("nothing left")
        << QStringList{"--tol", "2027-01-01"}
        << QStringLiteral("Nincs a feltételeknek megfelelő eredmény a(z) „%1” mappában.\n");
}

void KerdesbankResultsTest::mergedTable() {
    QFETCH(QStringList, options);
    QFETCH(QString, table);
    LabFolder lab;

    const Run r = kerdesbank(QStringList{"eredmenyek", lab.folder} + options);
    // The damaged line is reported, whatever the filters, and the rest is merged all the same.
    QCOMPARE(r.err, QStringLiteral("Kihagyva: a(z) „%1” fájl 4. sora hibás: 13 mező helyett 3.\n")
                        .arg(QDir(lab.folder).filePath(QStringLiteral("GEP01.csv"))));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString(table).replace(QLatin1String("%1"), lab.folder));
}

void KerdesbankResultsTest::mergedFile() {
    LabFolder lab;
    // A line repaired by hand: the merge then has nothing to report.
    QFile f(QDir(lab.folder).filePath(QStringLiteral("GEP01.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray repaired = f.readAll().replace("2026-12-15T09:05:00+01:00;GEP01;di\r\n", "");
    f.close();
    lab.write(QStringLiteral("GEP01.csv"), repaired);

    const QString out = lab.dir.filePath(QStringLiteral("osszes.csv"));
    const Run r = kerdesbank({"eredmenyek", lab.folder, "--csv", out, "--program", "Olvenar"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("Kész: 4 eredmény a(z) „%1” fájlban.\n").arg(out));
    QFile merged(out);
    QVERIFY(merged.open(QIODevice::ReadOnly));
    QCOMPARE(merged.readAll(),
             kResultsHeader.chopped(2) + ";Kísérlet\r\n" +
                 "2026-12-14T10:00:00+01:00;GEP01;diak;Olvenar;3;Számológép;20;60;80;75;4;;"
                 "utolsó kérdés;\r\n"
                 "2026-12-15T09:00:00+01:00;GEP01;diak;Olvenar;1;Alapismeretek;3;8;12;66;3;;"
                 "korán befejezte;1/2\r\n"
                 "2026-12-15T09:10:00+01:00;GEP01;diak;Olvenar;1;Alapismeretek;20;72;80;90;5;;"
                 "utolsó kérdés;2/2\r\n"
                 "2026-12-15T09:07:00+01:00;GEP01;diak;Olvenar;2;Comenius Logo;20;40;80;50;3;;"
                 "utolsó kérdés;\r\n");
}

void KerdesbankResultsTest::wrongUse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("no such day") << QStringList{"--tol", "2026-02-30"} << 2
                                 << "Hibás dátum a --tol után: „2026-02-30”";
    QTest::newRow("range the wrong way") << QStringList{"--tol", "2026-12-15", "--ig", "2026-12-01"}
                                         << 2 << "A --tol dátuma később van, mint az --ig dátuma.";
    QTest::newRow("unknown program")
        << QStringList{"--program", "Paint"} << 2 << "Ismeretlen program: „Paint”";
    QTest::newRow("merged file into the results folder")
        << QStringList{"--csv", "%1/osszes.csv"} << 2 << "ne az eredmények mappájába kerüljön";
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
    if (!args.first().startsWith(lab.folder))
        args.prepend(lab.folder);
    const Run r = kerdesbank(QStringList{"eredmenyek"} + args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(QString(message).replace(QLatin1String("%1"), lab.folder)),
             qPrintable(r.err));
    QCOMPARE(r.out, QString());
}

QTEST_GUILESS_MAIN(KerdesbankResultsTest)
#include "tst_kerdesbank_results.moc"
