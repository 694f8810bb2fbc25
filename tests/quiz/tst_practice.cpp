// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a topic, drawing practice questions, letter and typed answers and the running
// percentage, for all three programs, over small in-memory tables.
#include "PictureCheck.h"
#include "PxFixture.h"
#include "QuizFixture.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace kviz;
using namespace kviz::testing;

// Drives the quiz form through its handlers and compares the controls and counters it leaves
// behind, without a window or a real table. Each case builds its own form over a few in-memory
// records, so nothing carries over between cases. Random values are queued before the handler that
// consumes them, which fixes the record each draw lands on. The usual order is topic choice, then
// a question from `start` or `teszt`, then a letter or a typed change that is judged. Row-driven
// tests take the program by name, while several others loop over all profiles, because the three
// programs differ in focus moves, titles and locking.
class PracticeTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each private slot as a test, except that a slot ending in `_data` fills the rows
    // for the slot of the same name without the suffix. Renaming one of a pair means renaming the
    // other, or the test loses its rows.
    void topicChoice_data();
    void topicChoice();
    void summaryChoiceLeavesTopicAndTitle();
    void practiceDrawsUntilTheTopicComesUp();
    void summaryDrawShowsTheDrawnTopicsTitle();
    void offeredOptions_data();
    void offeredOptions();
    void letterFeedback_data();
    void letterFeedback();
    void letterAfterMenuIsJudgedWithoutPercentage();
    void percentageWrapsAs32Bit();
    void drawWithoutQuestions_data();
    void drawWithoutQuestions();
    void typedAnswer_data();
    void typedAnswer();
    void typedAnswerInTestShowsNoCorrection();
    void programClearingNeverJudges();
    void viewsShowNothingTheyCannotRead();
};

void PracticeTest::topicChoice_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");

    QTest::newRow("grade 5, topic 2 has its own title") << "Olvenar"
                                                        << "tema2" << 2 << "Comenius Logo";
    QTest::newRow("grade 6, topic 3") << "kompetencia"
                                      << "tema3" << 3 << "3. rész";
    // The empty titles of the grade 7 rows are placeholders: the column is compared only for a
    // profile with a title label.
    QTest::newRow("grade 7, topic 5") << "Kestrane"
                                      << "tema5" << 5 << "";
    QTest::newRow("grade 7, BitBtn1 is topic 8") << "Kestrane"
                                                 << "BitBtn1" << 8 << "";
}

// The row names the button as text and `clickHandler` turns that into the form's member function,
// so one body covers every button of every program.
void PracticeTest::topicChoice() {
    QFETCH(QString, program);
    QFETCH(QString, button);
    QFETCH(int, topic);
    QFETCH(QString, title);

    const Profile& p = profileNamed(program);
    QuizFixture q(p, questionsOfTopics({1, 2, 3, 4, 5, 6, 7, 8}));
    // Queued before the press because a program that walks topic blocks may draw its starting
    // point during the topic choice itself.
    q.draws({0});
    (q.form.get()->*q.form->clickHandler(button))();

    QCOMPARE(q.form->topic, topic);
    if (p.hasTitleLabel)
        QCOMPARE(q.text("cim"), title);
    QVERIFY(q.enabled("start") && q.enabled("teszt") && q.enabled("javit"));
    // The chosen button is the one that stays enabled. With `tema2` pressed in grade 5, `tema2` is
    // open and the other topic buttons are locked.
    for (const TopicButton& b : p.topics)
        QCOMPARE(q.form->controls()[b.control].enabled, b.control == button);
    QCOMPARE(q.form->summaryMode, false);

    // Grade 7 opens the table at the topic choice and moves the focus on to the test.
    QCOMPARE(q.form->tabla().active(), p.walksTopicBlocks);
    if (p.extraFocusMoves)
        QCOMPARE(q.focus(), QString("teszt"));
}

