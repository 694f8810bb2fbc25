// SPDX-License-Identifier: GPL-3.0-or-later
// The grade on `jegy` with its early-stop adjustment, the return to the menu, and the clock with
// grade 7's time limit.
#include "QuizFixture.h"
#include "TimeOfDay.h"

#include <QTest>

using namespace kviz;
using namespace kviz::testing;

// Calls the form's handlers directly, with no window, and reads the result from the controls and
// the form's public counters. Several tests write those counters themselves to reach a state that
// would otherwise take many clicks or ticks. Random values are queued before the handler that
// draws them, and time moves only when a test calls Timer1Timer or sets the clock.
class GradeMenuClockTest : public QObject {
    Q_OBJECT

private slots:
    void grade_data();
    void grade();
    void gradeWithoutQuestionsStopsEarly();
    void gradeOfATestStoppedEarly();
    void gradeWhilePracticeQuestionPending();
    void menuClearsCountersAndKeepsTheRest_data();
    void menuClearsCountersAndKeepsTheRest();
    void practiceAfterSummaryAndMenu();
    void elapsedClock();
    void timeLimitShowsTheGrade();
    void timeOfDay();
    void timeFormatWithoutZone_data();
    void timeFormatWithoutZone();
};

// The first rows fix the grade limits with testNo 0, where maxPoints stays as it is: 90 percent
// gives 5, 75 gives 4, 50 gives 3 and 30 gives 2. The later rows fix when questions not asked are
// added to maxPoints, at 4 points each.
void GradeMenuClockTest::grade_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("maxPoints");
    QTest::addColumn<int>("testNo");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("adjustedMax");

    QTest::newRow("90: 5") << "Olvenar" << 18 << 20 << 0 << false << "5" << 20;
    QTest::newRow("85: 4") << "Olvenar" << 17 << 20 << 0 << false << "4" << 20;
    QTest::newRow("89: 4") << "Olvenar" << 89 << 100 << 0 << false << "4" << 100;
    QTest::newRow("75: 4") << "kompetencia" << 75 << 100 << 0 << false << "4" << 100;
    QTest::newRow("74: 3") << "kompetencia" << 74 << 100 << 0 << false << "3" << 100;
    // 149 of 200 is 74.5 percent. Rounding would make it 75 and a 4, while cutting the fraction
    // off leaves 74 and a 3.
    QTest::newRow("74.5 truncated: 3") << "Kestrane" << 149 << 200 << 0 << false << "3" << 200;
    QTest::newRow("50: 3") << "Kestrane" << 50 << 100 << 0 << false << "3" << 100;
    QTest::newRow("49: 2") << "Olvenar" << 49 << 100 << 0 << false << "2" << 100;
    QTest::newRow("30: 2") << "Olvenar" << 30 << 100 << 0 << false << "2" << 100;
    QTest::newRow("29: 1") << "Olvenar" << 29 << 100 << 0 << false << "1" << 100;
    QTest::newRow("above 100: 5") << "Olvenar" << 30 << 20 << 0 << false << "5" << 20;
    // Points can be below zero here: -5 of 20 is -25 percent, which still has to end in the lowest
    // grade.
    QTest::newRow("negative points: 1") << "Olvenar" << -5 << 20 << 0 << false << "1" << 20;

    // 15 of 20 questions were not asked, so 60 is added to 22. 12 of 82 is 14 percent, a 1, where
    // 12 of 22 would have been a 3.
    QTest::newRow("grade 7 stopped after 5 answers")
        << "Kestrane" << 12 << 22 << 5 << false << "1" << 82;
    // One question is missing, so 76 becomes 80, and 72 of 80 is exactly the 90 percent that a 5
    // needs.
    QTest::newRow("grade 7 after 19") << "Kestrane" << 72 << 76 << 19 << false << "5" << 80;
    QTest::newRow("grade 7 at the 20th: no adjustment")
        << "Kestrane" << 72 << 76 << 20 << false << "5" << 76;
    QTest::newRow("end of a full test: no adjustment")
        << "Kestrane" << 40 << 80 << 21 << false << "3" << 80;
    // This row and the next differ only in `finished`. With it set, 20 of 20 stands. With it
    // clear, the 5 questions missing from 10 add 20, and 20 of 40 is 50 percent, a 3.
    QTest::newRow("grade 5 after an answer: graded as it stands")
        << "Olvenar" << 20 << 20 << 5 << true << "5" << 20;
    QTest::newRow("grade 5 question pending mid-test")
        << "Olvenar" << 20 << 20 << 5 << false << "3" << 40;
    // testNo is already past 10 here. The adjustment must not run backwards and take points off
    // the maximum: 20 of 48 stays 41 percent, a 2.
    QTest::newRow("grade 5 after 12: not below the limit")
        << "Olvenar" << 20 << 48 << 12 << false << "2" << 48;
    QTest::newRow("grade 6 after 9") << "kompetencia" << 36 << 36 << 9 << false << "5" << 40;
    QTest::newRow("grade 6 at the limit") << "kompetencia" << 20 << 40 << 10 << false << "3" << 40;
}

