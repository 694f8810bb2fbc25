// SPDX-License-Identifier: GPL-3.0-or-later
// Whole lessons through quiz-driver over question tables written at test time: a pupil choosing
// a topic, practising, typing answers, taking tests, running out of time, and the errors a
// teacher's set-up can cause. Random draws are fixed with `random`, so each run is the same.
#include "DriverProcess.h"
#include "Profile.h"
#include "PxFixture.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace kviz;
using namespace kviz::drivertest;

namespace {

// `right` counts from 1, so 2 means the letter b. A right answer is worth as many points as there
// are options: practiceRound gets 4 for a four-option question and 6 for a six-option one.
QuestionRecord letter(int options, int right, int tema) {
    QuestionRecord r;
    r.valasz = options;
    r.feladat = right;
    r.tema = tema;
    return r;
}

// The value 10 in valasz makes it a typed question instead of one with ten letters. It is worth 5
// points, as the totals in practiceRound show (10 before it, 15 after).
QuestionRecord typed(const QString& expected, int tema) {
    QuestionRecord r;
    r.valasz = 10;
    r.szoveg = expected;
    r.tema = tema;
    return r;
}

// Letter questions of four options, right answer A, one for each entry of `topics`.
std::vector<QuestionRecord> ofTopics(const std::vector<int>& topics) {
    // The order is kept, so entry i is the record at offset i, the number that `random` and
    // table.offset use.
    std::vector<QuestionRecord> records;
    for (int t : topics)
        records.push_back(letter(4, 1, t));
    return records;
}

// One expected value of a state line: which state (0 = first printed), where ("controls.jegy.
// text") and what.
struct Expect {
    // Counts the printed states alone; an error line between two of them does not shift the index.
    int state = 0;
    QString path;
    QJsonValue value;
};
using Expects = QList<Expect>;
using Records = std::vector<QuestionRecord>;

// Goes down one key at a time: "controls.jegy.text" takes three steps. A missing key, or a step
// into something that is not an object, ends in an undefined value, which equals none of the
// expected ones, so a misspelt path fails instead of passing.
QJsonValue valueAt(const QJsonObject& root, const QString& path) {
    QJsonValue v = root;
    for (const QString& key : path.split(QLatin1Char('.')))
        v = v.toObject().value(key);
    return v;
}

// Keeps the JSON form, so a failure message tells the text "4" from the number 4. QJsonDocument
// takes only an array or an object at the top, hence the wrapping: ["OK"] is 6 bytes, and the
// middle 4 are "OK" with its quotes. A missing value has no JSON form and is dealt with first.
QString shown(const QJsonValue& v) {
    if (v.isUndefined())
        return QStringLiteral("(missing)");
    QJsonArray wrap{v};
    const QByteArray json = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The name must be one that profileByProgram knows, because the result is dereferenced at once.
const Profile& profileOf(const QString& program) {
    return *profileByProgram(program);
}

// A workspace whose alias points at a folder holding `records` as the program's question table.
struct Lesson {
    // Prepares all that a run needs: the alias file, then the table under the file name the
    // program's profile gives, with a picture field if the profile has one. The tests therefore
    // only list the records they care about.
    Lesson(const QString& programName, const Records& records) : program(programName) {
        ws.writeAliases();
        const Profile& p = profileOf(program);
        // Works on a copy so that blank memos can be filled in. The text holds the record's
        // offset, which lets a test see in DBMemo1 which question was drawn: "Kérdés 1" is the
        // second record. A memo already set is kept.
        Records withMemo = records;
        for (std::size_t i = 0; i < withMemo.size(); ++i)
            if (withMemo[i].memo.isEmpty())
                withMemo[i].memo = QStringLiteral("Kérdés %1").arg(i);
        testsupport::writeQuestionTable(QDir(ws.tableFolder()).filePath(p.tableFile), withMemo, 852,
                                        p.hasPicture);
    }

    // One command per entry, with a newline after the last one too: {"click tema1", "state"} is
    // sent as two complete lines.
    DriverResult run(const QStringList& script) const {
        return ws.run(program, script.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    QString program;
    DriverWorkspace ws;
};

} // namespace

// Lets addColumn and QFETCH carry the two types through Qt's metatype system. The macro
// specialises a Qt template and so has to stay outside the anonymous namespace.
Q_DECLARE_METATYPE(Expects)
Q_DECLARE_METATYPE(Records)

// Compares every expectation, naming the state and the path of a mismatch.
#define CHECK_STATES(result, expects)                                                              \
    do {                                                                                           \
        for (const Expect& e : (expects)) {                                                        \
            QVERIFY2(e.state < (result).states.size(),                                             \
                     qPrintable(QStringLiteral("state %1 was not printed").arg(e.state)));         \
            const QJsonValue actual = valueAt((result).states[e.state], e.path);                   \
            QVERIFY2(actual == e.value,                                                            \
                     qPrintable(QStringLiteral("state %1, %2: %3, expected %4")                    \
                                    .arg(e.state)                                                  \
                                    .arg(e.path, shown(actual), shown(e.value))));                 \
        }                                                                                          \
    } while (false)

class DriverScenarioTest : public QObject {
    Q_OBJECT

private slots:
    void practiceRound_data();
    void practiceRound();
    void typedAnswers_data();
    void typedAnswers();
    void topicWithoutQuestions_data();
    void topicWithoutQuestions();
    void setupErrors_data();
    void setupErrors();
    void grade6TestEndsAtTheEleventhPress();
    void grade7TestWalksTheTopicBlock();
    void grade7TestEndsAfterNineMinutes();
    void timeOfDayFollowsTheTimeCommand_data();
    void timeOfDayFollowsTheTimeCommand();
    void bundledBanksThroughTheDefaultAlias_data();
    void bundledBanksThroughTheDefaultAlias();
    void stateAnswersWhateverTheTableHolds_data();
    void stateAnswersWhateverTheTableHolds();
};

void DriverScenarioTest::practiceRound_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<Records>("records");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<Expects>("expects");

    {
        // By offset: 0 has four options and B is right, 1 belongs to topic 2, 2 is typed, 3 has
        // six options and F is right. The score runs 4 of 4, then 4 of 10 after the wrong letter
        // (40%), then 9 of 15 after the typed word (60%).
        Records r{letter(4, 2, 1), letter(5, 3, 2), typed(QString::fromUtf8("őzike"), 1),
                  letter(6, 6, 1)};
        // The one record here with a picture, so DBImage1.picture in the first state shows that
        // the drawn record's own picture was loaded.
        r[0].kep = testsupport::withPictureHeader(testsupport::tinyBmp());
        QTest::newRow("grade 5: letters, then a typed answer")
            << "Olvenar" << r
            << QStringList{"click tema1", "random 1 0", "click start",
                           "state", // offset 1 is
                           "click b",     "state",      "random 3",
                           "click start", // topic 2
                           "click a",     "state",      "random 2",
                           "click start", "state",      QString::fromUtf8("type őzike"),
                           "state"}
            << Expects{
                   {0, "quiz.questionNo", 1},
                   {0, "quiz.maxPoints", 4},
                   {0, "controls.sor.text", "1"},
                   {0, "controls.cim.text", "Alapismeretek"},
                   {0, "controls.start.text", QString::fromUtf8("Tovább")},
                   {0, "controls.start.enabled", false},
                   {0, "controls.teszt.enabled", false},
                   {0, "controls.menu.enabled", true},
                   {0, "controls.tema1.enabled", true},
                   {0, "controls.tema2.enabled", false},
                   {0, "controls.tema5.enabled", false},
                   {0, "controls.d.enabled", true},
                   {0, "controls.e.enabled", false},
                   {0, "controls.f.enabled", false},
                   {0, "controls.DBMemo1.text", QString::fromUtf8("Kérdés 0")},
                   {0, "controls.DBImage1.picture", true},
                   {0, "table.offset", 0},
                   {0, "table.record",
                    QJsonObject{{QString::fromUtf8("Válasz"), 4},
                                {"Feladat", 2},
                                {"Szoveg", ""},
                                {"Tema", 1}}},
                   // A right letter.
                   {1, "quiz.points", 4},
                   {1, "controls.pont.text", "4"},
                   {1, "controls.javit.text", "OK"},
                   {1, "controls.jegy.text", "100%"},
                   {1, "controls.jegy.enabled", true},
                   {1, "controls.start.enabled", true},
                   {1, "controls.b.enabled", false},
                   {1, "focus", QJsonValue::Null}, // the clicked b was disabled
                   // A wrong letter on a six-option question.
                   {2, "table.offset", 3},
                   {2, "quiz.maxPoints", 10},
                   {2, "controls.javit.text", "&No"},
                   {2, "controls.javit.kind", "bkNo"},
                   {2, "controls.jegy.text", "40%"},
                   // The typed question, then its right answer in Hungarian letters.
                   {3, "controls.edit.visible", true},
                   {3, "controls.edit.readOnly", false},
                   {3, "focus", "edit"},
                   {3, "controls.a.enabled", false},
                   {3, "quiz.maxPoints", 15},
                   {4, "quiz.points", 9},
                   {4, "controls.edit.text", QString::fromUtf8("őzike")},
                   {4, "controls.edit.readOnly", true},
                   {4, "controls.javit.text", "OK"},
                   {4, "controls.jegy.text", "60%"},
                   {4, "focus", "start"},
               };
    }
    // A summary draw takes a topic with every record: record 0 with topic 4 is refused, record 1
    // with topic 2 is taken, and the title follows the drawn topic.
    QTest::newRow("grade 5: summary practice")
        << "Olvenar" << ofTopics({1, 2, 3})
        << QStringList{"click tema5", "random 0 3 1 1", "click start", "state", "click a", "state"}
        << Expects{{0, "quiz.summaryMode", true},
                   {0, "quiz.topic", 2},
                   {0, "table.offset", 1},
                   {0, "controls.cim.text", "Comenius Logo"},
                   {0, "controls.teszt.enabled", false},
                   {0, "controls.tema1.enabled", false},
                   {1, "controls.jegy.text", "100%"}};
    // "Kft" has three letters. After "kf" nothing is judged and javit still shows "?"; the t fills
    // the length, and "kft" differs from "Kft" in its capital, so the verdict is wrong. The points
    // stay at 5 while the maximum goes from 5 to 10, which gives 50%.
    QTest::newRow("grade 6: five options, then a wrong capital answer")
        << "kompetencia" << Records{letter(5, 5, 2), letter(4, 1, 1), typed("Kft", 2)}
        << QStringList{"click tema2", "random 0",    "click start", "state", "click e", "state",
                       "random 2",    "click start", "type kf",     "state", "type t",  "state"}
        << Expects{
               {0, "controls.cim.text", QString::fromUtf8("2. rész")},
               {0, "controls.e.enabled", true},
               {0, "quiz.maxPoints", 5},
               {1, "quiz.points", 5},
               {1, "controls.jegy.text", "100%"},
               {1, "controls.javit.text", "OK"},
               {2, "controls.javit.text", "?"},
               {2, "controls.edit.readOnly", false},
               {3, "controls.javit.text", "&No"},
               {3, "controls.edit.readOnly", true},
               {3, "controls.helyes.visible", true},
               {3, "controls.helyesen.visible", true},
               {3, "controls.helyesen.text", "Kft"},
               {3, "quiz.points", 5},
               {3, "controls.jegy.text", "50%"},
               {3, "focus", "start"},
           };
    // Grade 7 draws twice before the first question. The first `random 1` is used by the click on
    // tema1, for a place in the topic's records 1 to 2, and the second by the click on start, for
    // the question at offset 1. The clock counts elapsed time without padding: two ticks give "0 :
    // 2".
    QTest::newRow("grade 7: topic, question, answer, clock")
        << "Kestrane" << Records{letter(4, 1, 1), letter(6, 4, 1), letter(4, 2, 2)}
        << QStringList{"random 1", "click tema1", "state",  "random 1", "click start",
                       "state",    "click d",     "tick 2", "state"}
        << Expects{
               {0, "quiz.topic", 1},
               {0, "quiz.blockFirst", 1},
               {0, "quiz.blockLast", 2},
               {0, "quiz.blockPos", 1},
               {0, "table.open", true},
               {0, "focus", "teszt"},
               {0, "controls.BitBtn1.enabled", false},
               {0, "controls.DBMemo1.visible", false},
               {1, "table.offset", 1},
               {1, "controls.DBMemo1.visible", true},
               {1, "controls.DBMemo1.text", QString::fromUtf8("Kérdés 1")},
               {1, "controls.f.enabled", true},
               {1, "focus", "a"},
               {2, "quiz.points", 6},
               {2, "controls.jegy.text", "100%"},
               {2, "focus", "start"},
               {2, "quiz.finished", false},
               {2, "controls.ido.text", "0 : 2"},
           };
}

// An error line would make messages() non-empty, so the states are compared only after a run in
// which nothing was reported.
void DriverScenarioTest::practiceRound() {
    QFETCH(QString, program);
    QFETCH(Records, records);
    QFETCH(QStringList, script);
    QFETCH(Expects, expects);
    const Lesson lesson(program, records);
    const DriverResult r = lesson.run(script);
    QCOMPARE(r.messages(), QStringList());
    QCOMPARE(r.exitCode, 0);
    // A macro and not a function: the QVERIFY2 inside it returns from the test at the first
    // mismatch, whereas in a helper it would only leave the helper.
    CHECK_STATES(r, expects);
}

// Each row answers one typed question. The javit column tells the outcome: "OK" for right, "&No"
// for wrong, and "?" while nothing has been judged.
void DriverScenarioTest::typedAnswers_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("typing");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("javit");
    QTest::addColumn<bool>("correctionShown");

    const QString ozike = QString::fromUtf8("őzike");
    QTest::newRow("Hungarian letters, right")
        << ozike << QStringList{QString::fromUtf8("type őzike")} << 5 << "OK" << false;
    // "őzo" is shorter than the five letters expected, so it brings no verdict and can still be
    // mended: backspace leaves "őz", and "ike" completes the word.
    QTest::newRow("a typo mended with backspace")
        << ozike << QStringList{QString::fromUtf8("type őzo"), "backspace", "type ike"} << 5 << "OK"
        << false;
    // Same length but different case: the third letter brings the verdict, and the comparison does
    // not forgive small letters.
    QTest::newRow("capitals typed small, wrong")
        << "CPU" << QStringList{"type cpu"} << 0 << "&No" << true;
    // The script keeps the space between the letters, and it counts towards the length: three
    // characters typed, three expected.
    QTest::newRow("inner space counts") << "a b" << QStringList{"type a b"} << 5 << "OK" << false;
    // Six characters pasted against five expected: the lengths differ, so no verdict falls. The
    // backspace makes them equal, and that change is judged just as typing is.
    QTest::newRow("a longer paste waits, shortening judges")
        << ozike << QStringList{QString::fromUtf8("paste őzikek"), "backspace"} << 5 << "OK"
        << false;
    QTest::newRow("a longer paste alone judges nothing")
        << ozike << QStringList{QString::fromUtf8("paste őzikek")} << 0 << "?" << false;
}

void DriverScenarioTest::typedAnswers() {
    QFETCH(QString, expected);
    QFETCH(QStringList, typing);
    QFETCH(int, points);
    QFETCH(QString, javit);
    QFETCH(bool, correctionShown);
    // With a single record at offset 0, `random 0` must draw it, and nothing but the row's typing
    // decides the result.
    const Lesson lesson("Olvenar", Records{typed(expected, 1)});
    const DriverResult r = lesson.run(QStringList{"click tema1", "random 0", "click start"} +
                                      typing + QStringList{"state"});
    QCOMPARE(r.messages(), QStringList());
    const QJsonObject s = r.lastState();
    QCOMPARE(valueAt(s, "quiz.points").toInt(), points);
    QCOMPARE(valueAt(s, "controls.javit.text").toString(), javit);
    QCOMPARE(valueAt(s, "controls.helyesen.visible").toBool(), correctionShown);
    // The text of helyesen matters only while it is visible, so it is left unchecked after a right
    // answer.
    if (correctionShown)
        QCOMPARE(valueAt(s, "controls.helyesen.text").toString(), expected);
    // Judged or not, the box is read-only exactly when a verdict stands.
    QCOMPARE(valueAt(s, "controls.edit.readOnly").toBool(), javit != QLatin1String("?"));
}

void DriverScenarioTest::topicWithoutQuestions_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("emptyTopic");
    // Grade 7 draws the start of the topic's block at the topic choice too.
    QTest::addColumn<QString>("afterTopic1");
    // The button named in each row must stand for a topic that the table {1, 1, 2} does not hold;
    // tema1 and tema2 would find questions and break the test.
    QTest::newRow("grade 5") << "Olvenar"
                             << "tema3"
                             << "";
    QTest::newRow("grade 6") << "kompetencia"
                             << "tema4"
                             << "";
    // Here the queued `random 1` is used up by the click on tema1 after the return to the menu, so
    // the question needs a value of its own.
    QTest::newRow("grade 7") << "Kestrane"
                             << "BitBtn1"
                             << "random 1";
}