// Topic 3 is chosen first so that there is a topic and a title to preserve. The summary choice
// then sets its mode flag and leaves both as they were, since the topic is settled later, by each
// draw.
void PracticeTest::summaryChoiceLeavesTopicAndTitle() {
    QuizFixture q(olvenarProfile(), questionsOfTopics({1, 2}));
    q.form->tema3Click();
    q.form->tema5Click(); // pressed programmatically although locked: the steps run regardless

    QVERIFY(q.form->summaryMode);
    QCOMPARE(q.form->topic, 3);
    QCOMPARE(q.text("cim"), QString("Számológép"));
    QVERIFY(!q.enabled("teszt"));
    QVERIFY(q.enabled("start") && q.enabled("javit"));
    // Unlike an ordinary topic choice, which leaves its own button open, the summary locks all
    // four topic buttons, including `tema3` chosen just before.
    for (const char* b : {"tema1", "tema2", "tema3", "tema4"})
        QVERIFY2(!q.enabled(b), b);
    // Choosing does not open the table here; that is left to the first draw.
    QVERIFY(!q.form->tabla().active());
}

void PracticeTest::practiceDrawsUntilTheTopicComesUp() {
    QuizFixture q(kompetenciaProfile(), questionsOfTopics({1, 2, 1, 2, 1}));
    q.form->tema2Click();
    // Values are record offsets from 0. Offsets 0 and 2 hold topic 1 and are passed over; offset 3
    // holds topic 2 and ends the draw, so three values are used.
    q.draws({0, 2, 3});
    q.form->startClick();

    QCOMPARE(q.random->pending(), std::size_t{0}); // one value per record drawn, no more
    QCOMPARE(q.offset(), 3);
    QCOMPARE(q.text("DBMemo1"), QString("Kérdés 3"));
    QCOMPARE(q.form->questionNo, 1);
    QCOMPARE(q.text("sor"), QString("1"));
    // The question's worth is added when it is shown, not when it is answered: four options make 4
    // points.
    QCOMPARE(q.form->maxPoints, 4);
    QCOMPARE(q.text("start"), QString("Tovább"));
    QVERIFY(!q.enabled("start") && !q.enabled("teszt"));
    QVERIFY(q.enabled("menu"));
    QCOMPARE(q.text("javit"), QString("?"));
    QVERIFY(q.form->usedRecords.empty()); // practice keeps no record of what it asked

    // The next question counts on; practice keeps `jegy` as the answer left it.
    q.form->aClick();
    QVERIFY(q.enabled("jegy"));
    // Offset 1 holds topic 2, so the first value is accepted. The possible points go from 4 to 8.
    q.draws({1});
    q.form->startClick();
    QCOMPARE(q.form->questionNo, 2);
    QCOMPARE(q.form->maxPoints, 8);
    QVERIFY(q.enabled("jegy"));
    // Still the figure from the first answer, 4 of 4. Showing a question raises the possible
    // points to 8 but does not recompute the percentage; the next answer does.
    QCOMPARE(q.text("jegy"), QString("100%"));
}

void PracticeTest::summaryDrawShowsTheDrawnTopicsTitle() {
    // Each record drawn comes with a topic drawn for it (value + 1); the draw ends when they match.
    QuizFixture q(olvenarProfile(), questionsOfTopics({1, 2, 3, 4}));
    q.form->tema5Click();
    q.draws({1, 0, /* record 1 (topic 2) with topic 1: on */ 1, 1 /* record 1 with topic 2 */});
    q.form->startClick();

    QCOMPARE(q.random->pending(), std::size_t{0});
    QCOMPARE(q.offset(), 1);
    // The drawn topic replaces the form's topic, which is why the title follows it from question
    // to question.
    QCOMPARE(q.form->topic, 2);
    QCOMPARE(q.text("cim"), QString("Comenius Logo"));

    q.form->aClick();
    // Record 3 has topic 4 and the topic value 3 also gives 3 + 1 = 4, so this draw matches at the
    // first pair.
    q.draws({3, 3});
    q.form->startClick();
    QCOMPARE(q.text("cim"), QString("Rajzkészítés"));
    QCOMPARE(q.form->questionNo, 2);
}

