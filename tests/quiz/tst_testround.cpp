// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the three programs: their length and end in the grade, grades 5 and 6's draw without
// repetition, and grade 7's walk through the topic's run of records.
#include "QuizFixture.h"
#include "TableMessages.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace kviz;
using namespace kviz::testing;

class TestRoundTest : public QObject {
    Q_OBJECT

private slots:
    void lastPressEndsTheTest_data();
    void lastPressEndsTheTest();
    void testDrawEntersEveryRecordItMeets();
    void noRecordAskedTwiceAcrossTests();
    void smallTopicRepeatsOnlyWhenUsedUp();
    void usedUpTopicLeavesOtherEntriesInOrder();
    void blockWalk_data();
    void blockWalk();
    void topicWithoutRecordsGivesEmptyBlock();
    void repressingTheTopicRestartsTheBlock();
};

void TestRoundTest::lastPressEndsTheTest_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("length");
    QTest::newRow("grade 5: 20 questions") << "Olvenar" << 20;
    QTest::newRow("grade 6: 10 questions") << "kompetencia" << 10;
    QTest::newRow("grade 7: 20 questions") << "Kestrane" << 20;
}

void TestRoundTest::lastPressEndsTheTest() {
    QFETCH(QString, program);
    QFETCH(int, length);

    const Profile& p = profileNamed(program);
    std::vector<int> topics(30, 1);
    topics.push_back(2);
    QuizFixture q(p, questionsOfTopics(topics));
    q.draws({0});
    q.form->tema1Click();

    for (int n = 1; n <= length; ++n) {
        q.form->tesztClick();
        QCOMPARE(q.form->testNo, n);
        QCOMPARE(q.text("teszt"), QString("Tovább"));
        QVERIFY(!q.enabled("teszt") && !q.enabled("start") && !q.enabled("jegy"));
        QVERIFY(!q.enabled("kilep"));
        QCOMPARE(q.enabledLetters(), QString("abcd"));
        QCOMPARE(q.form->tabla().readInt(QuestionField::Tema), 1);
        // Every other question is answered wrong: 4 points for each of the odd ones.
        if (n % 2)
            q.form->aClick();
        else
            q.form->bClick();
        QVERIFY(q.enabled("teszt") && q.enabled("jegy") && !q.enabled("start"));
    }
    QCOMPARE(q.form->questionNo, length);
    QCOMPARE(q.text("jegy"), QString("50%"));

    q.form->tesztClick();
    QCOMPARE(q.form->testNo, length + 1);
    QCOMPARE(q.form->questionNo, length); // no question after the last one
    QCOMPARE(q.text("jegy"), QString("3"));
    QCOMPARE(q.form->maxPoints, 4 * length); // a full test is not adjusted
    QCOMPARE(q.text("javit"), QString("Vége"));
    QVERIFY(!q.enabled("teszt") && !q.enabled("start"));
    QVERIFY(q.enabled("jegy") && q.enabled("kilep") && q.enabled("menu"));
    QVERIFY(q.enabledLetters().isEmpty());
    QVERIFY(q.form->finished);

    // Once the topic is pressed again, `teszt` ends the test again at once.
    q.draws({0});
    q.form->tema1Click();
    q.form->tesztClick();
    QCOMPARE(q.form->testNo, length + 2);
    QCOMPARE(q.form->questionNo, length);
    QCOMPARE(q.text("javit"), QString("Vége"));
}

void TestRoundTest::testDrawEntersEveryRecordItMeets() {
    // Offsets 1 and 3 are topic 2. The draw meets 1 (entered, not the topic), 1 again (already
    // entered: drawn anew), then 2 (the topic).
    QuizFixture q(olvenarProfile(), questionsOfTopics({1, 2, 1, 2}));
    q.form->tema1Click();
    q.draws({1, 1, 2});
    q.form->tesztClick();

    QCOMPARE(q.random->pending(), std::size_t{0});
    QCOMPARE(q.offset(), 2);
    QCOMPARE(q.form->drawnRecord, 2);
    QCOMPARE(q.form->usedRecords, (std::vector<std::int32_t>{1, 2}));
    QCOMPARE(q.form->usedCount, 2);

    // Offset 2 was asked already and is drawn anew; offset 0 is of the topic.
    q.form->aClick();
    q.draws({2, 0});
    q.form->tesztClick();
    QCOMPARE(q.offset(), 0);
    QCOMPARE(q.form->usedRecords, (std::vector<std::int32_t>{1, 2, 0}));
}