void DriverScenarioTest::topicWithoutQuestions() {
    QFETCH(QString, program);
    QFETCH(QString, emptyTopic);
    QFETCH(QString, afterTopic1);
    // Topic 1 has two questions, topic 2 one; the chosen topic none.
    const Lesson lesson(program, ofTopics({1, 1, 2}));
    // The value queued before the refused draw is still there for the next draw.
    QStringList script{"click " + emptyTopic, "random 1",   "click start", "state",
                       "click menu",          "click tema1"};
    // It has to come after the click on tema1 and before the click on start, so that it is the
    // value the question draw finds.
    if (!afterTopic1.isEmpty())
        script << afterTopic1;
    script << "click start"
           << "state"
           << "click a"
           << "state";
    // A topic without questions is something the pupil is told about, not a script error: the exit
    // code stays 0 and the rest of the script runs.
    const DriverResult r = lesson.run(script);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages().size(), 1);
    // "error: " alone is 7 characters, so the length check asks for some text after it without
    // fixing the wording.
    QVERIFY2(r.messages()[0].startsWith("error: ") && r.messages()[0].size() > 10,
             qPrintable(r.messages()[0]));
    // The draw of 1 gives offset 1, the second question of topic 1. The refused start left no
    // trace in the counters, so this is question number 1 and a right answer makes 100%.
    CHECK_STATES(r, (Expects{
                        // The question was refused before it counted.
                        {0, "quiz.questionNo", 0},
                        {0, "quiz.maxPoints", 0},
                        {0, "controls.menu.enabled", true},
                        // Back in the menu, topic 1 works, with the queued draw.
                        {1, "quiz.topic", 1},
                        {1, "quiz.questionNo", 1},
                        {1, "table.offset", 1},
                        {2, "controls.jegy.text", "100%"},
                    }));
}