void GradeMenuClockTest::grade() {
    QFETCH(QString, program);
    QFETCH(int, points);
    QFETCH(int, maxPoints);
    QFETCH(int, testNo);
    QFETCH(bool, finished);
    QFETCH(QString, grade);
    QFETCH(int, adjustedMax);

    QuizFixture q(profileNamed(program), {typedQuestion("szó", 1)});
    q.form->tema1Click();
    q.form->startClick();
    // "sz" is only the start of "szó", so the question is still pending and the box holds text
    // that the grade has to clear.
    q.form->pupilEdited("edit", "sz");
    // Written after the clicks, because putting up a question changes these counters itself.
    q.form->points = points;
    q.form->maxPoints = maxPoints;
    q.form->testNo = testNo;
    q.form->finished = finished;

    q.form->jegyClick();
    QCOMPARE(q.text("jegy"), grade);
    QCOMPARE(q.form->maxPoints, adjustedMax);
    QCOMPARE(q.text("javit"), QString("Vége"));
    // Pressing `jegy` ends the quiz even where the row began with `finished` false.
    QVERIFY(q.form->finished);
    QVERIFY(q.enabled("menu") && q.enabled("jegy") && q.enabled("kilep"));
    QVERIFY(!q.enabled("start") && !q.enabled("teszt"));
    QVERIFY(!q.visible("edit"));
    QCOMPARE(q.text("edit"), QString());
    QCOMPARE(q.text("DBMemo1"), QString());
    QCOMPARE(q.form->points, points); // clearing the box judged nothing

    // A second press recomputes the same grade without adjusting again.
    q.form->jegyClick();
    QCOMPARE(q.text("jegy"), grade);
    QCOMPARE(q.form->maxPoints, adjustedMax);
}

// With maxPoints at 0 there is no percentage to work out, so the press must leave the form as it
// was, with `menu` still disabled and `finished` still false.
void GradeMenuClockTest::gradeWithoutQuestionsStopsEarly() {
    for (const Profile* p : allProfiles()) {
        QuizFixture q(*p, questionsOfTopics({1}));
        // Three questions is below the limits in the grade rows, so an adjustment made before the
        // check for zero would show up as a maxPoints other than 0.
        q.form->testNo = 3;
        q.form->jegyClick();
        QCOMPARE(q.text("jegy"), QString("teljesítmény"));
        QVERIFY(q.enabled("jegy") && q.enabled("kilep"));
        QVERIFY(!q.enabled("menu"));
        QCOMPARE(q.text("javit"), QString("?"));
        QCOMPARE(q.form->maxPoints, 0);
        QVERIFY(!q.form->finished);
    }
}

