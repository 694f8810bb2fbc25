// SPDX-License-Identifier: GPL-3.0-or-later
// A test's results file: the record with every question and back, the earlier versions' machine
// files read, the new file that never touches an existing one, many writers at once, a drop-box
// folder written by an account without rights, and what happens when a result cannot be stored.
#include "../support/TestFiles.h"
#include "ErrorKindData.h"
#include "FixedWorkstation.h"
#include "ResultCsv.h"
#include "ResultFile.h"
#include "ResultSink.h"
#include "ResultsError.h"
#include "ResultsMessages.h"
#include "SystemFixtures.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <latch>
#include <set>
#include <thread>

using namespace kviz;
using namespace kviz::testing;
using namespace kviz::testsupport;

namespace {

// Starts from one known result, compares the bytes written for it with text spelled out by hand,
// and reads them back. The damage tests then alter one place in good bytes and expect the parser's
// fault instead of a TestResult, since the parsers return one or the other. The saving tests write
// the same sample into temporary folders, where failures arrive as exceptions, and then look at
// what is left in the folder. Rows from the "_data" slots reach the tests through QFETCH.
const QByteArray kTestHeader = "\xEF\xBB\xBF"
                               "Időpont;UTC-eltérés;Gép;Felhasználó;Név;Osztály;Program;Téma;"
                               "Témakör;Kérdések;Pont;Max. pont;Százalék;Jegy;Idő;Befejezés\r\n";
const QByteArray kQuestionHeader =
    "Sorszám;Rekord;Kérdés;Helyes válasz;Válasz;Helyes;Pont;Max. pont\r\n";

// The totals agree with the two questions: 4 + 0 points of 4 + 5 gives 4 of 9, and 4/9 is 44%. A
// change to one of these numbers must be carried into the expected bytes and messages further
// down. The seconds used stay unset, which is written as an empty field.
TestResult sampleResult() {
    TestResult r;
    // An offset given in seconds, not the local zone, keeps the bytes the same wherever the tests
    // run: 3600 becomes "+01:00".
    r.when = QDateTime(QDate(2026, 12, 15), QTime(9, 41, 7), Qt::OffsetFromUTC, 3600);
    r.machine = QStringLiteral("GEP07");
    r.login = QStringLiteral("diak");
    r.name = QStringLiteral("Kiss Anna");
    r.group = QStringLiteral("5.b");
    r.program = QStringLiteral("Olvenar");
    r.topic = 3;
    r.topicTitle = QStringLiteral("Számológép");
    r.questions = 2;
    r.points = 4;
    r.maxPoints = 9;
    r.percent = 44;
    r.grade = QStringLiteral("2");
    r.end = TestEnd::EarlyGrade;
    r.asked = {{17, QStringLiteral("Mit jelent a CPU?"), QStringLiteral("B"), QStringLiteral("B"),
                true, 4, 4},
               {3, QStringLiteral("Hány bit egy bájt?"), QStringLiteral("C"), QStringLiteral("A"),
                false, 0, 5}};
    return r;
}

// Hidden files are listed too, so a leftover with a hidden name would still be noticed. The order
// by name lets two listings be compared directly.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class ResultsFileTest : public QObject {
    Q_OBJECT

private slots:
    void testFile_data();
    void testFile();
    void damagedTestFile_data();
    void damagedTestFile();
    void machineFileLine();
    void damagedMachineFileLine_data();
    void damagedMachineFileLine();
    void existingFilesAreNeverOpened_data();
    void existingFilesAreNeverOpened();
    void cannotStore_data();
    void cannotStore();
    void twentyWritersAtOnce();
    void dropBoxWrittenByAnAccountWithoutRights();
    void failureMessageForThePupil();
    void fileName_data();
    void fileName();
};