void PracticeTest::offeredOptions_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<double>("valasz");
    QTest::addColumn<QString>("letters");

    QTest::newRow("grade 5, 4 options") << "Olvenar" << 4.0 << "abcd";
    QTest::newRow("grade 5, 5 options") << "Olvenar" << 5.0 << "abcde";
    QTest::newRow("grade 5, 6 options") << "Olvenar" << 6.0 << "abcdef";
    QTest::newRow("grade 6, 4 options") << "kompetencia" << 4.0 << "abcd";
    QTest::newRow("grade 6, 5 options") << "kompetencia" << 5.0 << "abcde";
    // The sixth option gets no button in this program, yet the question still counts 6 points, as
    // the `maxPoints` check in the test requires.
    QTest::newRow("grade 6, 6 options: no f") << "kompetencia" << 6.0 << "abcde";
    QTest::newRow("grade 7, 4 options") << "Kestrane" << 4.0 << "abcd";
    QTest::newRow("grade 7, 5 options") << "Kestrane" << 5.0 << "abcde";
    QTest::newRow("grade 7, 6 options") << "Kestrane" << 6.0 << "abcdef";
    // A half rounds to the even neighbour, so 4.5 gives 4 options and 4 points.
    QTest::newRow("4.5 reads as 4") << "Olvenar" << 4.5 << "abcd";
    // The value 10 marks a typed question rather than ten options: no letter is enabled, the edit
    // box appears, and the question is worth 5 points.
    QTest::newRow("typed question") << "Olvenar" << 10.0 << "";
    QTest::newRow("grade 7, typed question") << "Kestrane" << 10.0 << "";
}

void PracticeTest::offeredOptions() {
    QFETCH(QString, program);
    QFETCH(double, valasz);
    QFETCH(QString, letters);

    const Profile& p = profileNamed(program);
    QuizFixture q(p, {letterQuestion(valasz, 1, 1)});
    q.form->tema1Click();
    q.form->startClick();

    const bool typed = valasz == 10.0;
    QCOMPARE(q.enabledLetters(), letters);
    QCOMPARE(q.visible("edit"), typed);
    QCOMPARE(q["edit"].readOnly, false);
    // `nearbyint` follows the current rounding mode, by default half to even, so the expected
    // points agree with the 4.5 row. Adding 0.5 and truncating would expect 5 there.
    QCOMPARE(q.form->maxPoints, typed ? 5 : static_cast<int>(std::nearbyint(valasz)));
    if (typed)
        QCOMPARE(q.focus(), QString("edit"));
    else if (p.extraFocusMoves)
        QCOMPARE(q.focus(), QString("a"));
    QCOMPARE(q.visible("DBMemo1"), true);
}

void PracticeTest::letterFeedback_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("letters"); // one letter pressed per question, all right answers A
    QTest::addColumn<QString>("javit");   // caption after the last answer
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("jegy");

    QTest::newRow("right") << "Olvenar"
                           << "a"
                           << "OK"
                           << "bkOK" << 4 << "100%";
    // The caption tells whether the button's kind changed. A wrong answer that switches the kind
    // to `bkNo` leaves `&No`; one that finds `bkNo` already set leaves `NO`. The two spellings are
    // separate cases and must not be merged.
    QTest::newRow("first wrong changes the kind") << "Olvenar"
                                                  << "b"
                                                  << "&No"
                                                  << "bkNo" << 0 << "0%";
    QTest::newRow("wrong after wrong keeps the kind") << "kompetencia"
                                                      << "bc"
                                                      << "NO"
                                                      << "bkNo" << 0 << "0%";
    QTest::newRow("wrong after right") << "kompetencia"
                                       << "ab"
                                       << "&No"
                                       << "bkNo" << 4 << "50%";
    // The wrong D scores 0 of 4 and the right A 4 of 4, so the total is 4 of 8, or 50%.
    QTest::newRow("right after wrong") << "Kestrane"
                                       << "da"
                                       << "OK"
                                       << "bkOK" << 4 << "50%";
    // One right answer in three gives 4 × 100 / 12 = 33.3, shown as 33%. The captions run OK,
    // `&No`, `NO`, because only the second answer switches the kind to `bkNo`.
    QTest::newRow("truncating percentage") << "Kestrane"
                                           << "abb"
                                           << "NO"
                                           << "bkNo" << 4 << "33%";
}