void GradeMenuClockTest::gradeOfATestStoppedEarly() {
    // Five answers of 4 points, three right: grade 7 counts the 15 questions not asked,
    // grades 5 and 6 grade what was asked.
    for (const Profile* p : allProfiles()) {
        QuizFixture q(*p, questionsOfTopics(std::vector<int>(25, 1)));
        q.draws({0});
        q.form->tema1Click();
        for (QChar letter : QString("aabab")) {
            q.form->tesztClick();
            (q.form.get()->*q.form->clickHandler(QString(letter)))();
        }
        q.form->jegyClick();
        // The right letter is A, and "aabab" has three of them at 4 points each. 12 of 80 is 15
        // percent, a 1, and 12 of 20 is 60 percent, a 3.
        QCOMPARE(q.form->points, 12);
        QCOMPARE(q.form->maxPoints, p->grade == 7 ? 80 : 20);
        QCOMPARE(q.text("jegy"), p->grade == 7 ? QString("1") : QString("3"));
    }
}

void GradeMenuClockTest::gradeWhilePracticeQuestionPending() {
    QuizFixture q(olvenarProfile(), questionsOfTopics({1, 1}));
    q.form->tema1Click();
    q.form->startClick();
    q.form->aClick();
    // Putting up a question adds its 4 points to the maximum before it is answered, so the grade
    // below is worked out from 4 of 8.
    q.form->startClick();
    QVERIFY(q.enabled("jegy"));
    q.form->jegyClick();
    QCOMPARE(q.text("jegy"), QString("3")); // 4 of 8
    // The grade does not take the pending question away. Answering it afterwards brings 8 of 8,
    // and `jegy` goes back to showing a percentage.
    QCOMPARE(q.enabledLetters(), QString("abcd"));
    q.form->aClick();
    QCOMPARE(q.text("jegy"), QString("100%"));
}

void GradeMenuClockTest::menuClearsCountersAndKeepsTheRest_data() {
    QTest::addColumn<QString>("program");
    for (const Profile* p : allProfiles())
        QTest::newRow(p->program.toUtf8()) << p->program;
}

void GradeMenuClockTest::menuClearsCountersAndKeepsTheRest() {
    QFETCH(QString, program);
    const Profile& p = profileNamed(program);
    // Topic 2 has a typed question at offset 1 and a letter question at offset 2. The typed one is
    // put up and answered wrongly, so that the menu has counters, texts and a shown answer to deal
    // with.
    QuizFixture q(p, {letterQuestion(4, 1, 1), typedQuestion("fa", 2), letterQuestion(4, 1, 2)});
    q.draws({1});
    q.form->tema2Click();
    q.draws({1});
    q.form->startClick();
    q.form->pupilEdited("edit", "f");
    q.form->pupilEdited("edit", "fá"); // wrong: the right answer is shown
    // Set by hand to values that can be recognised later: the menu must keep the used records, and
    // must clear the seconds only in a program with an elapsed clock.
    q.form->usedRecords = {2};
    q.form->usedCount = 1;
    q.form->elapsedSeconds = 7;
    // Taken before the press, since the topic run has to come through the menu unchanged.
    const std::int32_t block[] = {q.form->blockFirst, q.form->blockLast, q.form->blockPos};
    const QString cim = p.hasTitleLabel ? q.text("cim") : QString();

    q.form->menuClick();

    QCOMPARE(q.form->questionNo, 0);
    QCOMPARE(q.form->points, 0);
    QCOMPARE(q.form->maxPoints, 0);
    QCOMPARE(q.form->testNo, 0);
    QVERIFY(!q.form->summaryMode);
    QCOMPARE(q.form->elapsedSeconds, p.elapsedClock ? 0 : 7);
    for (const TopicButton& b : p.topics)
        QVERIFY(q.form->controls()[b.control].enabled);
    QVERIFY(!q.enabled("jegy") && !q.enabled("start") && !q.enabled("teszt"));
    QCOMPARE(q.text("start"), QString("Gyakorlás"));
    QCOMPARE(q.text("teszt"), QString("Teszt"));
    QCOMPARE(q.text("jegy"), QString("teljesítmény"));
    QCOMPARE(q.text("javit"), QString("?"));
    QVERIFY(!q.visible("edit"));
    QCOMPARE(q.text("edit"), QString());
    QCOMPARE(q.text("DBMemo1"), QString());
    // The two counters go back to a single space, not to an empty text.
    QCOMPARE(q.text("pont"), QString(" "));
    QCOMPARE(q.text("sor"), QString(" "));
    QCOMPARE(q.visible("DBMemo1"), !p.memoHiddenOutsideQuestions);
    if (p.extraFocusMoves)
        QCOMPARE(q.focus(), QString("tema1"));

    // Left as they were.
    QCOMPARE(q.form->topic, 2);
    // The wrong answer sets `finished` only in programs with scoreMarksAnswered, and the menu
    // leaves the flag as it finds it.
    QVERIFY(q.form->finished == p.scoreMarksAnswered);
    QCOMPARE(q.form->usedRecords, std::vector<std::int32_t>{2});
    QCOMPARE(q.form->blockFirst, block[0]);
    QCOMPARE(q.form->blockLast, block[1]);
    QCOMPARE(q.form->blockPos, block[2]);
    // Only the caption of `javit` returns to "?". The button kind from the wrong answer stays.
    QCOMPARE(buttonKindName(q["javit"].kind), QString("bkNo"));
    QVERIFY(q.enabled("javit") && q.enabled("menu") && q.enabled("kilep"));
    QVERIFY(q.visible("helyes") && q.visible("helyesen"));
    QCOMPARE(q.text("helyesen"), QString("fa"));
    if (p.hasTitleLabel)
        QCOMPARE(q.text("cim"), cim);

    // The next question is number 1 and the points start from 0.
    q.draws({0});
    q.form->tema1Click();
    q.draws({0});
    q.form->startClick();
    QCOMPARE(q.text("sor"), QString("1"));
    q.form->aClick();
    QCOMPARE(q.text("pont"), QString("4"));
    QCOMPARE(q.text("jegy"), QString("100%"));
}