// Between them the two rows cover an offset on either side of UTC, a plain and a quoted name, and
// an empty and a filled duration.
void ResultsFileTest::testFile_data() {
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("secondsUsed"); // -1: grade 5 or 6, no clock
    QTest::addColumn<bool>("typed");      // the second question typed, not answered in time
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("grade 5, winter time, letters")
        << 3600 << "Kiss Anna" << -1 << false
        << kTestHeader +
               "2026-12-15 09:41:07;+01:00;GEP07;diak;Kiss Anna;5.b;Olvenar;3;Számológép;2;4;9;"
               "44;2;;korán befejezte\r\n\r\n" +
               kQuestionHeader +
               "1;17;Mit jelent a CPU?;B;B;igen;4;4\r\n"
               "2;3;Hány bit egy bájt?;C;A;nem;0;5\r\n";
    // Works through the awkward values: -12600 seconds is three and a half hours behind, "-03:30";
    // 540 seconds is "0:09:00". The name holds a semicolon and quotes, so it is wrapped in quotes
    // and its own are doubled. " nyolc " is quoted to keep its outer spaces.
    QTest::newRow("grade 7 behind UTC, a typed question left unanswered")
        << -12600 << "Kiss \"Pisti\"; B" << 540 << true
        << kTestHeader +
               "2026-12-15 09:41:07;-03:30;GEP07;diak;\"Kiss \"\"Pisti\"\"; B\";5.b;Olvenar;3;"
               "Számológép;2;4;9;44;2;0:09:00;korán befejezte\r\n\r\n" +
               kQuestionHeader +
               "1;17;Mit jelent a CPU?;B;B;igen;4;4\r\n"
               "2;3;Hány bit egy bájt?;\" nyolc \";;nem;0;5\r\n";
}

// Checks both directions against the same literal bytes, so a mistake made alike in writing and
// reading cannot cancel itself out.
void ResultsFileTest::testFile() {
    QFETCH(int, offsetSeconds);
    QFETCH(QString, name);
    QFETCH(int, secondsUsed);
    QFETCH(bool, typed);
    QFETCH(QByteArray, bytes);

    TestResult r = sampleResult();
    r.when = QDateTime(QDate(2026, 12, 15), QTime(9, 41, 7), Qt::OffsetFromUTC, offsetSeconds);
    r.name = name;
    // -1 is the row's mark for "no clock" and must not reach the result, where the field has to
    // stay unset to be written empty.
    if (secondsUsed >= 0)
        r.secondsUsed = secondsUsed;
    // The second question already counts as wrong with 0 of 5 points, so clearing its answer
    // leaves the totals right.
    if (typed) {
        r.asked[1].rightAnswer = QStringLiteral(" nyolc ");
        r.asked[1].answer.clear();
    }
    QCOMPARE(testFileBytes(r), bytes);

    // What the merge reads back is the same test, to the moment.
    const auto parsed = parseTestFile(bytes);
    if (const auto* fault = std::get_if<FileFault>(&parsed))
        QFAIL(qPrintable(fault->problem));
    // QFAIL above returns from the test, so std::get finds a TestResult here.
    const TestResult& back = std::get<TestResult>(parsed);
    // Writing the parsed result again compares the stored fields in one step, the UTC offset among
    // them.
    QCOMPARE(testFileBytes(back), bytes);
    QCOMPARE(back.when.toMSecsSinceEpoch(), r.when.toMSecsSinceEpoch());
    QCOMPARE(back.asked, r.asked);
}

