// SPDX-License-Identifier: GPL-3.0-or-later
// The result of each test, stored when its grade is first shown: every way a test ends in each
// program with every question asked, the grade shown again, practice, and a result that cannot be
// stored.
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

const QByteArray kStamp = "2026-12-15 09:41:07;+01:00;GEP07;diak;Kiss Anna;6.b;";

// `teszt` pressed; when the name dialog shows, the pupil confirms it (typing the name and class
// the first time).
void pressTeszt(TForm1& form) {
    form.tesztClick();
    if (!form.controls().pupilDialogShown())
        return;
    if (form.controls()[QStringLiteral("tanulonev")].text.isEmpty()) {
        form.pupilEdited(QStringLiteral("tanulonev"), QStringLiteral("Kiss Anna"));
        form.pupilEdited(QStringLiteral("osztaly"), QStringLiteral("6.b"));
    }
    form.tanuloOKClick();
}

// A form whose results go into a scratch folder, a file per test. The tested topic has more records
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
            pressTeszt(*q.form);
            if (i == 0)
                for (int t = 0; t < ticks; ++t)
                    q.form->Timer1Timer();
            if (i < right)
                q.form->aClick();
            else
                q.form->bClick();
        }
    }
    // The tests' files, each without its header rows: the test's line, then its questions'; in
    // the order of their text (the files of one second have no order of their own).
    QList<QByteArray> stored() const {
        QList<QByteArray> tests;
        const QDir folder(dir.path());
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile f(folder.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                return {"(unreadable)"};
            QList<QByteArray> lines = f.readAll().split('\n');
            lines.removeAt(3); // the questions' header
            lines.removeAt(2); // the empty line between the parts
            lines.removeFirst();
            lines.removeLast(); // after the last line end
            for (QByteArray& l : lines)
                l.chop(1);
            tests << lines.join('\n');
        }
        std::sort(tests.begin(), tests.end());
        return tests;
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
    void typedAnswersRecorded();
    void oneRecordPerTest();
    void resultThatCannotBeStored();
};

namespace {

// The questions' lines of a test over the fixture's four-letter questions (right answer A): the
// first `right` of `answered` answered A, the others B, then `pending` not answered; the first
// question is record `first` of the table.
QByteArray questions(int first, int answered, int right, int pending = 0) {
    QList<QByteArray> lines;
    for (int i = 0; i < answered + pending; ++i) {
        const int record = first + i;
        const bool isRight = i < right;
        const QByteArray answer = i >= answered ? "" : isRight ? "A" : "B";
        lines << QByteArray::number(i + 1) + ';' + QByteArray::number(record) + ";Kérdés " +
                     QByteArray::number(record - 1) + ";A;" + answer + ';' +
                     (isRight ? "igen;4" : "nem;0") + ";4";
    }
    return lines.join('\n');
}

} // namespace

void TestResultsTest::eachWayATestEnds_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("questions");

    QTest::newRow("grade 5, last question")
        << "Olvenar"
        << "last" << QByteArray("Olvenar;3;Számológép;20;60;80;75;4;;utolsó kérdés")
        << questions(1, 20, 15);
    QTest::newRow("grade 5, early grade")
        << "Olvenar"
        << "early" << QByteArray("Olvenar;3;Számológép;3;8;12;66;3;;korán befejezte")
        << questions(1, 3, 2);
    QTest::newRow("grade 6, last question")
        << "kompetencia"
        << "last" << QByteArray("kompetencia;2;2. rész;10;36;40;90;5;;utolsó kérdés")
        << questions(1, 10, 9);
    QTest::newRow("grade 6, early grade")
        << "kompetencia"
        << "early" << QByteArray("kompetencia;2;2. rész;3;12;12;100;5;;korán befejezte")
        << questions(1, 3, 3);
    // Grade 7 walks topic 2's run of records (from record 3); its first question is record 4.
    QTest::newRow("grade 7, last question")
        << "Kestrane"
        << "last" << QByteArray("Kestrane;2;Hardver;20;60;80;75;4;0:01:15;utolsó kérdés")
        << questions(4, 20, 15);
    // Graded as if the 15 questions not shown had been worth 4 points each.
    QTest::newRow("grade 7, early grade")
        << "Kestrane"
        << "early" << QByteArray("Kestrane;2;Hardver;5;12;80;15;1;0:01:15;korán befejezte")
        << questions(4, 5, 3);
    QTest::newRow("grade 7, time limit with a question pending")
        << "Kestrane"
        << "limit" << QByteArray("Kestrane;2;Hardver;3;8;80;10;1;0:09:00;időkorlát")
        << questions(4, 2, 2, 1);
}

void TestResultsTest::eachWayATestEnds() {
    QFETCH(QString, program);
    QFETCH(QString, how);
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, questions);

    ResultsLesson l(program);
    const int length = l.q.form->profile().testLength;
    if (how == QLatin1String("last")) {
        l.takeTest(length, length * 3 / 4 + (length == 10 ? 2 : 0), 75);
        QCOMPARE(l.stored(), QList<QByteArray>());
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
        QCOMPARE(l.stored(), QList<QByteArray>());
        l.q.form->Timer1Timer();
    }
    QCOMPARE(l.stored(), QList<QByteArray>({kStamp + record + '\n' + questions}));
    // What the record says is what the pupil sees.
    QCOMPARE(l.q.text("jegy"), QString::fromUtf8(record.split(';')[7]));
}

void TestResultsTest::typedAnswersRecorded() {
    // What the pupil typed is recorded as typed: the right answer, and a wrong one of the same
    // length.
    QTemporaryDir dir;
    std::vector<QuestionRecord> records{typedQuestion(QStringLiteral("Alma"), 3),
                                        typedQuestion(QStringLiteral("körte"), 3)};
    QuizFixture q(
        profileNamed(QStringLiteral("Olvenar")), records,
        std::make_unique<FolderResults>([&dir]() -> std::optional<QString> { return dir.path(); },
                                        std::make_unique<FixedWorkstation>()));
    q.form->tema3Click();
    q.draws({0});
    pressTeszt(*q.form);
    q.form->pupilEdited(QStringLiteral("edit"), QStringLiteral("Alma"));
    q.draws({1});
    q.form->tesztClick();
    q.form->pupilEdited(QStringLiteral("edit"), QStringLiteral("körző"));
    q.form->jegyClick();

    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile f(dir.filePath(files[0]));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().endsWith("1;1;Kérdés 0;Alma;Alma;igen;5;5\r\n"
                                 "2;2;Kérdés 1;körte;körző;nem;0;5\r\n"));
}

void TestResultsTest::oneRecordPerTest() {
    ResultsLesson l(QStringLiteral("Kestrane"));
    l.takeTest(3, 3);
    l.q.form->jegyClick();
    const QList<QByteArray> first = l.stored();
    QCOMPARE(first.size(), 1);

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
    QList<QByteArray> both = first;
    both << kStamp + "Kestrane;2;Hardver;1;0;80;0;1;0:00:00;korán befejezte\n"
                     "1;4;Kérdés 3;A;B;nem;0;4";
    std::sort(both.begin(), both.end());
    QCOMPARE(l.stored(), both);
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