void DriverScenarioTest::setupErrors_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("aliasFolder"); // "" for no alias "konyvtar" at all
    QTest::addColumn<bool>("tableThere");
    QTest::addColumn<QString>("named"); // what the message must name

    // Grades 5 and 7 stand for the two moments at which a table is opened. Each gets three broken
    // set-ups, and the message must name the thing to put right: the alias, its folder or the
    // table file.
    for (const char* program : {"Olvenar", "Kestrane"}) {
        const QByteArray g(program);
        const QString table = profileOf(program).tableFile;
        QTest::newRow(g + ": no alias") << program << "" << true << "konyvtar";
        QTest::newRow(g + ": alias folder missing")
            << program << "nincs-ilyen" << true << "nincs-ilyen";
        QTest::newRow(g + ": table missing") << program << "kerdesek" << false << table;
    }
}

void DriverScenarioTest::setupErrors() {
    QFETCH(QString, program);
    QFETCH(QString, aliasFolder);
    QFETCH(bool, tableThere);
    QFETCH(QString, named);
    // Starts from a working set-up and then breaks one thing, so the error can come from nothing
    // else.
    Lesson lesson(program, ofTopics({1, 1}));
    // The folder itself stays, otherwise this row would test the same as the missing folder.
    // Whatever files the table consists of are removed, not the one named in the profile alone.
    if (!tableThere) {
        QDir folder(lesson.ws.tableFolder());
        for (const QString& f : folder.entryList(QDir::Files))
            QVERIFY(folder.remove(f));
    }
    // Replaces the alias that the Lesson constructor wrote; the empty string of the first row
    // leaves "konyvtar" undefined.
    lesson.ws.writeAliases(aliasFolder);
    // A copy of the driver away from the build tree, so the bundled default alias file beside the
    // build's bin/ is not found either.
    const QString driver = lesson.ws.path("bin/quiz-driver");
    QVERIFY(QDir(lesson.ws.root()).mkpath("bin"));
    QVERIFY(copyBuiltDriver(driver));

    // The last argument makes the workspace start the copied driver. The closing click on kilep
    // shows that the window still answers after the error.
    const DriverResult r = lesson.ws.run(
        program, "random 0 0\nclick tema1\nclick start\nstate\nclick kilep\n", driver);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.lines.last(), QStringLiteral("closed"));
    // Grade 7 opens the table at the topic choice, grade 5 at the question; the table stays
    // closed.
    const QStringList errors = r.messages().filter(QRegularExpression("^error: "));
    // Exactly one, though the script clicks twice: in grade 7 the topic choice fails, and the
    // click on start after it must not report the same trouble again.
    QCOMPARE(errors.size(), 1);
    // Letter case is ignored, so the message may spell a file or alias name differently from the
    // test.
    QVERIFY2(errors[0].contains(named, Qt::CaseInsensitive), qPrintable(errors[0]));
    const QJsonObject s = r.lastState();
    QCOMPARE(valueAt(s, "table.open"), QJsonValue(false));
    QCOMPARE(valueAt(s, "quiz.questionNo"), QJsonValue(0));
    QCOMPARE(valueAt(s, "quiz.topic"), QJsonValue(1));
    // What the failing handler did before the opening stays.
    if (program == QLatin1String("Kestrane")) {
        // In grade 7 the opening fails in the middle of the topic click: topic 1 is noted, but
        // teszt is not yet enabled and the other topics are not yet disabled.
        QCOMPARE(valueAt(s, "controls.teszt.enabled"), QJsonValue(false));
        QCOMPARE(valueAt(s, "controls.tema2.enabled"), QJsonValue(true));
    } else {
        // In grade 5 the topic click is complete and the failure comes at start, so the menu
        // button works, while start keeps its first caption instead of changing to "Tovább".
        QCOMPARE(valueAt(s, "controls.menu.enabled"), QJsonValue(true));
        QCOMPARE(valueAt(s, "controls.start.text"), QJsonValue(QString::fromUtf8("Gyakorlás")));
    }
}