// Lines are counted from 1, and the problem is the beginning of the expected text. The damage is
// chosen so that the rest of the file stays good and the reported line can be foreseen.
void ResultsFileTest::damagedTestFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("problem");

    // QByteArray::replace changes the array it is called on and replaces each match, so the rows
    // work on copies and search for text that occurs once.
    const QByteArray good = testFileBytes(sampleResult());
    // Five bytes are "0;5" without its first character's neighbours, then the line's end: the last
    // line stops after "nem;". The missing line end is reported, not the missing fields.
    QTest::newRow("last line cut short") << good.chopped(5) << 6 << "a fájl vége csonka";
    QTest::newRow("no questions' header")
        << good.left(good.indexOf("Sorszám")) << 1 << "nem eredményfájl";
    QTest::newRow("time without its offset")
        << QByteArray(good).replace(";+01:00;", ";;") << 2 << "hibás „UTC-eltérés” mező";
    QTest::newRow("time in ISO 8601")
        << QByteArray(good).replace("2026-12-15 09:41:07", "2026-12-15T09:41:07") << 2
        << "hibás „Időpont” mező";
    // A well-formed number is not enough; the grade must also be one that can be given.
    QTest::newRow("grade 6") << QByteArray(good).replace(";44;2;", ";44;6;") << 2
                             << "hibás „Jegy” mező: „6”";
    QTest::newRow("a line between the parts")
        << QByteArray(good).replace("\r\n\r\n", "\r\nx\r\n") << 3 << "itt üres sornak";
    // The running number must follow the order of the lines, so 1 followed by 3 is a fault. The 3
    // after it is the record's number and may be anything out of order.
    QTest::newRow("questions renumbered")
        << QByteArray(good).replace("2;3;Hány", "3;3;Hány") << 6 << "hibás „Sorszám” mező";
    // 8 points of 4 is blamed on the maximum, the field where the contradiction shows, not on the
    // points.
    QTest::newRow("more points than the question is worth")
        << QByteArray(good).replace("igen;4;4", "igen;8;4") << 5 << "hibás „Max. pont” mező";
    QTest::newRow("right neither yes nor no")
        << QByteArray(good).replace("igen;4;4", "talán;4;4") << 5 << "hibás „Helyes” mező";
    QTest::newRow("a field too many")
        << QByteArray(good).replace("igen;4;4", "igen;4;4;4") << 5 << "8 mező helyett 9";
    // The byte E1 opens a three-byte sequence in UTF-8, and the semicolon after it cannot continue
    // one.
    QTest::newRow("not UTF-8") << QByteArray(good).replace("CPU?", "CPU\xE1") << 5
                               << "nem UTF-8 szöveg";
}

// Comparing the beginning lets a row leave out the details that follow. The text is checked before
// the line number, so a wrong fault shows its own words in the failure.
void ResultsFileTest::damagedTestFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, problem);
    const auto parsed = parseTestFile(bytes);
    const auto* fault = std::get_if<FileFault>(&parsed);
    QVERIFY(fault);
    QVERIFY2(fault->problem.startsWith(problem), qPrintable(fault->problem));
    QCOMPARE(fault->line, line);
}

namespace {
// Thirteen fields. The moment is one ISO 8601 field with its offset, where the newer file has two,
// and there is no name, class or question. 68 of 80 points is the 85%.
const QByteArray kMachineLine = "2026-12-15T09:41:07+01:00;GEP07;diak;Olvenar;3;Számológép;20;"
                                "68;80;85;4;0:09:00;időkorlát";
}

// What this older line cannot tell, the name and the questions, must come back empty. A fault is a
// bare text here, without a line number, because the parser is given a single line.
void ResultsFileTest::machineFileLine() {
    const auto parsed = parseMachineFileLine(kMachineLine);
    if (const auto* problem = std::get_if<QString>(&parsed))
        QFAIL(qPrintable(*problem));
    const TestResult& r = std::get<TestResult>(parsed);
    QCOMPARE(r.when, QDateTime(QDate(2026, 12, 15), QTime(9, 41, 7), Qt::OffsetFromUTC, 3600));
    QCOMPARE(QStringList({r.machine, r.login, r.program, r.topicTitle, r.grade}),
             QStringList({"GEP07", "diak", "Olvenar", "Számológép", "4"}));
    QCOMPARE(QList<int>({r.topic, r.questions, r.points, r.maxPoints, r.percent}),
             QList<int>({3, 20, 68, 80, 85}));
    // "0:09:00" is 9 × 60 seconds.
    QCOMPARE(r.secondsUsed, 540);
    QCOMPARE(r.end, TestEnd::TimeLimit);
    QVERIFY(r.name.isEmpty() && r.asked.empty());
}

