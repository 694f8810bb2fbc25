// The results file: the record as one line and back, the append that other programs may share,
// and what happens when a result cannot be stored.
#include "ErrorKindData.h"
#include "FixedWorkstation.h"
#include "ResultCsv.h"
#include "ResultFile.h"
#include "ResultSink.h"
#include "ResultsError.h"
#include "ResultsMessages.h"
#include "TableError.h"
#include "TableMessages.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace kviz;
using namespace kviz::testing;
using kviz::testsupport::AsUnprivileged;

namespace {

const QByteArray kStart = "\xEF\xBB\xBF"
                          "Időpont;Gép;Felhasználó;Program;Téma;Témakör;Kérdések;Pont;Max. pont;"
                          "Százalék;Jegy;Idő;Befejezés\r\n";

TestResult sampleResult() {
    TestResult r;
    r.when = QDateTime(QDate(2026, 12, 15), QTime(9, 41, 7), Qt::OffsetFromUTC, 3600);
    r.machine = QStringLiteral("GEP07");
    r.login = QStringLiteral("diak");
    r.program = QStringLiteral("Olvenar");
    r.topic = 3;
    r.topicTitle = QStringLiteral("Számológép");
    r.questions = 20;
    r.points = 68;
    r.maxPoints = 80;
    r.percent = 85;
    r.grade = QStringLiteral("4");
    r.end = TestEnd::LastQuestion;
    return r;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class ResultsFileTest : public QObject {
    Q_OBJECT

private slots:
    void recordLine_data();
    void recordLine();
    void damagedLine_data();
    void damagedLine();
    void appendKeepsWhatIsThere();
    void cannotStore_data();
    void cannotStore();
    void writersOfOneMachineNeverInterleave();
    void theFileIsLockedWhileTheLineGoesIn();
    void failureMessageForThePupil();
    void fileNameOfTheMachine_data();
    void fileNameOfTheMachine();
};

void ResultsFileTest::recordLine_data() {
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("secondsUsed"); // -1: grade 5 or 6, no clock
    QTest::addColumn<int>("end");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("grade 5, winter time") << 3600 << "diak" << -1 << int(TestEnd::LastQuestion)
                                          << QByteArray("2026-12-15T09:41:07+01:00;GEP07;diak;"
                                                        "Olvenar;3;Számológép;20;68;80;85;4;;"
                                                        "utolsó kérdés\r\n");
    QTest::newRow("grade 7 time limit, offset behind UTC")
        << -12600 << "diak" << 540 << int(TestEnd::TimeLimit)
        << QByteArray("2026-12-15T09:41:07-03:30;GEP07;diak;Olvenar;3;Számológép;20;68;80;85;4;"
                      "0:09:00;időkorlát\r\n");
    QTest::newRow("UTC, early grade, an hour and more")
        << 0 << "diak" << 3725 << int(TestEnd::EarlyGrade)
        << QByteArray("2026-12-15T09:41:07+00:00;GEP07;diak;Olvenar;3;Számológép;20;68;80;85;4;"
                      "1:02:05;korán befejezte\r\n");
    QTest::newRow("login with separator, quote and line break")
        << 3600 << "Kiss \"Pisti\";\nB" << -1 << int(TestEnd::LastQuestion)
        << QByteArray("2026-12-15T09:41:07+01:00;GEP07;\"Kiss \"\"Pisti\"\"; B\";Olvenar;3;"
                      "Számológép;20;68;80;85;4;;utolsó kérdés\r\n");
}

void ResultsFileTest::recordLine() {
    QFETCH(int, offsetSeconds);
    QFETCH(QString, login);
    QFETCH(int, secondsUsed);
    QFETCH(int, end);
    QFETCH(QByteArray, line);

    TestResult r = sampleResult();
    r.when = QDateTime(QDate(2026, 12, 15), QTime(9, 41, 7), Qt::OffsetFromUTC, offsetSeconds);
    r.login = login;
    if (secondsUsed >= 0)
        r.secondsUsed = secondsUsed;
    r.end = TestEnd(end);
    QCOMPARE(resultLine(r), line);

    // What the merge reads back is the same record.
    const auto parsed = parseResultLine(QByteArrayView(line).chopped(2));
    if (const auto* problem = std::get_if<QString>(&parsed))
        QFAIL(qPrintable(*problem));
    QCOMPARE(resultLine(std::get<TestResult>(parsed)), line);
    QCOMPARE(std::get<TestResult>(parsed).when.toMSecsSinceEpoch(), r.when.toMSecsSinceEpoch());
}

void ResultsFileTest::damagedLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("problem");

    const QByteArray good = resultLine(sampleResult()).chopped(2);
    QTest::newRow("cut short by a failed write") << good.left(40) << "13 mező helyett 4";
    QTest::newRow("two records run together") << good + good << "13 mező helyett 25";
    QTest::newRow("time without its offset")
        << QByteArray(good).replace("+01:00", "") << "hibás „Időpont” mező";
    QTest::newRow("no such day") << QByteArray(good).replace("2026-12-15", "2026-02-30")
                                 << "hibás „Időpont” mező";
    QTest::newRow("points not a number")
        << QByteArray(good).replace(";68;", ";6x;") << "hibás „Pont” mező: „6x”";
    QTest::newRow("grade 6") << QByteArray(good).replace(";4;;", ";6;;") << "hibás „Jegy” mező";
    QTest::newRow("duration not a time")
        << QByteArray(good).replace(";4;;", ";4;9 perc;") << "hibás „Idő” mező";
    QTest::newRow("unknown ending")
        << QByteArray(good).replace("utolsó kérdés", "kilépett") << "hibás „Befejezés” mező";
    QTest::newRow("quote left open")
        << QByteArray(good).replace("diak", "\"diak") << "hibás idézőjelezés";
    QTest::newRow("not UTF-8") << QByteArray(good).replace("Számológép", "Sz\xE1mol\xF3g\xE9p")
                               << "nem UTF-8 szöveg";
    QTest::newRow("empty") << QByteArray() << "13 mező helyett 0";
}

void ResultsFileTest::damagedLine() {
    QFETCH(QByteArray, line);
    QFETCH(QString, problem);
    const auto parsed = parseResultLine(line);
    const auto* got = std::get_if<QString>(&parsed);
    QVERIFY(got);
    QVERIFY2(got->startsWith(problem), qPrintable(*got));
}

void ResultsFileTest::appendKeepsWhatIsThere() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GEP07.csv"));
    const QByteArray first = resultLine(sampleResult());
    TestResult other = sampleResult();
    other.grade = QStringLiteral("2");
    const QByteArray second = resultLine(other);