void GradeMenuClockTest::practiceAfterSummaryAndMenu() {
    // The topics 2, 1 and 3 stand at offsets 0, 1 and 2, so the offset reached tells which draw
    // was accepted.
    QuizFixture q(olvenarProfile(), questionsOfTopics({2, 1, 3}));
    q.form->tema5Click();
    q.draws({0, 1});
    q.form->startClick();
    QCOMPARE(q.form->topic, 2);
    q.form->menuClick();
    q.form->tema1Click();
    // Offset 2 has topic 3 and offset 0 has topic 2, so both are passed over, and offset 1 with
    // topic 1 is taken. An empty queue afterwards proves that each value went to a record.
    q.draws({2, 0, 1}); // no topic is drawn with the records any more
    q.form->startClick();
    QCOMPARE(q.random->pending(), std::size_t{0});
    QCOMPARE(q.offset(), 1);
    QCOMPARE(q.form->topic, 1);
    QCOMPARE(q.text("cim"), QString("Alapismeretek"));
}

void GradeMenuClockTest::elapsedClock() {
    QuizFixture q(kestraneProfile(), questionsOfTopics({1, 1}));
    q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("0 : 0")); // nothing under way: the clock stands
    q.draws({0});
    q.form->tema1Click();
    q.form->startClick();
    // 59 ticks stop just short of the carry, and the next one must turn 0 : 59 into 1 : 0.
    for (int i = 0; i < 59; ++i)
        q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("0 : 59"));
    q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("1 : 0"));
    q.form->aClick();
    q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("1 : 1"));

    // Practice alone has no time limit.
    q.form->elapsedMinutes = 30;
    q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("30 : 2"));
    QCOMPARE(q.text("jegy"), QString("100%"));
    QCOMPARE(q.text("javit"), QString("OK"));

    // The grade view keeps the clock running until the menu.
    q.form->jegyClick();
    q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("30 : 3"));

    q.form->menuClick();
    // The menu has set the time back to zero and nothing is under way, so this tick must not
    // count.
    q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("0 : 0"));
}