// The field count is the first defence against lines broken by a failed or doubled write; the
// other rows keep thirteen fields or break the quoting.
void ResultsFileTest::damagedMachineFileLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("problem");

    const QByteArray good = kMachineLine;
    // Forty bytes end inside "Olvenar", after the time, the machine and the login: four fields,
    // the last one partial.
    QTest::newRow("cut short by a failed write") << good.left(40) << "13 mező helyett 4";
    // Without a line end between them the last field of the first record and the time of the
    // second merge into one: 13 + 13 − 1 = 25.
    QTest::newRow("two records run together") << good + good << "13 mező helyett 25";
    QTest::newRow("time without its offset")
        << QByteArray(good).replace("+01:00", "") << "hibás „Időpont” mező";
    // The digits have the right form, but February has no 30th day.
    QTest::newRow("no such day") << QByteArray(good).replace("2026-12-15", "2026-02-30")
                                 << "hibás „Időpont” mező";
    QTest::newRow("points not a number")
        << QByteArray(good).replace(";68;", ";6x;") << "hibás „Pont” mező: „6x”";
    QTest::newRow("duration not a time")
        << QByteArray(good).replace("0:09:00", "9 perc") << "hibás „Idő” mező";
    QTest::newRow("unknown ending")
        << QByteArray(good).replace("időkorlát", "kilépett") << "hibás „Befejezés” mező";
    QTest::newRow("quote left open")
        << QByteArray(good).replace("diak", "\"diak") << "hibás idézőjelezés";
    // An empty line counts as no fields, not as one empty field.
    QTest::newRow("empty") << QByteArray() << "13 mező helyett 0";
}

void ResultsFileTest::damagedMachineFileLine() {
    QFETCH(QByteArray, line);
    QFETCH(QString, problem);
    const auto parsed = parseMachineFileLine(line);
    const auto* got = std::get_if<QString>(&parsed);
    QVERIFY(got);
    QVERIFY2(got->startsWith(problem), qPrintable(*got));
}

// The expected kinds follow the order of a save: the ".tmp" file is created first, so a taken
// temporary name fails there, while a taken final name is met when the finished file is put in its
// place.
void ResultsFileTest::existingFilesAreNeverOpened_data() {
    QTest::addColumn<QString>("existing"); // the name someone took before the save
    QTest::addColumn<const ErrorKind*>("kind");
    QTest::newRow("the final name") << "GEP07_x.csv" << &msg::ResultsFileNotPlaced;
    QTest::newRow("the temporary name") << "GEP07_x.tmp" << &msg::ResultsFileNotCreated;
    QTest::newRow("the final name, a link to another file")
        << "link:GEP07_x.csv" << &msg::ResultsFileNotPlaced;
}

// The folder always holds victim.csv as well, the file a link points to; in the other rows it is a
// bystander that must stay unchanged.
void ResultsFileTest::existingFilesAreNeverOpened() {
    QFETCH(QString, existing);
    QFETCH(const ErrorKind*, kind);
    QTemporaryDir dir;
    const QByteArray theirs = "someone else's\r\n";
    const QString victim = dir.filePath(QStringLiteral("victim.csv"));
    writeFile(victim, theirs);
    if (existing.startsWith(QLatin1String("link:"))) {
        // From here on the name is that of the link itself, which the later checks open.
        existing = existing.mid(5);
        if (!makeSymbolicLink(victim, dir.filePath(existing)))
            QSKIP("the tests cannot make symbolic links on this system");
    } else {
        writeFile(dir.filePath(existing), theirs);
    }
    // Taken after the set-up and before the save, so that a temporary file left behind would show
    // as a difference.
    const QStringList before = filesIn(dir.path());

    try {
        writeNewResultsFile(dir.path(), QStringLiteral("GEP07_x.csv"),
                            testFileBytes(sampleResult()));
        // QFAIL returns without throwing, so the handler below sees just what the save threw.
        QFAIL("a file that exists was written over");
    } catch (const ResultsError& e) {
        QVERIFY2(e.is(*kind), qPrintable(e.message()));
        QCOMPARE(e.values().last(), QStringLiteral("már létezik"));
    }
    // What was there stays as it was, and nothing of the failed save is left.
    QCOMPARE(filesIn(dir.path()), before);
    // In the link's row this proves that the save did not write through the link into its target.
    QCOMPARE(fileContents(victim), theirs);
    QCOMPARE(fileContents(dir.filePath(existing)), theirs);
}

