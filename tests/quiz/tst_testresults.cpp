// The result of each test, stored when its grade is first shown: every way a test ends in each
// program, the grade shown again, practice, and a result that cannot be stored.
#include "Dispatch.h"
#include "FixedWorkstation.h"
#include "QuizFixture.h"
#include "ResultSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kviz;
using namespace kviz::testing;

namespace {

const QByteArray kStamp = "2026-12-15T09:41:07+01:00;GEP07;diak;";

// A form whose results go to GEP07.csv in a scratch folder. The tested topic has more records
// than a test asks; grade 7's topic 2 follows two records of topic 1.
struct ResultsLesson {
    explicit ResultsLesson(const QString& program, const QString& folder = {})
        : q(profileNamed(program), records(program),
            std::make_unique<FolderResults>(
                [this, folder]() -> std::optional<QString> {
                    return folder.isEmpty() ? dir.path() : folder;
                },
                std::make_unique<FixedWorkstation>())) {}

    static std::vector<QuestionRecord> records(const QString& program) {
        if (program == QLatin1String("Kestrane")) {
            std::vector<int> topics{1, 1};
            topics.insert(topics.end(), 25, 2);
            return questionsOfTopics(topics);
        }
        return questionsOfTopics(std::vector<int>(25, topic(program)));
    }
    static int topic(const QString& program) { return program == QLatin1String("Olvenar") ? 3 : 2; }