void PracticeTest::letterFeedback() {
    QFETCH(QString, program);
    QFETCH(QString, letters);
    QFETCH(QString, javit);
    QFETCH(QString, kind);
    QFETCH(int, points);
    QFETCH(QString, jegy);

    const Profile& p = profileNamed(program);
    // A single record is enough for several letters, since practice may ask the same record again.
    QuizFixture q(p, questionsOfTopics({1}));
    q.form->tema1Click();
    // Each turn is a whole question: `start` shows it and resets the caption to `?`, then the
    // letter judges it, locks the letters and opens `start` for the next turn.
    for (QChar letter : letters) {
        const ButtonKind kindBefore = q["javit"].kind;
        q.form->startClick();
        QCOMPARE(q.text("javit"), QString("?"));
        QCOMPARE(q["javit"].kind, kindBefore); // the new question keeps the last answer's glyph
        (q.form.get()->*q.form->clickHandler(QString(letter)))();
        QVERIFY(q.enabledLetters().isEmpty()); // no second press of the same question
        QVERIFY(q.enabled("start"));
        QVERIFY(q.enabled("jegy"));
    }
    QCOMPARE(q.text("javit"), javit);
    QCOMPARE(buttonKindName(q["javit"].kind), kind);
    QCOMPARE(q.form->points, points);
    QCOMPARE(q.text("pont"), points ? QString::number(points) : QString("0"));
    QCOMPARE(q.text("jegy"), jegy);
    // Grades 5 and 6 mark the question answered; grade 7 moves the focus on instead.
    QCOMPARE(q.form->finished, p.scoreMarksAnswered);
    if (p.extraFocusMoves)
        QCOMPARE(q.focus(), QString("start"));
}

void PracticeTest::letterAfterMenuIsJudgedWithoutPercentage() {
    for (const Profile* p : allProfiles()) {
        QuizFixture q(*p, questionsOfTopics({1}));
        q.form->tema1Click();
        q.form->startClick();
        q.form->menuClick();
        // The menu leaves the pending question's letters open, so an answer can still arrive after
        // it.
        QCOMPARE(q.enabledLetters(), QString("abcd"));

        q.form->aClick();
        QCOMPARE(q.form->points, 4);
        QCOMPARE(q.text("pont"), QString("4"));
        QCOMPARE(q.text("javit"), QString("OK"));
        // The points are counted, but the percentage stays locked with its initial caption: going
        // to the menu ends the round the percentage would describe.
        QVERIFY(!q.enabled("jegy"));
        QCOMPARE(q.text("jegy"), QString("teljesítmény"));
        // Grades 5 and 6 open `start` again; grade 7 only does so in the percentage it skipped.
        QCOMPARE(q.enabled("start"), p->scoreMarksAnswered);
        // The menu puts back the caption that the first question had changed to `Tovább`, and the
        // late answer leaves it alone.
        QCOMPARE(q.text("start"), QString("Gyakorlás"));
    }
}

// Sets the two counters directly and calls `ert`, because no short run of questions could reach
// such totals. The arithmetic must stay 32-bit with wrap-around; a wider type would change the
// first result.
void PracticeTest::percentageWrapsAs32Bit() {
    QuizFixture q(olvenarProfile(), questionsOfTopics({1}));
    q.form->points = 21474837; // × 100 = 2147483700, one past the 32-bit range by 53
    q.form->maxPoints = 1;
    q.form->ert();
    // 2147483700 − 4294967296 = −2147483596, and dividing by 1 keeps it.
    QCOMPARE(q.text("jegy"), QString("-2147483596%"));

    q.form->points = -7;
    q.form->maxPoints = 3;
    q.form->ert();
    // −700 / 3 is −233.3; rounding down would show −234%.
    QCOMPARE(q.text("jegy"), QString("-233%")); // truncated toward zero
}

void PracticeTest::drawWithoutQuestions_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("topicButton");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<std::vector<int>>("topics");
    QTest::addColumn<QString>("message");

    // Rows compare by `contains`, so this fragment can stop at the opening bracket. The first row
    // appends the topic's title and so checks the full ending once.
    const QString topic3 = "A kérdéstáblában nincs kérdés a(z) 3. témakörhöz (";
    QTest::newRow("grade 5 practice")
        << "Olvenar"
        << "tema3"
        << "start" << std::vector<int>{1, 2, 4} << topic3 + "„Számológép”).";
    QTest::newRow("grade 5 practice, empty table") << "Olvenar"
                                                   << "tema3"
                                                   << "start" << std::vector<int>{} << topic3;
    // The table is not empty, but a summary draws from topics 1 to 4, so records of topics 5 and 0
    // cannot serve it.
    QTest::newRow("grade 5 summary") << "Olvenar"
                                     << "tema5"
                                     << "start" << std::vector<int>{5, 0} << "az 1–4. témakörökhöz";
    QTest::newRow("grade 6 test") << "kompetencia"
                                  << "tema3"
                                  << "teszt" << std::vector<int>{1, 2} << topic3;
    QTest::newRow("grade 7 practice") << "Kestrane"
                                      << "tema3"
                                      << "start" << std::vector<int>{1, 2, 4} << topic3;
    QTest::newRow("grade 7 test") << "Kestrane"
                                  << "tema3"
                                  << "teszt" << std::vector<int>{1, 2, 4} << topic3;
    QTest::newRow("grade 7 test, empty table") << "Kestrane"
                                               << "tema3"
                                               << "teszt" << std::vector<int>{} << topic3;
}

