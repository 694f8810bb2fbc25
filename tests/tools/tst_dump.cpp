// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank dump: the header facts, the fields and every value of a table, one a line, in a form
// another reader's output can be compared with.
#include "PxFixture.h"
#include "SharedFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kviz::testsupport;

namespace {

// Runs the kerdesbank program's dump command as a child process and compares what it prints with
// known values. One helper starts the program and gathers its exit code, output lines and error
// text into a single result, which each test then examines. Some tests read real tables from the
// shared fixtures and are skipped without them; others write a small table into a temporary folder
// first, so the expected values stand beside the input. The failure cases come from a data table.
// The environment variable KVIZ_BIN has to name the folder that holds the program.
struct Run {
    int exitCode = -1;
    QStringList lines;
    QString err;
};

Run dump(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("KVIZ_BIN") + QStringLiteral("/kerdesbank"),
            QStringList{QStringLiteral("dump")} + args);
    Run r;
    // False when the program did not start or ran past 60 seconds. The result then keeps exit code
    // -1 and no lines, which matches none of the codes the tests expect.
    if (!p.waitForFinished(60000))
        return r;
    // After a crash exitCode() means nothing, so a crash is reported as -1 too.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Lower-case hex digits, the form in which the dump prints a picture's hash.
QString sha(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

} // namespace

class DumpTest : public QObject {
    Q_OBJECT
private slots:
    void realTableHeaderFieldsAndValues();
    void questionTableValuesAsTheQuizSeesThem();
    void numbersReadBackExactly();
    void failures_data();
    void failures();
};

void DumpTest::realTableHeaderFieldsAndValues() {
    KVIZ_SKIP_WITHOUT_SHARED_FIXTURES();
    const Run r = dump({sharedFixture(QStringLiteral("pdrv_graphic/graphic.db"))});
    QCOMPARE(r.exitCode, 0);
    // contains() on the list compares whole lines, so "Rekord 1" would not be satisfied by "Rekord
    // 10". The order of the lines is not checked here.
    for (const char* expected :
         {"Verzió: 5.0 (0x0b)", "Kódlap: 850", "Rekordok: 2", "Blokkméret: 2048", "Mezők: 3",
          "Mező 1: Id +4", "Mező 2: Graphic G0", "Mező 3: Type A3", "Rekord 1", "Id: 1",
          // the picture's 8-byte header stripped, as the other reader's graphic value
          "Graphic: 20078 bájt, SHA-256 "
          "6266c028057e1c94e9b2c7ec5d4ee73cfd6f9345248fa3b8b75b0330a66cafcf",
          "Type: GIF", "Rekord 2", "Type: BMP"})
        QVERIFY2(r.lines.contains(QString::fromUtf8(expected)), expected);

    // A table whose header names no code page: the dump has to say so and name 852 as the one it
    // falls back on.
    const Run noCodePage = dump({sharedFixture(QStringLiteral("tev_PCL/PCL.DB"))});
    QCOMPARE(noCodePage.exitCode, 0);
    QVERIFY(noCodePage.lines.contains(QStringLiteral("Verzió: 3.0 (0x03)")));
    QVERIFY(noCodePage.lines.contains(
        QStringLiteral("Kódlap: nincs megadva (852-es kódlappal olvasva)")));
    QVERIFY(noCodePage.lines.contains(QStringLiteral("Rekordok: 161")));
}

void DumpTest::questionTableValuesAsTheQuizSeesThem() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVZ5.DB"));
    const QByteArray bmp = tinyBmp(6, 5);
    // The first record's picture has a header in front, the second's is the bare BMP. Both are
    // expected to print the same size and hash, so the header must not be counted.
    writeQuestionTable(path,
                       {{4.5, QStringLiteral("Hány lába\nvan a \\póknak?"), 2.0,
                         QStringLiteral("Kőszeg"), 1.0, withPictureHeader(bmp)},
                        {10.0, QString(), std::nullopt, QString(), 2.0, bmp}},
                       1250, true);
    const Run r = dump({path});
    QCOMPARE(r.exitCode, 0);
    const QString picture =
        QStringLiteral("Kép: %1 bájt, SHA-256 %2").arg(bmp.size()).arg(sha(bmp));
    const int first = int(r.lines.indexOf(QStringLiteral("Rekord 1")));
    const int second = int(r.lines.indexOf(QStringLiteral("Rekord 2")));
    // indexOf gives -1 for a missing heading, and 0 would mean that no header facts came before
    // the first record.
    QVERIFY(first > 0 && second > first);
    // One line for each of the six fields, starting right after the record's heading.
    const QStringList one = r.lines.mid(first + 1, 6);
    const QStringList two = r.lines.mid(second + 1, 6);
    // The memo as text, from code page 1250, its line break shown on the one line.
    QCOMPARE(one, (QStringList{QStringLiteral("Válasz: 4.5"),
                               QStringLiteral("Memo: Hány lába\\nvan a \\\\póknak?"),
                               QStringLiteral("Feladat: 2"), QStringLiteral("Szoveg: Kőszeg"),
                               QStringLiteral("Tema: 1"), picture}));
    // An empty number or text still gets its line: the field's name and a colon, with no space
    // after it.
    QCOMPARE(two, (QStringList{QStringLiteral("Válasz: 10"), QStringLiteral("Memo:"),
                               QStringLiteral("Feladat:"), QStringLiteral("Szoveg:"),
                               QStringLiteral("Tema: 2"), picture}));
    QVERIFY(r.lines.contains(QStringLiteral("Mező 4: Szoveg A25")));
    QVERIFY(r.lines.contains(QStringLiteral("Kódlap: 1250")));
}