void TestRoundTest::noRecordAskedTwiceAcrossTests() {
    // Grade 6 over 22 questions of topic 1 among others: two tests of 10 with the menu between
    // them, with practice in the middle, ask 20 different records.
    std::vector<int> topics;
    for (int i = 0; i < 30; ++i)
        topics.push_back(i % 4 == 3 ? 2 : 1);
    QuizFixture q(kompetenciaProfile(), questionsOfTopics(topics));

    std::set<std::int32_t> asked;
    for (int round = 0; round < 2; ++round) {
        q.form->tema1Click();
        q.form->startClick(); // practice neither reads nor fills the record of test questions
        const auto usedBefore = q.form->usedRecords;
        q.form->aClick();
        q.form->startClick();
        QCOMPARE(q.form->usedRecords, usedBefore);
        q.form->aClick();
        q.form->tema1Click();
        for (int n = 0; n < 10; ++n) {
            q.form->tesztClick();
            QVERIFY2(asked.insert(q.offset()).second, "a record asked twice");
            q.form->aClick();
        }
        q.form->tesztClick();
        QCOMPARE(q.form->questionNo, 12);
        q.form->menuClick();
    }
    QCOMPARE(asked.size(), std::size_t{20});
    QCOMPARE(q.form->usedCount, static_cast<std::int32_t>(q.form->usedRecords.size()));
    for (std::int32_t offset : q.form->usedRecords)
        QVERIFY(offset >= 0 && offset < 30);
}

void TestRoundTest::smallTopicRepeatsOnlyWhenUsedUp() {
    // A 20-question test of a 2-record topic: each pair of questions asks both records once.
    QuizFixture q(olvenarProfile(), questionsOfTopics({1, 2, 1, 1, 3, 4, 1, 1, 2, 4}));
    const std::set<std::int32_t> topic2{1, 8};
    q.form->tema2Click();
    std::vector<std::int32_t> asked;
    for (int n = 0; n < 20; ++n) {
        q.form->tesztClick();
        asked.push_back(q.offset());
        QCOMPARE(q.form->tabla().readInt(QuestionField::Tema), 2);
        q.form->aClick();
        QVERIFY(q.form->usedRecords.size() <= 10);
    }
    for (std::size_t i = 0; i + 1 < asked.size(); i += 2)
        QCOMPARE((std::set<std::int32_t>{asked[i], asked[i + 1]}), topic2);
    q.form->tesztClick();
    QCOMPARE(q.text("javit"), QString("Vége"));
}

void TestRoundTest::usedUpTopicLeavesOtherEntriesInOrder() {
    QuizFixture q(kompetenciaProfile(), questionsOfTopics({1, 2, 1, 3, 2, 4}));
    q.form->usedRecords = {3, 0, 5, 2, 1};
    q.form->usedCount = 5;
    q.form->tema1Click();
    q.draws({4, 2});
    q.form->tesztClick();
    QCOMPARE(q.offset(), 2);
    QCOMPARE(q.form->usedRecords, (std::vector<std::int32_t>{3, 5, 1, 4, 2}));
    QCOMPARE(q.form->usedCount, 5);

    // Topic 1 still has offset 0 unused: nothing is taken out this time.
    q.form->aClick();
    q.draws({2, 0});
    q.form->tesztClick();
    QCOMPARE(q.offset(), 0);
    QCOMPARE(q.form->usedRecords, (std::vector<std::int32_t>{3, 5, 1, 4, 2, 0}));
}