void PracticeTest::drawWithoutQuestions() {
    QFETCH(QString, program);
    QFETCH(QString, topicButton);
    QFETCH(QString, handler);
    QFETCH(std::vector<int>, topics);
    QFETCH(QString, message);

    const Profile& p = profileNamed(program);
    QuizFixture q(p, questionsOfTopics(topics));
    q.draws({0}); // grade 7's topic choice takes a value only when the topic has a run
    (q.form.get()->*q.form->clickHandler(topicButton))();
    const std::int32_t blockPos = q.form->blockPos;
    q.draws({1, 1, 1});
    const std::size_t pending = q.random->pending();
    // The expected position after the refusal. A table already open must not move; one still
    // closed is opened by the handler and then stands on its first record, offset 0, or on −1 when
    // it has none.
    const std::int32_t offset = q.form->tabla().active() ? q.offset() : (topics.empty() ? -1 : 0);

    try {
        (q.form.get()->*q.form->clickHandler(handler))();
        QFAIL("the draw should have been refused");
    } catch (const TableError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // Refused before any random value or move; what the handler did before stays.
    QCOMPARE(q.random->pending(), pending);
    QCOMPARE(q.offset(), offset);
    QCOMPARE(q.form->blockPos, blockPos);
    QCOMPARE(q.form->questionNo, 0);
    QCOMPARE(q.form->maxPoints, 0);
    QVERIFY(q.form->usedRecords.empty());
    // No question was shown, so the letters have not been narrowed to a question's options and
    // every answer button is still enabled.
    QCOMPARE(q.enabledLetters().size(), p.answerButtons.size());
    QCOMPARE(q.text("javit"), QString("?"));
    // The two handlers get different distances before the refusal: `start` leaves the menu and
    // itself usable, while `teszt` has already counted test question 1 and locked `kilep`.
    if (handler == "start")
        QVERIFY(q.enabled("menu") && q.enabled("start"));
    else
        QVERIFY(q.form->testNo == 1 && !q.enabled("kilep"));

    // The program goes on: the menu and a topic with questions work as ever.
    if (std::find(topics.begin(), topics.end(), 1) == topics.end())
        return;
    q.form->menuClick();
    q.draws({0});
    q.form->tema1Click();
    // Every topic list that gets this far begins with topic 1, so the value 0 finds a matching
    // record at once.
    q.random->queue(0);
    q.random->queue(0);
    q.form->startClick();
    QCOMPARE(q.form->questionNo, 1);
    QCOMPARE(q.form->tabla().readInt(QuestionField::Tema), 1);
}

// A typed answer is judged at the change that brings the text to the expected length, whatever it
// says. `judgedAt` is the index of that change.
void PracticeTest::typedAnswer_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("changes"); // the box's text after each change by the pupil
    QTest::addColumn<int>("judgedAt");        // index of the change that judged, -1 for none
    QTest::addColumn<bool>("right");

    QTest::newRow("third of three characters judges it")
        << "abc" << QStringList{"a", "ab", "abc"} << 2 << true;
    QTest::newRow("capitals typed small: wrong at the last character")
        << "ABC" << QStringList{"a", "ab", "abc"} << 2 << false;
    QTest::newRow("backspace before the length is reached")
        << "abc" << QStringList{"a", "ax", "a", "ab", "abc"} << 4 << true;
    // Four characters never equal the expected three, so the box stays open and the question
    // pending.
    QTest::newRow("pasted longer answer is not judged")
        << "abc" << QStringList{"abcd"} << -1 << false;
    QTest::newRow("longer paste shortened to the length")
        << "abc" << QStringList{"abcd", "abc"} << 1 << true;
    // Length is counted in characters: `őzű` is 3, though it takes 5 bytes in UTF-8. Counting
    // bytes would leave this answer unjudged.
    QTest::newRow("accented letters count as one character")
        << "őzű" << QStringList{"ő", "őz", "őzű"} << 2 << true;
    QTest::newRow("wrong accent") << "tű" << QStringList{"t", "tu"} << 1 << false;
    QTest::newRow("trailing space counts") << "ab " << QStringList{"a", "ab", "ab "} << 2 << true;
    // The leading space brings the text to two characters, so it is judged. Trimmed, it would be
    // one character and still pending.
    QTest::newRow("no trimming: space judged wrong")
        << "ab" << QStringList{"a", " a"} << 1 << false;
}