void DumpTest::numbersReadBackExactly() {
    // 1e20 and 5e-324 are values that the shortest notation would write with an exponent.
    const std::vector<double> values{0.1, 1.0 / 3.0, 1e20, -2.5, 123456789.125, 5e-324};
    std::vector<std::vector<PxValue>> rows;
    for (double v : values)
        rows.push_back({v});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("szamok.db"));
    writeTable(path, {{QStringLiteral("Szám"), 'N', 0}}, rows);
    const Run r = dump({path});
    QCOMPARE(r.exitCode, 0);
    QStringList shown;
    // The prefix is six characters long, so mid(6) leaves the number alone. The field's own header
    // line starts with "Mező" and is not picked up.
    for (const QString& line : r.lines)
        if (line.startsWith(QStringLiteral("Szám: ")))
            shown << line.mid(6);
    // Has to hold before the list is indexed below.
    QCOMPARE(shown.size(), qsizetype(values.size()));
    QCOMPARE(shown[0], QStringLiteral("0.1"));
    QCOMPARE(shown[2], QStringLiteral("100000000000000000000"));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // No exponent even for 5e-324, which takes more than three hundred zeros after the decimal
        // point.
        QVERIFY2(!shown[qsizetype(i)].contains(QLatin1Char('e')), qPrintable(shown[qsizetype(i)]));
        QCOMPARE(shown[qsizetype(i)].toDouble(), values[i]);
    }
}

// Exit code 1 stands for a table that could not be read in full, 2 for a command line that was
// refused.
void DumpTest::failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // on standard error, or on the value's line
    QTest::addColumn<bool>("realTable");  // reads one of the real tables
    QTest::newRow("encrypted") << QStringList{sharedFixture(
                                      QStringLiteral("pdrv_encrypted/encrypted.db"))}
                               << 1 << "jelszóval védett" << true;
    QTest::newRow("no such file") << QStringList{QStringLiteral("/nincs/ilyen.db")} << 1
                                  << "nem nyitható meg" << false;
    QTest::newRow("not a table") << QStringList{sharedFixture(QStringLiteral("README.md"))} << 1
                                 << "sérült vagy nem Paradox-tábla" << true;
    QTest::newRow("blob file missing")
        << QStringList{sharedFixture(QStringLiteral("tev_MEMBRE/MEMBRE.DB"))} << 1 << "HIBA: A(z)"
        << true;
    QTest::newRow("no table named") << QStringList{} << 2 << "Használat" << false;
    // The expected code is 2, not 1: the bad option is to be reported, not the table a.db, which
    // this test never creates.
    QTest::newRow("unknown code page")
        << QStringList{QStringLiteral("a.db"), QStringLiteral("--codepage=77")} << 2
        << "Ismeretlen kódlap" << false;
}

void DumpTest::failures() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, realTable);
    // Asked row by row, so that the rows needing no real table still run without the fixtures.
    if (realTable)
        KVIZ_SKIP_WITHOUT_SHARED_FIXTURES();
    const Run r = dump(args);
    QCOMPARE(r.exitCode, exitCode);
    // Here a part of a line is enough, unlike the whole-line comparisons above.
    QVERIFY2(r.err.contains(message) || r.lines.join(QLatin1Char('\n')).contains(message),
             qPrintable(r.err));
}

// The test needs no window system, only a core application.
QTEST_GUILESS_MAIN(DumpTest)
#include "tst_dump.moc"