void DriverScenarioTest::grade6TestEndsAtTheEleventhPress() {
    Records records;
    // The right letter goes round A, B, C, D by offset, in step with the clicks below: for i = 5
    // the record has 2 as its answer and the script clicks b. Twelve records leave two unused
    // after a test of ten.
    for (int i = 0; i < 12; ++i)
        records.push_back(letter(4, 1 + i % 4, 1));
    const Lesson lesson("kompetencia", records);
    QStringList script{"click tema1"};
    // For i = 3 the values are 0 and 3: offset 0 was used by the first question, so the draw goes
    // on to 3. If used records were not refused, offset 0 would be asked again and usedRecords
    // would differ.
    for (int i = 0; i < 10; ++i) {
        // Offset 0 comes up again from the second question on and is drawn anew.
        script << (i == 0 ? QStringLiteral("random 0") : QStringLiteral("random 0 %1").arg(i))
               << "click teszt" << QStringLiteral("click ") + QChar(u'a' + i % 4);
    }
    // The first state is taken after the tenth answer, while the test is still on; the second
    // after one more press of teszt.
    script << "state"
           << "click teszt"
           << "state";
    const DriverResult r = lesson.run(script);
    QCOMPARE(r.messages(), QStringList());

    QJsonArray firstTen;
    for (int i = 0; i < 10; ++i)
        firstTen.append(i);
    // Ten questions of four points make 40. The eleventh press raises testNo to 11 but asks
    // nothing, so questionNo stays at 10, and jegy changes from the percentage to the grade.
    CHECK_STATES(r, (Expects{
                        {0, "quiz.testNo", 10},
                        {0, "quiz.questionNo", 10},
                        {0, "quiz.points", 40},
                        {0, "quiz.usedRecords", firstTen},
                        {0, "controls.teszt.enabled", true},
                        {0, "controls.teszt.text", QString::fromUtf8("Tovább")},
                        {0, "controls.kilep.enabled", false},
                        {0, "controls.jegy.text", "100%"},
                        // The eleventh press ends the test in the grade.
                        {1, "quiz.testNo", 11},
                        {1, "quiz.questionNo", 10},
                        {1, "controls.javit.text", QString::fromUtf8("Vége")},
                        {1, "controls.jegy.text", "5"},
                        {1, "controls.teszt.enabled", false},
                        {1, "controls.kilep.enabled", true},
                        {1, "controls.menu.enabled", true},
                        {1, "controls.a.enabled", false},
                        {1, "quiz.finished", true},
                    }));
}