    void chooseTopic() {
        if (topic(q.form->profile().program) == 3)
            q.form->tema3Click();
        else
            q.form->tema2Click();
    }
    // The test's first `answered` questions, the first `right` of them answered right; grade 7's
    // clock runs `ticks` seconds during the first question.
    void takeTest(int answered, int right, int ticks = 0) {
        const bool walksBlocks = q.form->profile().walksTopicBlocks;
        if (walksBlocks)
            q.draws({0}); // the starting point in the topic's records
        chooseTopic();
        for (int i = 0; i < answered; ++i) {
            if (!walksBlocks)
                q.draws({i});
            q.form->tesztClick();
            if (i == 0)
                for (int t = 0; t < ticks; ++t)
                    q.form->Timer1Timer();
            if (i < right)
                q.form->aClick();
            else
                q.form->bClick();
        }
    }
    QByteArray stored() const {
        QFile f(dir.filePath(QStringLiteral("GEP07.csv")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = f.readAll();
        return all.mid(all.indexOf('\n') + 1); // past the header row
    }

    QTemporaryDir dir;
    QuizFixture q;
};

} // namespace

class TestResultsTest : public QObject {
    Q_OBJECT

private slots:
    void eachWayATestEnds_data();
    void eachWayATestEnds();
    void oneRecordPerTest();
    void resultThatCannotBeStored();
};

void TestResultsTest::eachWayATestEnds_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("grade 5, last question")
        << "Olvenar"
        << "last" << QByteArray("Olvenar;3;Számológép;20;60;80;75;4;;utolsó kérdés");
    QTest::newRow("grade 5, early grade")
        << "Olvenar"
        << "early" << QByteArray("Olvenar;3;Számológép;3;8;12;66;3;;korán befejezte");
    QTest::newRow("grade 6, last question")
        << "kompetencia"
        << "last" << QByteArray("kompetencia;2;2. rész;10;36;40;90;5;;utolsó kérdés");
    QTest::newRow("grade 6, early grade")
        << "kompetencia"
        << "early" << QByteArray("kompetencia;2;2. rész;3;12;12;100;5;;korán befejezte");
    QTest::newRow("grade 7, last question")
        << "Kestrane"
        << "last" << QByteArray("Kestrane;2;Hardver;20;60;80;75;4;0:01:15;utolsó kérdés");
    // Graded as if the 15 questions not shown had been worth 4 points each.
    QTest::newRow("grade 7, early grade")
        << "Kestrane"
        << "early" << QByteArray("Kestrane;2;Hardver;5;12;80;15;1;0:01:15;korán befejezte");
    QTest::newRow("grade 7, time limit with a question pending")
        << "Kestrane"
        << "limit" << QByteArray("Kestrane;2;Hardver;3;8;80;10;1;0:09:00;időkorlát");
}

void TestResultsTest::eachWayATestEnds() {
    QFETCH(QString, program);
    QFETCH(QString, how);
    QFETCH(QByteArray, record);

    ResultsLesson l(program);
    const int length = l.q.form->profile().testLength;
    if (how == QLatin1String("last")) {
        l.takeTest(length, length * 3 / 4 + (length == 10 ? 2 : 0), 75);
        QCOMPARE(l.stored(), QByteArray());
        l.q.form->tesztClick();
    } else if (how == QLatin1String("early")) {
        const bool grade7 = program == QLatin1String("Kestrane");
        l.takeTest(grade7 ? 5 : 3, grade7 ? 3 : (length == 10 ? 3 : 2), 75);
        l.q.form->jegyClick();
    } else {
        l.takeTest(2, 2);
        l.q.form->tesztClick();
        for (int t = 0; t < 9 * 60 - 1; ++t)
            l.q.form->Timer1Timer();
        QCOMPARE(l.stored(), QByteArray());
        l.q.form->Timer1Timer();
    }
    QCOMPARE(l.stored(), kStamp + record + "\r\n");
    // What the record says is what the pupil sees.
    QCOMPARE(l.q.text("jegy"), QString::fromUtf8(record.split(';')[7]));
}

void TestResultsTest::oneRecordPerTest() {
    ResultsLesson l(QStringLiteral("Kestrane"));
    l.takeTest(3, 3);
    l.q.form->jegyClick();
    const QByteArray first = l.stored();
    QCOMPARE(first.count('\n'), 1);

    // The grade shown again, the test taken on to its end after the topic's button was pressed
    // again, and the ticks past the time limit all belong to the same test.
    l.q.form->jegyClick();
    l.chooseTopic();
    for (int i = 3; i < 20; ++i) {
        l.q.form->tesztClick();
        l.q.form->aClick();
    }
    l.q.form->tesztClick();
    QCOMPARE(l.q.text("javit"), QStringLiteral("Vége"));
    for (int t = 0; t < 10 * 60; ++t)
        l.q.form->Timer1Timer();
    QCOMPARE(l.stored(), first);

    // Practice, with its grade, is not a test.
    l.q.form->menuClick();
    l.chooseTopic();
    l.q.draws({2});
    l.q.form->startClick();
    l.q.form->aClick();
    l.q.form->jegyClick();
    QCOMPARE(l.stored(), first);

    // After the menu a new test is a new record.
    l.q.form->menuClick();
    l.takeTest(1, 0);
    l.q.form->jegyClick();
    QCOMPARE(l.stored(),
             first + kStamp + "Kestrane;2;Hardver;1;0;80;0;1;0:00:00;korán befejezte\r\n");
}

void TestResultsTest::resultThatCannotBeStored() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nincs"));
    ResultsLesson l(QStringLiteral("kompetencia"), missing);
    l.takeTest(10, 10);

    // The grade view is whole, then the one message says why the result was not kept.
    const auto message = runGuarded([&] { l.q.form->tesztClick(); });
    QCOMPARE(l.q.text("jegy"), QStringLiteral("5"));
    QCOMPARE(l.q.text("javit"), QStringLiteral("Vége"));
    QVERIFY(l.q.enabled("menu"));
    QVERIFY(l.q.enabled("kilep"));
    QVERIFY(message);
    QVERIFY2(message->startsWith(QStringLiteral("A teszt eredményét nem sikerült menteni.\nAz "
                                                "eredmények mappája")),
             qPrintable(*message));
    QVERIFY2(message->contains(QStringLiteral("kompetencia, 2. rész, jegy: 5 (100%, 40/40 pont)")),
             qPrintable(*message));

    // Only once: the grade shown again says nothing more.
    QCOMPARE(runGuarded([&] { l.q.form->jegyClick(); }), std::nullopt);
    QVERIFY(!QFileInfo::exists(missing));
}

QTEST_GUILESS_MAIN(TestResultsTest)
#include "tst_testresults.moc"