void GradeMenuClockTest::timeLimitShowsTheGrade() {
    QuizFixture q(kestraneProfile(), questionsOfTopics(std::vector<int>(5, 1)));
    q.draws({0});
    q.form->tema1Click();
    q.form->tesztClick();
    q.form->aClick();
    q.form->tesztClick(); // the second question is pending when time runs out
    // Two ticks before the limit: the first must leave the question pending, and the second, at 9
    // : 0, must bring up the grade.
    q.form->elapsedMinutes = 8;
    q.form->elapsedSeconds = 58;
    q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("8 : 59"));
    QCOMPARE(q.text("javit"), QString("?"));

    q.form->Timer1Timer();
    QCOMPARE(q.text("ido"), QString("9 : 0"));
    // Two questions were put up, which makes 8 points, and the 18 not asked add 72. 4 of 80 is 5
    // percent, a 1.
    QCOMPARE(q.form->maxPoints, 8 - 8 + 80);
    QCOMPARE(q.text("jegy"), QString("1")); // 4 of 80
    QCOMPARE(q.text("javit"), QString("Vége"));
    QVERIFY(!q.enabled("teszt") && q.enabled("menu"));

    // Every further tick shows the same grade again.
    q.form->Timer1Timer();
    // The timer reaches the grade again at each tick past the limit, so the missing questions must
    // be added only once.
    QCOMPARE(q.form->maxPoints, 80);
    QCOMPARE(q.text("jegy"), QString("1"));
    QCOMPARE(q.text("ido"), QString("9 : 1"));
}

void GradeMenuClockTest::timeOfDay() {
    // Runs in the C locale where the system has one (see CMakeLists.txt). Windows has none: there
    // the clock shows the system's own format, whose rules are checked below.
    const bool cLocale = QLocale::system().name() == QLatin1String("C");
    // Outside the C locale the expected text comes from timeOfDayText itself. The check then
    // covers only that the form shows the time of its own clock through that function.
    const auto shown = [cLocale](QTime t, const char* inC) {
        return cLocale ? QString::fromLatin1(inC) : timeOfDayText(t);
    };
    for (const Profile* p : {&olvenarProfile(), &kompetenciaProfile()}) {
        QuizFixture q(*p, questionsOfTopics({1}));
        q.clock->set(QTime(8, 5, 9));
        q.form->Timer1Timer();
        QCOMPARE(q.text("ido"), shown(QTime(8, 5, 9), "08:05:09"));
        q.clock->set(QTime(23, 59, 0));
        q.form->Timer1Timer();
        QCOMPARE(q.text("ido"), shown(QTime(23, 59, 0), "23:59:00"));
        // These two programs show the time of day, so their ticks must not count elapsed seconds.
        QCOMPARE(q.form->elapsedSeconds, 0);
    }
    // Another locale's own format, its zone left out: no fixed pattern.
    const QString us =
        timeOfDayText(QTime(8, 5, 9), QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the two ends are checked, because the space before AM can be a plain or a narrow
    // no-break one, depending on the locale data.
    QVERIFY2(us.startsWith("8:05:09") && us.endsWith("AM"), qPrintable(us));
}

void GradeMenuClockTest::timeFormatWithoutZone_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("C") << "HH:mm:ss t"
                       << "HH:mm:ss";
    QTest::newRow("en_US") << "h:mm:ss AP t"
                           << "h:mm:ss AP";
    // The brackets belong to the zone and have to go with it, along with the space before them.
    QTest::newRow("fa_IR: zone in brackets") << "H:mm:ss (t)"
                                             << "H:mm:ss";
    QTest::newRow("ko_KR") << "AP h시 m분 s초 t"
                           << "AP h시 m분 s초";
    // With the zone in front, it is the space after it that has to go.
    QTest::newRow("long zone first") << "tttt HH:mm:ss"
                                     << "HH:mm:ss";
    // Quoted text in a Qt time format is literal, so the t inside 'at' is not a zone and must
    // survive.
    QTest::newRow("quoted t stays") << "HH 'at' mm:ss t"
                                    << "HH 'at' mm:ss";
    QTest::newRow("no zone") << "HH:mm:ss"
                             << "HH:mm:ss";
}

void GradeMenuClockTest::timeFormatWithoutZone() {
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(withoutTimeZone(format), expected);
}

QTEST_GUILESS_MAIN(GradeMenuClockTest)
#include "tst_grademenuclock.moc"
