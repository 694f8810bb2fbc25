// Test results through quiz-driver, as the programs keep them: the alias "eredmenyek" names the
// folder, a sound run prints nothing more than before, and a result that cannot be stored is the
// ordinary "error:" line.
#include "DriverProcess.h"
#include "Profile.h"
#include "PxFixture.h"
#include "ResultCsv.h"
#include "ResultSink.h"
#include "Workstation.h"

#include <QDirIterator>
#include <QTest>

using namespace kviz;
using namespace kviz::drivertest;

namespace {

// A test of 10 (grade 6) or 20 (grade 7) letter questions of topic 1, the first three answered
// right and the rest wrong, then the press that ends it.
QStringList wholeTest(const QString& program) {
    const int length = profileByProgram(program)->testLength;
    QStringList script;
    if (program == QLatin1String("Kestrane"))
        script << QStringLiteral("random 0"); // the starting point in the topic's records
    script << QStringLiteral("click tema1");
    for (int i = 0; i < length; ++i) {
        if (program != QLatin1String("Kestrane"))
            script << QStringLiteral("random %1").arg(i);
        script << QStringLiteral("click teszt") << (i < 3 ? "click a" : "click b");
    }
    return script << QStringLiteral("click teszt");
}

struct Lab {
    explicit Lab(const QString& programName, const QByteArray& resultsAlias)
        : program(programName) {
        std::vector<QuestionRecord> records;
        for (int i = 0; i < 25; ++i) {
            QuestionRecord r;
            r.valasz = 4;
            r.feladat = 1;
            r.tema = 1;
            r.memo = QStringLiteral("Kérdés %1").arg(i);
            records.push_back(r);
        }
        const Profile& p = *profileByProgram(program);
        testsupport::writeQuestionTable(QDir(ws.tableFolder()).filePath(p.tableFile), records, 852,
                                        p.hasPicture);
        QFile f(ws.aliasFile());
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the alias file");
        f.write("[konyvtar]\npath = kerdesek\n" + resultsAlias);
    }

    DriverResult run(const QStringList& script) const {
        return ws.run(program, script.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    // Every CSV file anywhere under the workspace.
    QStringList csvFiles() const {
        QStringList found;
        QDirIterator it(ws.root(), {QStringLiteral("*.csv")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    QString program;
    DriverWorkspace ws;
};

} // namespace

class DriverResultsTest : public QObject {
    Q_OBJECT

private slots:
    void storedAsTheProgramsStoreIt_data();
    void storedAsTheProgramsStoreIt();
    void withoutTheAliasNothingIsWritten();
    void aResultThatCannotBeStoredIsOneErrorLine();
};

void DriverResultsTest::storedAsTheProgramsStoreIt_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("ending");
    QTest::addColumn<QString>("record"); // from the program on

    QTest::newRow("grade 6, last question")
        << "kompetencia" << QStringList{} << "kompetencia;1;1. rész;10;12;40;30;2;;utolsó kérdés";
    QTest::newRow("grade 7, time limit")
        << "Kestrane" << QStringList{"random 0", "click tema1", "click teszt",
                                     "click a",  "click teszt", "tick 540"}
        << "Kestrane;1;Információ és kommunikáció;2;4;80;5;1;0:09:00;időkorlát";
}

void DriverResultsTest::storedAsTheProgramsStoreIt() {
    QFETCH(QString, program);
    QFETCH(QStringList, ending);
    QFETCH(QString, record);

    // The section's name in capitals: alias names match without regard to case.
    Lab lab(program, "[EREDMENYEK]\npath = eredmenyek\n");
    QVERIFY(QDir(lab.ws.root()).mkdir(QStringLiteral("eredmenyek")));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const DriverResult r =
        lab.run((ending.isEmpty() ? wholeTest(program) : ending) << QStringLiteral("click jegy"));
    QCOMPARE(r.messages().join("\n"), QString());

    const SystemWorkstation here;
    QFile f(lab.ws.path(QStringLiteral("eredmenyek/") + resultsFileName(here.machineName())));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(lab.csvFiles().join(", ")));
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // header, the one record, "" after its line end
    QVERIFY(isResultsHeader(lines[0].mid(3).chopped(1)));
    const auto parsed = parseResultLine(lines[1].chopped(1));
    const TestResult* stored = std::get_if<TestResult>(&parsed);
    QVERIFY(stored);
    QCOMPARE(stored->machine, here.machineName());
    QCOMPARE(stored->login, here.loginName());
    QVERIFY(stored->when >= before && stored->when <= QDateTime::currentDateTime());
    QCOMPARE(QString::fromUtf8(lines[1].chopped(1)).section(QLatin1Char(';'), 3), record);
}

void DriverResultsTest::withoutTheAliasNothingIsWritten() {
    Lab lab(QStringLiteral("kompetencia"), "; no results folder\n");
    const DriverResult r = lab.run(wholeTest(QStringLiteral("kompetencia")));
    QCOMPARE(r.messages().join("\n"), QString());
    QCOMPARE(lab.csvFiles(), QStringList());
}

void DriverResultsTest::aResultThatCannotBeStoredIsOneErrorLine() {
    Lab lab(QStringLiteral("kompetencia"), "[eredmenyek]\npath = nincs\n");
    const DriverResult r = lab.run(wholeTest(QStringLiteral("kompetencia"))
                                   << QStringLiteral("click jegy") << QStringLiteral("state"));
    const QStringList messages = r.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0],
             QStringLiteral("error: A teszt eredményét nem sikerült menteni. Az eredmények mappája "
                            "(„%1”) nem létezik vagy nem érhető el. A tanár jegyezze fel kézzel: "
                            "kompetencia, 1. rész, jegy: 2 (30%, 12/40 pont), ")
                     .arg(lab.ws.path(QStringLiteral("nincs"))) +
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.")) +
                 messages[0].right(7));
    // The grade was shown all the same.
    QCOMPARE(r.lastState()["controls"]["jegy"]["text"].toString(), QStringLiteral("2"));
    QCOMPARE(lab.csvFiles(), QStringList());
}

QTEST_GUILESS_MAIN(DriverResultsTest)
#include "tst_driver_results.moc"
