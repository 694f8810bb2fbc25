// SPDX-License-Identifier: GPL-3.0-or-later
// Test results through quiz-driver, as the programs keep them: the alias "eredmenyek" names the
// folder, the pupil's name dialog asks who takes the test, a sound run prints nothing more than
// before, and a result that cannot be stored is the ordinary "error:" line.
#include "DriverProcess.h"
#include "Profile.h"
#include "PxFixture.h"
#include "ResultCsv.h"
#include "Workstation.h"

#include <QDirIterator>
#include <QJsonObject>
#include <QTest>

using namespace kviz;
using namespace kviz::drivertest;

namespace {

// The name dialog filled in as a pupil fills it: the name typed into the focused box, the class
// into the other, then Enter.
const QStringList kWhoAmI{"type Kiss Anna", "click osztaly", "type 6.b", "key Enter"};

// A test of 10 (grade 6) or 20 (grade 7) letter questions of topic 1, the first three answered
// right and the rest wrong, then the press that ends it. `named`: the dialog shows first.
QStringList wholeTest(const QString& program, bool named = true) {
    const int length = profileByProgram(program)->testLength;
    QStringList script;
    if (program == QLatin1String("Kestrane"))
        script << QStringLiteral("random 0"); // the starting point in the topic's records
    script << QStringLiteral("click tema1");
    for (int i = 0; i < length; ++i) {
        if (program != QLatin1String("Kestrane"))
            script << QStringLiteral("random %1").arg(i);
        script << QStringLiteral("click teszt");
        if (i == 0 && named)
            script << kWhoAmI;
        script << (i < 3 ? "click a" : "click b");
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
    void theDialogAsksWhoTakesTheTest();
    void withoutTheAliasNothingIsWritten();
    void aResultThatCannotBeStoredIsOneErrorLine();
};

void DriverResultsTest::storedAsTheProgramsStoreIt_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("ending");
    QTest::addColumn<QString>("record"); // from the program on

    QTest::newRow("grade 6, last question")
        << "kompetencia" << QStringList{}
        << "Kiss Anna;6.b;kompetencia;1;1. rész;10;12;40;30;2;;utolsó kérdés";
    QTest::newRow("grade 7, time limit")
        << "Kestrane"
        << (QStringList{"random 0", "click tema1", "click teszt"} + kWhoAmI +
            QStringList{"click a", "click teszt", "tick 540"})
        << "Kiss Anna;6.b;Kestrane;1;Információ és kommunikáció;2;4;80;5;1;0:09:00;időkorlát";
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
    const QStringList files = lab.csvFiles();
    QCOMPARE(files.size(), 1);
    QVERIFY2(QFileInfo(files[0]).fileName().startsWith(here.machineName() + QLatin1Char('_')),
             qPrintable(files[0]));
    QFile f(files[0]);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    const auto parsed = parseTestFile(bytes);
    const TestResult* stored = std::get_if<TestResult>(&parsed);
    QVERIFY(stored);
    QCOMPARE(stored->machine, here.machineName());
    QCOMPARE(stored->login, here.loginName());
    QVERIFY(stored->when >= before && stored->when <= QDateTime::currentDateTime());
    QCOMPARE(QString::fromUtf8(lines[1].chopped(1)).section(QLatin1Char(';'), 4), record);
    QCOMPARE(int(stored->asked.size()), stored->questions);
}

void DriverResultsTest::theDialogAsksWhoTakesTheTest() {
    Lab lab(QStringLiteral("Olvenar"), "[eredmenyek]\npath = eredmenyek\n");
    QVERIFY(QDir(lab.ws.root()).mkdir(QStringLiteral("eredmenyek")));
    const QString tooLong(45, QLatin1Char('x'));
    const DriverResult r = lab.run({
        "click tema1",
        "random 0",
        "click start",
        "state", // practice asks nothing
        "click menu",
        "click tema1",
        "click teszt",
        "state",
        "key Enter",
        "state", // an empty name is refused
        "click tema2",
        "click menu",
        "key Alt+K",
        "state", // the window behind does not answer
        "type " + tooLong,
        "key Tab",
        "type 5.a",
        "key Tab",
        "state",
        "click tanulonev",
        "paste   Nagy   Péter  ",
        "random 1",
        "key Enter",
        "state",
        "click a",
        "click jegy",
        "click menu",
        "click tema1",
        "click teszt",
        "state",
        "key Escape",
        "state", // closed without a test
        "click teszt",
        "random 2",
        "key Enter",
        "state",
    });
    QCOMPARE(r.messages(), QStringList({"error: Írd be a neved, mielőtt elkezded a tesztet!"}));
    QCOMPARE(r.states.size(), 9);
    const auto shows = [](const QJsonObject& state) {
        return state["controls"].toObject().contains(QStringLiteral("tanulonev"));
    };
    const auto text = [](const QJsonObject& state, const char* name) {
        return state["controls"][QLatin1String(name)]["text"].toString();
    };

    QVERIFY(!shows(r.states[0]));
    QCOMPARE(r.states[0]["quiz"]["questionNo"].toInt(), 1);
    // The test waits for the name: no question yet, the name box has the focus.
    QVERIFY(shows(r.states[1]));
    QCOMPARE(r.states[1]["focus"].toString(), QStringLiteral("tanulonev"));
    QCOMPARE(r.states[1]["quiz"]["testNo"].toInt(), 0);
    QVERIFY(r.states[1]["controls"]["tanuloOK"]["visible"].toBool());
    QVERIFY(shows(r.states[2]));
    QCOMPARE(r.states[2]["focus"].toString(), QStringLiteral("tanulonev"));
    QVERIFY(shows(r.states[3]));
    QCOMPARE(r.states[3]["quiz"]["topic"].toInt(), 1);
    // 40 characters at most; Tab goes round the dialog.
    QCOMPARE(text(r.states[4], "tanulonev"), QString(40, QLatin1Char('x')));
    QCOMPARE(text(r.states[4], "osztaly"), QStringLiteral("5.a"));
    QCOMPARE(r.states[4]["focus"].toString(), QStringLiteral("tanuloOK"));
    // Spaces around and doubled are dropped; the test starts.
    QVERIFY(!shows(r.states[5]));
    QCOMPARE(r.states[5]["quiz"]["testNo"].toInt(), 1);
    // The next test offers the name and class confirmed last, ready for Enter.
    QVERIFY(shows(r.states[6]));
    QCOMPARE(text(r.states[6], "tanulonev"), QStringLiteral("Nagy Péter"));
    QCOMPARE(text(r.states[6], "osztaly"), QStringLiteral("5.a"));
    QCOMPARE(r.states[6]["focus"].toString(), QStringLiteral("tanuloOK"));
    QVERIFY(!shows(r.states[7]));
    QCOMPARE(r.states[7]["quiz"]["testNo"].toInt(), 0);
    QCOMPARE(r.states[8]["quiz"]["testNo"].toInt(), 1);

    // The first test's result names the pupil.
    const QStringList files = lab.csvFiles();
    QCOMPARE(files.size(), 1);
    QFile f(files[0]);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto parsed = parseTestFile(f.readAll());
    QVERIFY(std::holds_alternative<TestResult>(parsed));
    QCOMPARE(std::get<TestResult>(parsed).name, QStringLiteral("Nagy Péter"));
    QCOMPARE(std::get<TestResult>(parsed).group, QStringLiteral("5.a"));
}

void DriverResultsTest::withoutTheAliasNothingIsWritten() {
    // Nothing is asked either.
    Lab lab(QStringLiteral("kompetencia"), "; no results folder\n");
    const DriverResult r =
        lab.run(wholeTest(QStringLiteral("kompetencia"), false) << QStringLiteral("state"));
    QCOMPARE(r.messages().join("\n"), QString());
    QCOMPARE(lab.csvFiles(), QStringList());
    QCOMPARE(r.lastState()["quiz"]["testNo"].toInt(), 11);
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
                            "Kiss Anna (6.b), kompetencia, 1. rész, jegy: 2 (30%, 12/40 pont), ")
                     .arg(shownByDriver(lab.ws.path(QStringLiteral("nincs")))) +
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.")) +
                 messages[0].right(7));
    // The grade was shown all the same.
    QCOMPARE(r.lastState()["controls"]["jegy"]["text"].toString(), QStringLiteral("2"));
    QCOMPARE(lab.csvFiles(), QStringList());
}

QTEST_GUILESS_MAIN(DriverResultsTest)
#include "tst_driver_results.moc"