    // A new file starts with the header row.
    appendToResultsFile(path, first);
    appendToResultsFile(path, second);
    QCOMPARE(contents(path), kStart + first + second);

    // An earlier line left unfinished (a write that failed half-way) stays as it was; the new
    // record starts a line of its own.
    writeFile(path, kStart + first + first.left(30));
    appendToResultsFile(path, second);
    QCOMPARE(contents(path), kStart + first + first.left(30) + "\r\n" + second);

    // A file someone saved with plain line ends is only added to.
    writeFile(path, "\xEF\xBB\xBF" + kStart.mid(3).replace("\r\n", "\n") + first.chopped(2) + "\n");
    const QByteArray before = contents(path);
    appendToResultsFile(path, second);
    QCOMPARE(contents(path), before + second);
}

void ResultsFileTest::cannotStore_data() {
    // What failed (the kind: the folder, the file's opening, the writing) and the system's cause
    // in Hungarian words; the folder or the file is the first value.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<const ErrorKind*>("kind");
    QTest::addColumn<QString>("cause");

    QTest::newRow("folder missing") << "missing" << &msg::ResultsFolderUnreachable << "";
    QTest::newRow("folder without the right to write")
        << "readonly" << &msg::ResultsFileNotOpened << "nincs jogosultság a hozzáféréshez";
    QTest::newRow("file without the right to write")
        << "readonlyfile" << &msg::ResultsFileNotOpened << "nincs jogosultság a hozzáféréshez";
    QTest::newRow("disk full (the system's full device)")
        << "devfull" << &msg::ResultsFileNotWritten << "betelt a lemez";
    QTest::newRow("disk full half-way through the line")
        << "fullhalfway" << &msg::ResultsFileNotWritten << "betelt a lemez";
}