void DriverScenarioTest::grade7TestWalksTheTopicBlock() {
    // Record numbers 11 to 15 (offsets 10 to 14) are topic 3.
    const Lesson lesson("Kestrane", ofTopics({1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4}));
    // The block starts at offset 10 and the draw adds 2, which gives blockPos 12. It is an offset,
    // while blockFirst and blockLast are record numbers and so one higher than the offsets they
    // stand for.
    QStringList script{"random 2", "click tema3", "state"};
    for (int i = 0; i < 6; ++i)
        script << "click teszt"
               << "state"
               << "click a";
    const DriverResult r = lesson.run(script);
    QCOMPARE(r.messages(), QStringList());
    Expects expects{
        {0, "quiz.blockFirst", 11}, {0, "quiz.blockLast", 15}, {0, "quiz.blockPos", 12}};
    // Each question takes the place after the last one: from 12 to 13 and 14, then back to 10, the
    // start of the block, and on. The sixth question is at 13 again, since the block holds five
    // records; it still counts as a new question.
    const int walk[] = {13, 14, 10, 11, 12, 13};
    for (int i = 0; i < 6; ++i) {
        // State 0 was printed at the topic choice, so question i, counted from 0, is in state i +
        // 1.
        expects << Expect{i + 1, "table.offset", walk[i]} << Expect{i + 1, "focus", "a"}
                << Expect{i + 1, "quiz.questionNo", i + 1};
    }
    CHECK_STATES(r, expects);
}