void ResultsFileTest::cannotStore_data() {
    // What failed (the kind: the folder, the file's creation, the writing) and the system's cause
    // in Hungarian words; the folder or the file is the first value.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<const ErrorKind*>("kind");
    QTest::addColumn<QString>("cause");

    // The empty cause marks an error whose sole value is the folder.
    QTest::newRow("folder missing") << "missing" << &msg::ResultsFolderUnreachable << "";
    QTest::newRow("folder without the right to write")
        << "readonly" << &msg::ResultsFileNotCreated << "nincs jogosultság a hozzáféréshez";
    QTest::newRow("disk full half-way through the file")
        << "fullhalfway" << &msg::ResultsFileNotWritten << "betelt a lemez";
    // Fewer bytes were taken than given, with no error from the system; this is put down to a full
    // disk.
    QTest::newRow("write fails with no cause given")
        << "shortwrite" << &msg::ResultsFileNotWritten << "betelt a lemez";
}

// Two failures are real states of the folder, the other two come from a write function handed to
// the save in place of the usual one.
void ResultsFileTest::cannotStore() {
    QFETCH(QString, setup);
    QFETCH(const ErrorKind*, kind);
    QFETCH(QString, cause);

    QTemporaryDir tmp;
    // A temporary folder is open to its owner alone. Without these rights the account without
    // privileges could not get as far as the folder inside, and the wrong failure would be tested.
    QFile::setPermissions(tmp.path(),
                          QFile::permissions(tmp.path()) | QFile::ExeOther | QFile::ReadOther);
    const QString folder = tmp.filePath(QStringLiteral("eredmenyek"));
    QVERIFY(QDir().mkpath(folder));
    FileWrite write;
    if (setup == QLatin1String("missing")) {
        QVERIFY(QDir(folder).removeRecursively());
    } else if (setup == QLatin1String("readonly")) {
        // Entering and listing stay allowed and writing does not, so the folder is reachable and
        // the failure falls on creating the file.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    } else if (setup == QLatin1String("fullhalfway")) {
        write = [](QFile& file, const QByteArray& bytes) -> qint64 {
            // Half the bytes do get into the file, so there is something to clean up. errno is set
            // after this write, which could change it.
            file.write(bytes.left(bytes.size() / 2));
            errno = ENOSPC;
            return -1;
        };
    } else {
        write = [](QFile& file, const QByteArray& bytes) -> qint64 {
            // Clearing errno keeps a value from an earlier call from being taken for the cause.
            errno = 0;
            return file.write(bytes.left(10));
        };
    }

    {
        // Held in an optional so that the rights are given up in one row, and just until the end
        // of this block; the listing below runs with the usual rights again.
        std::optional<AsUnprivileged> unprivileged;
        if (setup == QLatin1String("readonly"))
            unprivileged.emplace();
        // An administrator may write whatever the permissions say, so without a change of account
        // the save would succeed.
        if (unprivileged && !unprivileged->ok())
            QSKIP("cannot try without the administrator's rights");
        try {
            writeNewResultsFile(folder, QStringLiteral("GEP07_x.csv"),
                                testFileBytes(sampleResult()), write);
            QFAIL("the save did not fail");
        } catch (const ResultsError& e) {
            QVERIFY2(e.is(*kind), qPrintable(e.message()));
            // The error names the temporary file, not the one asked for, because that is the file
            // being created or written when the save fails.
            const QStringList expected =
                cause.isEmpty()
                    ? QStringList{QDir::toNativeSeparators(folder)}
                    : QStringList{QDir::toNativeSeparators(QDir(folder).filePath("GEP07_x.tmp")),
                                  cause};
            QCOMPARE(e.values(), expected);
        }
    }
    // A failed save leaves nothing behind: no half file for the teacher to wonder about.
    if (setup != QLatin1String("missing"))
        QCOMPARE(filesIn(folder), QStringList());
}