void PracticeTest::typedAnswer() {
    QFETCH(QString, expected);
    QFETCH(QStringList, changes);
    QFETCH(int, judgedAt);
    QFETCH(bool, right);

    for (const Profile* p : allProfiles()) {
        // Offset 0 is the letter question and offset 1 the typed one, so the queued value picks
        // which kind is asked.
        QuizFixture q(*p, {letterQuestion(4, 1, 1), typedQuestion(expected, 1)});
        q.form->tema1Click();
        q.draws({1});
        q.form->startClick();
        QCOMPARE(q.focus(), QString("edit"));

        for (int i = 0; i < changes.size(); ++i) {
            // A judged box is read-only, so no later change could come from the pupil.
            if (q["edit"].readOnly)
                break;
            q.form->pupilEdited("edit", changes[i]);
            const bool judged = judgedAt >= 0 && i >= judgedAt;
            QCOMPARE(q["edit"].readOnly, judged);
            QCOMPARE(q.text("javit"), judged ? (right ? "OK" : "&No") : "?");
        }
        const bool judged = judgedAt >= 0;
        QCOMPARE(q.form->points, judged && right ? 5 : 0);
        QCOMPARE(q.text("jegy"), judged ? (right ? "100%" : "0%") : "teljesítmény");
        QCOMPARE(q.enabled("start"), judged);
        QCOMPARE(q.focus(), judged ? QString("start") : QString("edit"));
        // Practice shows the expected answer after a wrong one.
        QCOMPARE(q.visible("helyes"), judged && !right);
        QCOMPARE(q.visible("helyesen"), judged && !right);
        QCOMPARE(q.text("helyesen"), judged && !right ? expected : QString());

        // The next question hides them again and clears the box without judging.
        q.draws({0});
        // Called even where the answer was never judged and `start` is locked: the handler runs
        // regardless, and the box must be cleared in that case too.
        q.form->startClick();
        QVERIFY(!q.visible("helyes") && !q.visible("helyesen") && !q.visible("edit"));
        QCOMPARE(q.text("edit"), QString());
    }
}

void PracticeTest::typedAnswerInTestShowsNoCorrection() {
    for (const Profile* p : allProfiles()) {
        QuizFixture q(*p, {typedQuestion("kör", 1), typedQuestion("kör", 1)});
        q.draws({0});
        q.form->tema1Click();
        q.draws({0});
        q.form->tesztClick();
        // Two of three characters do not judge yet; the next change reaches the length and is
        // wrong.
        q.form->pupilEdited("edit", "kő");
        q.form->pupilEdited("edit", "kőr");
        QCOMPARE(q.text("javit"), QString("&No"));
        QVERIFY(!q.visible("helyes") && !q.visible("helyesen"));
        // During a test the way on is `teszt`, so that button opens and takes the focus while
        // `start` stays locked.
        QVERIFY(q.enabled("teszt") && !q.enabled("start"));
        QCOMPARE(q.focus(), QString("teszt"));
        QCOMPARE(q.text("jegy"), QString("0%"));
    }
}