void DriverScenarioTest::grade7TestEndsAfterNineMinutes() {
    const Lesson lesson("Kestrane", ofTopics({1, 1, 1}));
    // The ticks add up: 59, then 60, then 60 + 479 = 539, which is 8:59, and one more makes 540,
    // nine minutes. A bare `tick` is one second.
    const DriverResult r =
        lesson.run({"random 0", "click tema1", "click teszt", "click a", "tick 59", "state", "tick",
                    "state", "tick 479", "state", "tick", "state", "tick", "state"});
    QCOMPARE(r.messages(), QStringList());
    // One question was asked and answered right, 4 points of 4. At the limit the other 19 add 19 ×
    // 4 = 76, so the maximum is 80 and 4 of 80 is 5%, which earns grade 1.
    CHECK_STATES(r, (Expects{
                        {0, "controls.ido.text", "0 : 59"},
                        {1, "controls.ido.text", "1 : 0"},
                        {2, "controls.ido.text", "8 : 59"},
                        {2, "controls.jegy.text", "100%"},
                        // Nine minutes: the grade, with the 19 questions not asked counted in.
                        {3, "controls.ido.text", "9 : 0"},
                        {3, "quiz.maxPoints", 80},
                        {3, "controls.jegy.text", "1"},
                        {3, "controls.javit.text", QString::fromUtf8("Vége")},
                        {3, "quiz.finished", true},
                        {3, "controls.kilep.enabled", true},
                        // The next tick grades again, without a second adjustment.
                        {4, "quiz.maxPoints", 80},
                        {4, "controls.jegy.text", "1"},
                    }));
}