void TestRoundTest::blockWalk_data() {
    QTest::addColumn<std::vector<int>>("topics");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("start"); // the random value of the topic choice
    QTest::addColumn<int>("blockFirst");
    QTest::addColumn<int>("blockLast");
    QTest::addColumn<std::vector<std::int32_t>>("offsets");
    // Topic 0 below stands for a record whose topic cannot be read: the walk passes over it, and
    // the topic choice says so once it is made.
    QTest::addColumn<bool>("passesOver");

    std::vector<int> eleven;
    eleven.insert(eleven.end(), 5, 1);
    eleven.insert(eleven.end(), 5, 2);
    eleven.insert(eleven.end(), 5, 3);
    eleven.insert(eleven.end(), 3, 4);
    QTest::newRow("records 11 to 15, start 12")
        << eleven << "tema3" << 2 << 11 << 15 << std::vector<std::int32_t>{13, 14, 10, 11, 12, 13}
        << false;
    QTest::newRow("a block of one record") << std::vector<int>{1, 1, 5, 6} << "tema5" << 0 << 3 << 3
                                           << std::vector<std::int32_t>{2, 2, 2} << false;
    std::vector<int> thirty(30, 1);
    thirty.push_back(2);
    QTest::newRow("topic 1: its first 30 records")
        << thirty << "tema1" << 29 << 1 << 30 << std::vector<std::int32_t>{0, 1} << false;
    QTest::newRow("last block of the table") << std::vector<int>{1, 2, 8, 8} << "BitBtn1" << 0 << 3
                                             << 4 << std::vector<std::int32_t>{3, 2, 3} << false;
    QTest::newRow("topic 1 after an unreadable first record")
        << std::vector<int>{0, 1, 1, 2} << "tema1" << 0 << 2 << 3
        << std::vector<std::int32_t>{2, 1, 2} << true;
    QTest::newRow("topic 2 past an unreadable record")
        << std::vector<int>{1, 0, 2, 2, 3} << "tema2" << 1 << 3 << 4
        << std::vector<std::int32_t>{2, 3, 2} << true;
    QTest::newRow("an unreadable record ends a run")
        << std::vector<int>{1, 1, 0, 1, 2} << "tema1" << 0 << 1 << 2
        << std::vector<std::int32_t>{1, 0, 1} << true;
}

void TestRoundTest::blockWalk() {
    QFETCH(std::vector<int>, topics);
    QFETCH(QString, button);
    QFETCH(int, start);
    QFETCH(int, blockFirst);
    QFETCH(int, blockLast);
    QFETCH(std::vector<std::int32_t>, offsets);
    QFETCH(bool, passesOver);

    std::vector<QuestionRecord> records = questionsOfTopics(topics);
    for (QuestionRecord& r : records)
        if (r.tema == 0)
            r.tema = 1e12;
    QuizFixture q(kestraneProfile(), records);
    q.draws({start});
    bool reported = false;
    try {
        q.form->runStep([&] { (q.form.get()->*q.form->clickHandler(button))(); });
    } catch (const Error& e) {
        QVERIFY2(e.is(msg::NumberOutOfRange), qPrintable(e.message()));
        reported = true;
    }
    QCOMPARE(reported, passesOver);
    QVERIFY(q.enabled("teszt") && q.enabled("start"));
    QCOMPARE(q.form->blockFirst, blockFirst);
    QCOMPARE(q.form->blockLast, blockLast);
    QCOMPARE(q.form->blockPos, blockFirst - 1 + start);

    for (std::int32_t expected : offsets) {
        q.form->tesztClick();
        QCOMPARE(q.offset(), expected);
        QCOMPARE(q.form->blockPos, expected);
        QCOMPARE(q.focus(), QString("a"));
        QVERIFY(q.visible("DBMemo1"));
        q.form->aClick();
        QCOMPARE(q.focus(), QString("teszt"));
    }
    QCOMPARE(q.random->pending(), std::size_t{0}); // test questions of grade 7 draw nothing
    QVERIFY(q.form->usedRecords.empty());
}

void TestRoundTest::topicWithoutRecordsGivesEmptyBlock() {
    QuizFixture q(kestraneProfile(), questionsOfTopics({1, 1, 2, 4}));
    q.draws({3});
    q.form->tema3Click();
    QCOMPARE(q.form->blockFirst, 5);
    QCOMPARE(q.form->blockLast, 4);
    QCOMPARE(q.form->blockPos, 4);
    QCOMPARE(q.random->pending(), std::size_t{1}); // a bound of 0 takes no value
    QVERIFY(q.enabled("teszt") && q.enabled("start"));
}

void TestRoundTest::repressingTheTopicRestartsTheBlock() {
    QuizFixture q(kestraneProfile(), questionsOfTopics({1, 2, 2, 2, 2, 3}));
    q.draws({0});
    q.form->tema2Click();
    q.form->tesztClick();
    QCOMPARE(q.offset(), 2);
    q.form->aClick();
    q.draws({2});
    q.form->tema2Click(); // still enabled during the test
    QVERIFY(q.enabled("start") && q.enabled("teszt"));
    q.form->tesztClick();
    QCOMPARE(q.offset(), 4);
    QCOMPARE(q.form->testNo, 2);
}

QTEST_GUILESS_MAIN(TestRoundTest)
#include "tst_testround.moc"