void PracticeTest::programClearingNeverJudges() {
    // An empty expected answer equals the cleared box; only the pupil's own change may judge it.
    for (const Profile* p : allProfiles()) {
        QuizFixture q(*p, {typedQuestion("", 1)});
        q.form->tema1Click();
        q.form->startClick();
        // A second question is shown with the first unanswered, then the grade, the menu, a new
        // topic choice and a test follow. Every step that may clear the box is passed, and none
        // may award the 5 points.
        q.form->startClick();
        q.form->jegyClick();
        q.form->menuClick();
        q.draws({0});
        q.form->tema1Click();
        q.form->tesztClick();
        QCOMPARE(q.form->points, 0);
        QCOMPARE(q.text("javit"), QString("?"));
        QVERIFY(!q.enabled("start"));

        // The `x` gives the pupil something to delete. At length 1 it is not judged; deleting it
        // reaches the expected length 0 and scores.
        q.form->pupilEdited("edit", "x");
        q.form->pupilEdited("edit", "");
        QCOMPARE(q.form->points, 5);
        QCOMPARE(q.text("javit"), QString("OK"));
    }
}

// When the current record's memo or picture cannot be read, its view is empty: the previous
// question's text or picture never stands in for the one the pupil is answering.
void PracticeTest::viewsShowNothingTheyCannotRead() {
    std::vector<QuestionRecord> records = questionsOfTopics({1, 1, 1, 1});
    // Every record gets its own memo text, so a view left over from the previous record would be
    // noticed.
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].memo = QStringLiteral("Kérdés %1").arg(i);
        records[i].kep = testsupport::tinyBmp(4, 2);
    }
    records[1].kep = testsupport::tinyBmp(4, 2).chopped(10); // its pixels cut short
    records[2].kep = "nem kép";
    const Profile& p = olvenarProfile();
    // Built without the fixture because the table source must fail on demand: the memo at offset 3
    // cannot be read. The factory captures its own copy of the records.
    TForm1 form(
        p, [records] { return std::make_unique<UnreadableMemos>(records, std::vector{3}); },
        std::make_unique<ScriptedRandom>(), std::make_unique<SettableClock>());
    Tabla& tabla = form.tabla();
    tabla.open();
    // Both lambdas look the control up at each call, so they show its state after the latest move.
    const auto memo = [&] { return form.controls()[QStringLiteral("DBMemo1")].text; };
    const auto picture = [&] { return form.controls()[QStringLiteral("DBImage1")].picture; };
    QCOMPARE(memo(), QStringLiteral("Kérdés 0"));
    QCOMPARE(picture(), testsupport::tinyBmp(4, 2));

    // Each move is a step of its own: what its views could not show is reported after it.
    const auto failureOfNext = [&]() -> std::optional<Error> {
        try {
            // The move runs inside `runStep`, which raises the view's error after the move is
            // done. By the time the error is caught, the table already stands on the new record.
            form.runStep([&] { tabla.next(); });
        } catch (const Error& e) {
            return e;
        }
        return std::nullopt;
    };
    // A damaged picture: the record's text is shown, its picture is not, and the error says
    // which record's picture it is and why.
    std::optional<Error> error = failureOfNext();
    QVERIFY(error && error->is(msg::PictureDamaged));
    // Messages count records from 1, so offset 1 is reported as 2.
    QCOMPARE(error->values().value(0), QStringLiteral("2"));
    QVERIFY2(error->values().value(1).startsWith(QStringLiteral("csonka BMP-kép")),
             qPrintable(error->message()));
    QCOMPARE(memo(), QStringLiteral("Kérdés 1"));
    QVERIFY(picture().isEmpty());
    // The failure is reported afresh for this record, so the earlier error does not silence it or
    // stop the move.
    error = failureOfNext();
    QVERIFY(error && error->is(msg::PictureDamaged));
    QCOMPARE(error->values().value(0), QStringLiteral("3"));
    QCOMPARE(memo(), QStringLiteral("Kérdés 2"));
    QVERIFY(picture().isEmpty());
    // An unreadable memo: no text at all, not the previous question's.
    error = failureOfNext();
    QVERIFY(error && error->is(MemoDamaged));
    QCOMPARE(error->values(), QStringList{QStringLiteral("4")});
    QCOMPARE(memo(), QString());
    // Memo and picture are read independently: the unreadable memo does not keep this record's
    // intact picture from showing.
    QCOMPARE(picture(), testsupport::tinyBmp(4, 2));
}

// Runs on `QCoreApplication`, so no display is needed; focus and visibility are read from the
// form's own control states. The `.moc` include after it is required because the `Q_OBJECT` class
// is declared in a source file.
QTEST_GUILESS_MAIN(PracticeTest)
#include "tst_practice.moc"