// Grade 7 is left out because its ido label shows the time elapsed, not the time of day.
void DriverScenarioTest::timeOfDayFollowsTheTimeCommand_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("grade 5") << "Olvenar";
    QTest::newRow("grade 6") << "kompetencia";
}

void DriverScenarioTest::timeOfDayFollowsTheTimeCommand() {
    QFETCH(QString, program);
    if (driverEmulated())
        QSKIP("the Windows driver writes the time in Wine's locale, which has no C locale; the "
              "clock's test checks that format on Windows");
    const Lesson lesson(program, ofTopics({1}));
    // The set time stands still: after `tick 3` the label shows 08:05:09 as before, not three
    // seconds more. Only another `time` command changes it, and a tick is needed to bring it to
    // the label.
    const DriverResult r = lesson.run({"state", "time 08:05:09", "state", "tick", "state", "tick 3",
                                       "state", "time 23:59:59", "tick", "state"});
    QCOMPARE(r.messages(), QStringList());
    CHECK_STATES(r, (Expects{
                        {0, "controls.ido.text", "ido"},
                        {1, "controls.ido.text", "ido"}, // shown at the next tick only
                        {2, "controls.ido.text", "08:05:09"},
                        {3, "controls.ido.text", "08:05:09"},
                        {4, "controls.ido.text", "23:59:59"},
                    }));
}

// The rows come from the list of profiles, so a program added there is covered without a change
// here.
void DriverScenarioTest::bundledBanksThroughTheDefaultAlias_data() {
    QTest::addColumn<QString>("program");
    for (const Profile* p : allProfiles())
        QTest::newRow(p->program.toUtf8()) << p->program;
}

// With no alias file of the user's or the machine's, a program practises from the sample bank
// that comes with it. The bank's contents are its authors' business: only the topic is checked.
void DriverScenarioTest::bundledBanksThroughTheDefaultAlias() {
    QFETCH(QString, program);
    DriverWorkspace ws;
    // Used instead of writeAliases, and no Lesson is built, because a table of the test's own
    // would hide the bundled one.
    ws.useBundledAliases();
    // No `random` here, so the question drawn can differ from run to run. What is checked below
    // has to hold for whichever question of topic 1 comes up.
    const DriverResult r = ws.run(program, "click tema1\nclick start\nstate\n");
    QCOMPARE(r.messages(), QStringList());
    const QJsonObject s = r.lastState();
    QCOMPARE(valueAt(s, "table.open"), QJsonValue(true));
    QVERIFY(valueAt(s, "table.recordCount").toInt() > 0);
    // Grade 7 reaches this through its topic block and the others through their draws; in each
    // case the record shown must belong to the topic chosen.
    QCOMPARE(valueAt(s, "table.record.Tema"), QJsonValue(1));
    QCOMPARE(valueAt(s, "quiz.questionNo"), QJsonValue(1));
}