void ResultsFileTest::twentyWritersAtOnce() {
    // Twenty programs of one machine finish a test in the same second: twenty whole files.
    QTemporaryDir dir;
    constexpr int kWriters = 20;
    // Holds the threads until the last one is ready; otherwise the first might have saved before
    // the last was started.
    std::latch start(kWriters);
    std::vector<std::thread> writers;
    // Sized before the threads start, with one slot for each writer, so they need no lock between
    // them.
    std::vector<QString> failures(kWriters);
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            FolderResults sink([&dir]() -> std::optional<QString> { return dir.path(); },
                               std::make_unique<FixedWorkstation>());
            TestResult r = sampleResult();
            r.name = QStringLiteral("Tanuló %1").arg(w);
            // The sink and the result are built before this point, which leaves nothing but the
            // save itself to run side by side.
            start.arrive_and_wait();
            // An exception leaving a thread's function would end the whole program, so the message
            // is kept and compared after the join.
            try {
                sink.record(r);
            } catch (const Error& e) {
                failures[std::size_t(w)] = e.message();
            }
        });
    // Joining comes before any check: a check that fails returns, and the threads still use the
    // folder and the latch by reference.
    for (std::thread& t : writers)
        t.join();
    QCOMPARE(failures, std::vector<QString>(kWriters));

    const QStringList files = filesIn(dir.path());
    QCOMPARE(files.size(), kWriters);
    std::set<QString> names;
    for (const QString& file : files) {
        // A ".tmp" name here would be a save that never finished.
        QVERIFY2(file.endsWith(QLatin1String(".csv")), qPrintable(file));
        const auto parsed = parseTestFile(fileContents(dir.filePath(file)));
        QVERIFY2(std::holds_alternative<TestResult>(parsed), qPrintable(file));
        names.insert(std::get<TestResult>(parsed).name);
    }
    // A set drops repeats, so twenty names mean that no pupil's result was lost or replaced by
    // another's.
    QCOMPARE(int(names.size()), kWriters);
}

void ResultsFileTest::dropBoxWrittenByAnAccountWithoutRights() {
    // The school's drop-box: anyone may create files, nobody but the teachers may list or read
    // them, and the sticky bit keeps each file its owner's. A pupil's program runs as "nobody".
    if (!runAsRoot())
        QSKIP("needs the administrator's rights to run the writer as the account \"nobody\"");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv (util-linux) is not installed");
    QTemporaryDir tmp;
    // The account must be able to pass through the temporary folder to reach the box.
    QVERIFY(QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) | QFile::ExeOther));
    const QString box = tmp.filePath(QStringLiteral("eredmenyek"));
    QVERIFY(QDir().mkpath(box));
    // The leading 1 is the sticky bit, 7 gives the owner full rights, and each 3 is write and
    // enter without read: files can be created, but not listed.
    QVERIFY(setUnixMode(box, 01733));
    const QString other = QDir(box).filePath(QStringLiteral("GEP01_2026-12-15_08-00-00_a.csv"));
    const QByteArray otherBytes = testFileBytes(sampleResult());
    writeFile(other, otherBytes);
    // Read and write for the owner, read for the group, nothing for others, so the pupil's account
    // must be refused.
    QVERIFY(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    QProcess writer;
    // The extra groups are cleared as well, since one kept from the administrator could grant
    // rights the pupil's account does not have.
    writer.start(setpriv, {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                           QStringLiteral("--clear-groups"),
                           QCoreApplication::applicationDirPath() +
                               QStringLiteral("/results-dropbox-writer"),
                           box, other});
    QVERIFY(writer.waitForFinished(30000));
    // Compared before the exit code, so that a writer that fails shows its complaint.
    QCOMPARE(writer.readAllStandardError(), QByteArray());
    QCOMPARE(writer.exitCode(), 0);
    // What the pupil's account could do: save its own result, nothing more.
    const QList<QByteArray> said = writer.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(said, QList<QByteArray>({"list: no", "read other: no", "write other: no",
                                      "remove other: no", "saved"}));

    QCOMPARE(fileContents(other), otherBytes);
    QStringList files = filesIn(box);
    // The other file and the new one; a temporary file left over would make three.
    QCOMPARE(files.size(), 2);
    files.removeOne(QFileInfo(other).fileName());
    // value(0) gives an empty string for an empty list, where an index would be out of range.
    QVERIFY2(files.value(0).startsWith(QLatin1String("GEP09_")), qPrintable(files.value(0)));
    const QString saved = QDir(box).filePath(files.value(0));
    // 65534 is the id expected for "nobody": the file belongs to the account that wrote it, not to
    // the administrator who started the test.
    QCOMPARE(QFileInfo(saved).ownerId(), 65534u);
    QCOMPARE(unixModeOf(saved), 0640); // the machine's account writes, the teachers read
    QVERIFY(std::holds_alternative<TestResult>(parseTestFile(fileContents(saved))));
}

