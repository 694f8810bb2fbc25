// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the results folder: each test's own file and the machines' files of earlier versions
// together; a damaged, foreign or unfinished file reported and skipped; attempts of one pupil.
#include "ResultCsv.h"
#include "ResultsMerge.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kviz;

namespace {

// Fills temporary folders with small files, lets mergeResultsFolder read them, and compares the
// rows, the reports of what was skipped and the numbering of attempts. This helper makes a result
// with one question answered right, varying just the fields that tell pupils, topics and times
// apart, and testFileBytes turns it into a file. The older machine file is written out by hand.
// Messages are compared as whole sentences, so a change of wording shows here.
TestResult test(const QString& name, const QString& group, int topic, const QTime& time,
                const QString& grade) {
    TestResult r;
    r.when = QDateTime(QDate(2026, 12, 15), time, Qt::OffsetFromUTC, 3600);
    r.machine = QStringLiteral("GEP07");
    r.login = QStringLiteral("diak");
    r.name = name;
    r.group = group;
    r.program = QStringLiteral("Olvenar");
    r.topic = topic;
    r.topicTitle = QStringLiteral("Számológép");
    r.questions = 1;
    r.points = 4;
    r.maxPoints = 4;
    r.percent = 100;
    r.grade = grade;
    r.asked = {
        {5, QStringLiteral("Mi a CPU?"), QStringLiteral("A"), QStringLiteral("A"), true, 4, 4}};
    return r;
}

// A failed check here is recorded against the running test but returns from this helper alone, so
// the test goes on. The file is closed on return, so its bytes are on the disk before the merge
// reads them.
void write(const QString& folder, const QString& name, const QByteArray& bytes) {
    QFile f(QDir(folder).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

const QByteArray kMachineFile =
    "\xEF\xBB\xBF"
    "Időpont;Gép;Felhasználó;Program;Téma;Témakör;Kérdések;Pont;Max. pont;Százalék;Jegy;Idő;"
    "Befejezés\r\n"
    "2026-12-14T10:00:00+01:00;GEP01;diak;Olvenar;3;Számológép;20;60;80;75;4;;utolsó kérdés\r\n"
    "2026-12-14T10:05:00+01:00;GEP01;di\r\n";

} // namespace

class ResultsMergeTest : public QObject {
    Q_OBJECT

private slots:
    void bothKindsReadTheRestReported();
    void attemptsOfOnePupil();
};

// One folder holds both readable kinds next to five files that are damaged, unfinished, foreign,
// empty or not a CSV.
void ResultsMergeTest::bothKindsReadTheRestReported() {
    QTemporaryDir dir;
    const QString f = dir.path();
    const QByteArray anna =
        testFileBytes(test(QStringLiteral("Kiss Anna"), QStringLiteral("5.b"), 3, {9, 0}, "5"));
    write(f, QStringLiteral("GEP07_2026-12-15_09-00-00_a.csv"), anna);
    write(f, QStringLiteral("GEP01.csv"), kMachineFile);
    // The three bytes are the final "4" and the line's end. With a single question that line is
    // the file's fifth.
    write(f, QStringLiteral("GEP07_2026-12-15_09-05-00_b.csv"), anna.chopped(3));
    // Reported by its ending as a save that never finished, not as a damaged results file.
    write(f, QStringLiteral("GEP07_2026-12-15_09-06-00_c.tmp"), anna.left(100));
    write(f, QStringLiteral("jegyzet.csv"), "Név;Jegy\r\nKiss Anna;5\r\n");
    write(f, QStringLiteral("ures.csv"), "");
    // Appears in no report: a text file is passed over silently.
    write(f, QStringLiteral("olvass-el.txt"), "not a results file");

    const MergedResults merged = mergeResultsFolder(f);
    // The machine's file counts as read although one of its lines was skipped.
    QCOMPARE(merged.files, 2);
    QCOMPARE(int(merged.rows.size()), 2);
    // The machine's record is of 14 December and comes before Anna's of the 15th; it has no name,
    // so the login identifies it.
    QCOMPARE(merged.rows[0].result.login, QStringLiteral("diak"));
    QVERIFY(merged.rows[0].result.name.isEmpty());
    QCOMPARE(merged.rows[1].result.name, QStringLiteral("Kiss Anna"));
    QCOMPARE(int(merged.rows[1].result.asked.size()), 1);

    QStringList said;
    // The temporary folder's path differs from run to run and is cut out before comparing.
    for (const SkippedLine& s : merged.skipped)
        said << describeSkipped(s).replace(QDir::toNativeSeparators(f + '/'), QString());
    QCOMPARE(said,
             QStringList({
                 "Kihagyva: a(z) „GEP01.csv” fájl 3. sora hibás: 13 mező helyett 3.",
                 "Kihagyva: a(z) „GEP07_2026-12-15_09-05-00_b.csv” fájl, mert a(z) 5. sora "
                 "hibás: a fájl vége csonka (nincs lezárva a sor).",
                 "Kihagyva: a(z) „GEP07_2026-12-15_09-06-00_c.tmp” fájl félbemaradt mentés, a "
                 "teszt eredménye nem került a helyére.",
                 "Kihagyva: a(z) „jegyzet.csv” fájl nem eredményfájl (az első sora nem az "
                 "eredmények fejléce).",
                 "Kihagyva: a(z) „ures.csv” fájl nem eredményfájl (az első sora nem az "
                 "eredmények fejléce).",
             }));
}

// Three files are one pupil's tests of topic 3: 9:00, 10:00 and two days later, numbered 1/3, 2/3
// and 3/3. Topic 2 and class 5.a each stand alone as 1/1.
void ResultsMergeTest::attemptsOfOnePupil() {
    // One pupil is the name and class as typed, whatever the case and the spaces; a repeat on
    // another day is a repeat too. Another topic is another test.
    QTemporaryDir dir;
    const std::vector<TestResult> tests{
        test(QStringLiteral("Kiss Anna"), QStringLiteral("5.b"), 3, {9, 0}, "2"),
        test(QStringLiteral("kiss  anna "), QStringLiteral("5. B"), 3, {10, 0}, "4"),
        test(QStringLiteral("Kiss Anna"), QStringLiteral("5.b"), 2, {10, 30}, "3"),
        test(QStringLiteral("Kiss Anna"), QStringLiteral("5.a"), 3, {11, 0}, "5"),
    };
    for (std::size_t i = 0; i < tests.size(); ++i)
        write(dir.path(), QStringLiteral("t%1.csv").arg(i), testFileBytes(tests[i]));
    // A copy of the first test two days on, with the same hour, so the date alone sets it apart.
    TestResult later = tests[0];
    later.when = later.when.addDays(2);
    write(dir.path(), QStringLiteral("t9.csv"), testFileBytes(later));

    const MergedResults merged = mergeResultsFolder(dir.path());
    QStringList attempts;
    // Prints the class as typed: "5. B" is matched with "5.b" but not rewritten.
    for (const MergedResult& m : merged.rows)
        attempts << QStringLiteral("%1 %2 %3: %4/%5")
                        .arg(m.result.group, m.result.when.toString(QStringLiteral("dd HH")))
                        .arg(m.result.topic)
                        .arg(m.attempt)
                        .arg(m.attempts);
    // Sorting the texts keeps the order of the merged rows out of this test.
    attempts.sort();
    QCOMPARE(attempts, QStringList({"5. B 15 10 3: 2/3", "5.a 15 11 3: 1/1", "5.b 15 09 3: 1/3",
                                    "5.b 15 10 2: 1/1", "5.b 17 09 3: 3/3"}));
}

QTEST_GUILESS_MAIN(ResultsMergeTest)
#include "tst_results_merge.moc"