void DriverScenarioTest::stateAnswersWhateverTheTableHolds_data() {
    QTest::addColumn<Records>("records");
    QTest::addColumn<QString>("error");      // the one error line the first click prints
    QTest::addColumn<QJsonObject>("record"); // the current record in every later state
    // The three arrays belong together by index: a value, its name for the row and the error
    // expected for it. The value 1e300 is a proper number, a 1 with 300 zeros and so 301 digits,
    // hence an error of its own.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), 1e300};
    const char* names[] = {"NaN", "infinity", "1e300"};
    const char* errors[] = {"„Tema” mezője nem szám", "„Tema” mezője nem szám",
                            "„Tema” mezőjében egy 301 jegyű szám áll"};
    for (int i = 0; i < 3; ++i) {
        Records r{letter(4, 1, 1), letter(4, 2, 1)};
        // pxlib cannot store a NaN; the test stores 12345 and puts a NaN's bytes in its place.
        r[0].tema = std::isnan(bad[i]) ? 12345.0 : bad[i];
        // Only Tema becomes null; the other fields of the same record are still given. This holds
        // for 1e300 too, although JSON could write that number.
        QTest::newRow(qPrintable(QStringLiteral("Tema holds %1").arg(QLatin1String(names[i]))))
            << r << QString::fromUtf8(errors[i])
            << QJsonObject{{QString::fromUtf8("Válasz"), 4},
                           {"Feladat", 1},
                           {"Szoveg", ""},
                           {"Tema", QJsonValue::Null}};
    }
    // Here the numbers are sound and the picture is cut short by 7 bytes. Tema is therefore
    // reported as 1, and the error speaks of the picture of record 1, counted from 1.
    Records damaged{letter(4, 1, 1), letter(4, 2, 1)};
    damaged[0].kep = testsupport::tinyBmp().chopped(7);
    QTest::newRow("a damaged picture")
        << damaged << QString::fromUtf8("1. rekord képe sérült, nem jeleníthető meg: csonka")
        << QJsonObject{
               {QString::fromUtf8("Válasz"), 4}, {"Feladat", 1}, {"Szoveg", ""}, {"Tema", 1}};
}

// A value the table cannot give is reported once and is null in the state, which every `state`
// still prints as its one line.
void DriverScenarioTest::stateAnswersWhateverTheTableHolds() {
    QFETCH(Records, records);
    QFETCH(QString, error);
    QFETCH(QJsonObject, record);
    const Lesson lesson(QStringLiteral("Olvenar"), records);
    // 12345 is the mark that the data function leaves for the NaN row. Both places must use the
    // same number, and no other record of the table may hold it as a real value.
    if (records[0].tema == 12345.0)
        QVERIFY(testsupport::storeNaNInPlaceOf(
            QDir(lesson.ws.tableFolder()).filePath(QStringLiteral("KVZ5.DB")), 12345.0));
    // Two states in a row after the failing click: printing the state reads the record again, and
    // this must not report the error a second time.
    const DriverResult r =
        lesson.run({"click tema1", "random 0 0", "click start", "state", "state"});
    QCOMPARE(r.states.size(), 2);
    QCOMPARE(r.messages().size(), 1);
    // The name ends at the dot on purpose: the message may speak of the .DB or of another file of
    // the same table.
    QVERIFY2(r.messages().front().startsWith(QStringLiteral("error: ")) &&
                 r.messages().front().contains(error) &&
                 r.messages().front().contains(QStringLiteral("KVZ5.")),
             qPrintable(r.messages().join(QLatin1Char('\n'))));
    // Both states must show the same: the bad record is still the current one, no picture is
    // loaded, and the memo of offset 0 is readable, so one bad field does not take the rest of the
    // record with it.
    for (const QJsonObject& state : r.states) {
        QCOMPARE(state[QStringLiteral("table")][QStringLiteral("record")].toObject(), record);
        QCOMPARE(state[QStringLiteral("controls")][QStringLiteral("DBImage1")]
                      [QStringLiteral("picture")],
                 QJsonValue(false));
        QCOMPARE(
            state[QStringLiteral("controls")][QStringLiteral("DBMemo1")][QStringLiteral("text")],
            QJsonValue(QStringLiteral("Kérdés 0")));
    }
}

QTEST_GUILESS_MAIN(DriverScenarioTest)
#include "tst_driver_scenarios.moc"