// The moment, the machine and the login are emptied first, yet the message gives a date and time:
// recording has to fill them in before it can fail.
void ResultsFileTest::failureMessageForThePupil() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nincs"));
    TestResult r = sampleResult();
    r.when = {};
    r.machine.clear();
    r.login.clear();
    // The ending shared by both messages, with what a teacher needs to enter the grade by hand.
    const QString teacher =
        QStringLiteral("A tanár jegyezze fel kézzel: Kiss Anna (5.b), Olvenar, Számológép, "
                       "jegy: 2 (44%, 4/9 pont), 2026.12.15. 09:41.");

    FolderResults toMissingFolder([missing] { return missing; },
                                  std::make_unique<FixedWorkstation>());
    try {
        toMissingFolder.record(r);
        QFAIL("stored into a missing folder");
    } catch (const ResultsError& e) {
        // The sink reports one kind, that the result was not saved, and puts the underlying reason
        // in the middle of the text.
        QVERIFY(e.is(msg::ResultNotSaved));
        QCOMPARE(e.message(),
                 QStringLiteral("A teszt eredményét nem sikerült menteni.\nAz eredmények "
                                "mappája („%1”) nem létezik vagy nem érhető el.\n")
                         .arg(QDir::toNativeSeparators(missing)) +
                     teacher);
    }

    // A broken alias file is a reason too, in the alias file's own words.
    FolderResults brokenAliases(
        []() -> std::optional<QString> {
            throw TableError(msg::AliasFileFaulty,
                             {QStringLiteral("x.ini"), QStringLiteral("üres szakaszcím")});
        },
        std::make_unique<FixedWorkstation>());
    try {
        brokenAliases.record(r);
        QFAIL("stored through a broken alias file");
    } catch (const ResultsError& e) {
        QCOMPARE(e.message(), QStringLiteral("A teszt eredményét nem sikerült menteni.\nA(z) "
                                             "„x.ini” aliasfájl hibás: üres szakaszcím. Javítsa "
                                             "ki, vagy törölje a fájlt.\n") +
                                  teacher);
    }

    // No results folder: nothing is stored and nothing is said.
    FolderResults nowhere([] { return std::nullopt; }, std::make_unique<FixedWorkstation>());
    // An exception here would fail the test. No folder set is a valid state, unlike a folder that
    // is set but missing.
    nowhere.record(r);
}

// The machine's name is the one part that varies. Slashes, the colon and the underscore become
// "-", the last because it separates the name's parts; a name of dots gets "gep" in front, and an
// empty one becomes "gep".
void ResultsFileTest::fileName_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "GEP07"
                           << "GEP07_2026-12-15_09-41-07_R.csv";
    QTest::newRow("Hungarian letters kept") << "tanári-gép"
                                            << "tanári-gép_2026-12-15_09-41-07_R.csv";
    QTest::newRow("path characters and the parts' separator")
        << "a/b\\c:d_e"
        << "a-b-c-d-e_2026-12-15_09-41-07_R.csv";
    QTest::newRow("hidden or parent") << ".."
                                      << "gep.._2026-12-15_09-41-07_R.csv";
    QTest::newRow("no name") << ""
                             << "gep_2026-12-15_09-41-07_R.csv";
}

void ResultsFileTest::fileName() {
    QFETCH(QString, machine);
    QFETCH(QString, file);
    QCOMPARE(testFileName(machine, sampleResult().when, QStringLiteral("R")), file);

    // The part nobody can guess: 96 bits, new each time.
    const QString a = unguessablePart();
    // 24 hexadecimal digits of 4 bits each make the 96.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{24}$")).match(a).hasMatch(),
             qPrintable(a));
    QVERIFY(a != unguessablePart());
}

// Runs with a QCoreApplication and no display, which also provides the program's folder used to
// find the drop-box writer.
QTEST_GUILESS_MAIN(ResultsFileTest)
#include "tst_results_file.moc"