void ResultsFileTest::cannotStore() {
    QFETCH(QString, setup);
    QFETCH(const ErrorKind*, kind);
    QFETCH(QString, cause);

    QTemporaryDir tmp;
    QFile::setPermissions(tmp.path(),
                          QFile::permissions(tmp.path()) | QFile::ExeOther | QFile::ReadOther);
    QString folder = tmp.filePath(QStringLiteral("eredmenyek"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("GEP07.csv"));
    const QByteArray earlier = kStart + resultLine(sampleResult());
    WriteCall write;

    if (setup == QLatin1String("missing")) {
        QVERIFY(QDir(folder).removeRecursively());
    } else if (setup == QLatin1String("readonly")) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    } else if (setup == QLatin1String("readonlyfile")) {
        writeFile(path, earlier);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
    } else if (setup == QLatin1String("devfull")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
    } else {
        // The disk fills up after part of the line went in.
        writeFile(path, earlier);
        write = [calls = 0](int fd, const void* data, size_t size) mutable -> ssize_t {
            if (calls++ == 0)
                return ::write(fd, data, size / 2);
            errno = ENOSPC;
            return -1;
        };
    }
    // (The full device reads as endless zeros: it is not read back.)
    const QByteArray before = setup == QLatin1String("devfull") ? QByteArray() : contents(path);

    {
        // Rights are what is tried in the first cases; the others go as the tests run.
        std::optional<AsUnprivileged> unprivileged;
        if (setup.startsWith(QLatin1String("readonly")))
            unprivileged.emplace();
        if (unprivileged && !unprivileged->ok())
            QSKIP("cannot try without the administrator's rights");
        try {
            appendToResultsFile(path, resultLine(sampleResult()), write);
            QFAIL("the append did not fail");
        } catch (const ResultsError& e) {
            QVERIFY2(e.is(*kind), qPrintable(e.message()));
            const QStringList expected = cause.isEmpty()
                                             ? QStringList{QDir::toNativeSeparators(folder)}
                                             : QStringList{QDir::toNativeSeparators(path), cause};
            QCOMPARE(e.values(), expected);
        }
    }

    if (setup == QLatin1String("readonlyfile"))
        QCOMPARE(contents(path), before);
    if (setup == QLatin1String("fullhalfway")) {
        // The records stored before are intact; the next result, once there is room again, is a
        // whole line after the broken one.
        const QByteArray after = contents(path);
        QVERIFY(after.startsWith(earlier));
        appendToResultsFile(path, resultLine(sampleResult()));
        const QList<QByteArray> lines = contents(path).split('\n');
        QCOMPARE(lines.size(), 5); // header, earlier, broken, new, "" after the last line end
        QVERIFY(std::holds_alternative<QString>(parseResultLine(lines[2].chopped(1))));
        QVERIFY(std::holds_alternative<TestResult>(parseResultLine(lines[3].chopped(1))));
    }
}

void ResultsFileTest::writersOfOneMachineNeverInterleave() {
    // Four programs at once on one fresh file, each adding lines of a length of its own, some
    // long enough to need more than one write on a network share.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GEP07.csv"));
    constexpr int kWriters = 4;
    constexpr int kEach = 150;
    std::vector<QByteArray> lines;
    for (int w = 0; w < kWriters; ++w) {
        TestResult r = sampleResult();
        r.login = QString(w * 3000 + 1, QChar(u'a' + w));
        lines.push_back(resultLine(r));
    }
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i)
                appendToResultsFile(path, lines[w]);
        });
    for (std::thread& t : writers)
        t.join();

    const QByteArray all = contents(path);
    QVERIFY(all.startsWith(kStart));
    QList<QByteArray> got = all.mid(kStart.size()).split('\n');
    QCOMPARE(got.takeLast(), QByteArray());
    QCOMPARE(got.size(), kWriters * kEach);
    std::vector<int> counts(kWriters, 0);
    for (const QByteArray& l : got) {
        const auto it = std::find(lines.begin(), lines.end(), l + '\n');
        QVERIFY2(it != lines.end(), l.left(80).constData());
        ++counts[std::size_t(it - lines.begin())];
    }
    QCOMPARE(counts, std::vector<int>(kWriters, kEach));
}

void ResultsFileTest::theFileIsLockedWhileTheLineGoesIn() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GEP07.csv"));
    int lockSeen = -1;
    const WriteCall checking = [&](int fd, const void* data, size_t size) {
        // Another program asking for the lock now would be told to wait.
        const int other = ::open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        if (::fcntl(other, F_OFD_GETLK, &probe) == 0)
            lockSeen = probe.l_type;
        ::close(other);
        return ::write(fd, data, size);
    };
    appendToResultsFile(path, resultLine(sampleResult()), checking);
    QCOMPARE(lockSeen, int(F_WRLCK));
}

void ResultsFileTest::failureMessageForThePupil() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nincs"));
    TestResult r = sampleResult();
    r.when = {};
    r.machine.clear();
    r.login.clear();
    const QString teacher = QStringLiteral("A tanár jegyezze fel kézzel: Olvenar, Számológép, "
                                           "jegy: 4 (85%, 68/80 pont), 2026.12.15. 09:41.");

    FolderResults toMissingFolder([missing] { return missing; },
                                  std::make_unique<FixedWorkstation>());
    try {
        toMissingFolder.record(r);
        QFAIL("stored into a missing folder");
    } catch (const ResultsError& e) {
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
    nowhere.record(r);
}

void ResultsFileTest::fileNameOfTheMachine_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "GEP07"
                           << "GEP07.csv";
    QTest::newRow("Hungarian letters kept") << "tanári-gép"
                                            << "tanári-gép.csv";
    QTest::newRow("path characters") << "a/b\\c:d"
                                     << "a_b_c_d.csv";
    QTest::newRow("hidden or parent") << ".."
                                      << "gep...csv";
    QTest::newRow("no name") << ""
                             << "gep.csv";
}

void ResultsFileTest::fileNameOfTheMachine() {
    QFETCH(QString, machine);
    QFETCH(QString, file);
    QCOMPARE(resultsFileName(machine), file);
}

QTEST_GUILESS_MAIN(ResultsFileTest)
#include "tst_results_file.moc"
