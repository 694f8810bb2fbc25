// SPDX-License-Identifier: GPL-3.0-or-later
// The question memo and the picture view show the record a draw stops on, and only that one:
// the records a draw passes over never reach them, also when the draw stops on an error. What
// they cannot show is theirs alone: the question is asked and scored as any other.
#include "Dispatch.h"
#include "FormInput.h"
#include "PxFixture.h"
#include "QuizFixture.h"

#include <QTest>

using namespace kviz;
using namespace kviz::testing;

class ViewsTest : public QObject {
    Q_OBJECT
private slots:
    void drawShowsOnlyWhereItStops_data();
    void drawShowsOnlyWhereItStops();
    void damagedViewIsNoStepOfTheQuiz_data();
    void damagedViewIsNoStepOfTheQuiz();
};

void ViewsTest::drawShowsOnlyWhereItStops_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<std::vector<int>>("topics");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<std::vector<std::int64_t>>("draws");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("fails");

    // Tema 0 below stands for a value that cannot be read: the draw stops on that record.
    QTest::newRow("practice passes over other topics")
        << "kompetencia" << std::vector<int>{1, 2, 1, 2, 1} << QStringList{"tema2", "start"}
        << std::vector<std::int64_t>{0, 2, 3} << QStringList{"Kérdés 3"} << false;
    QTest::newRow("test passes over other topics")
        << "Olvenar" << std::vector<int>{2, 2, 3, 1} << QStringList{"tema1", "teszt"}
        << std::vector<std::int64_t>{0, 1, 2, 3} << QStringList{"Kérdés 3"} << false;
    QTest::newRow("summary passes over records and topics")
        << "Olvenar" << std::vector<int>{2, 1, 3} << QStringList{"tema5", "start"}
        << std::vector<std::int64_t>{0, 0, 1, 0} << QStringList{"Kérdés 1"} << false;
    QTest::newRow("topic choice walks the table, the test goes on to the run")
        << "Kestrane" << std::vector<int>{1, 1, 2, 2, 3} << QStringList{"tema2", "teszt"}
        << std::vector<std::int64_t>{1} << QStringList{"Kérdés 4", "Kérdés 2"} << false;
    QTest::newRow("a draw stopped by an error shows where it stopped")
        << "kompetencia" << std::vector<int>{1, 0, 2} << QStringList{"tema2", "start"}
        << std::vector<std::int64_t>{1} << QStringList{"Kérdés 1"} << true;
}

void ViewsTest::drawShowsOnlyWhereItStops() {
    QFETCH(QString, program);
    QFETCH(std::vector<int>, topics);
    QFETCH(QStringList, clicks);
    QFETCH(std::vector<std::int64_t>, draws);
    QFETCH(QStringList, shown);
    QFETCH(bool, fails);

    std::vector<QuestionRecord> records = questionsOfTopics(topics);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A sound picture of its own for each record: its width tells which record it belongs to.
        records[i].kep = testsupport::tinyBmp(int(i) + 1, 2);
        if (topics[i] == 0)
            records[i].tema = 1e12;
    }
    QuizFixture q(profileNamed(program), records);
    for (std::int64_t d : draws)
        q.random->queue(d);

    QStringList memos;
    QList<QByteArray> pictures;
    ControlModel& m = q.form->controls();
    // Every text and picture the views are given; showing or hiding the memo is no new text.
    QString memo;
    QByteArray picture;
    m.setChangeListener([&](const QString& name) {
        if (name == QLatin1String("DBMemo1") && m[name].text != memo)
            memos << (memo = m[name].text);
        if (name == QLatin1String("DBImage1") && m[name].picture != picture)
            pictures << (picture = m[name].picture);
    });

    bool failed = false;
    for (const QString& click : clicks)
        failed = runGuarded([&] { (q.form.get()->*q.form->clickHandler(click))(); }) || failed;

    QCOMPARE(failed, fails);
    QCOMPARE(memos, shown);
    // The views show the table's current record, as they did when they followed every move.
    QCOMPARE(q.text("DBMemo1"), QStringLiteral("Kérdés %1").arg(q.offset()));
    if (q.form->profile().hasPicture) {
        QCOMPARE(pictures.size(), shown.size());
        QCOMPARE(m["DBImage1"].picture, testsupport::tinyBmp(int(q.offset()) + 1, 2));
    }
}

void ViewsTest::damagedViewIsNoStepOfTheQuiz_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("damage"); // "memo" or "picture"
    QTest::addColumn<bool>("test");      // a whole test, else a practice round
    for (const Profile* p : allProfiles())
        for (const bool typed : {false, true})
            for (const QString& damage : {QStringLiteral("memo"), QStringLiteral("picture")})
                for (const bool test : {false, true}) {
                    if (damage == QLatin1String("picture") && !p->hasPicture)
                        continue;
                    const QString name =
                        QStringLiteral("%1, %2 question, %3, %4")
                            .arg(p->program, QLatin1String(typed ? "typed" : "letter"), damage,
                                 QLatin1String(test ? "test" : "practice"));
                    QTest::newRow(qPrintable(name)) << p->program << typed << damage << test;
                }
}

// A record whose memo cannot be read or whose picture is damaged is drawn, counted, offered,
// answered and scored exactly as a sound one; its view stays empty and the step that showed it
// reports it once, when the step is over.
void ViewsTest::damagedViewIsNoStepOfTheQuiz() {
    QFETCH(QString, program);
    QFETCH(bool, typed);
    QFETCH(QString, damage);
    QFETCH(bool, test);

    const Profile& profile = profileNamed(program);
    // Record 1 is damaged, record 2 is sound; both of topic 1, so every draw shows one of them.
    std::vector<QuestionRecord> records;
    for (int i = 0; i < 2; ++i) {
        QuestionRecord r = typed ? typedQuestion(QStringLiteral("ab"), 1) : letterQuestion(4, 2, 1);
        r.memo = QStringLiteral("Kérdés %1").arg(i);
        r.kep = testsupport::tinyBmp(4, 2);
        records.push_back(r);
    }
    std::vector<std::int32_t> unreadableMemos;
    if (damage == QLatin1String("memo"))
        unreadableMemos.push_back(0);
    else
        records[0].kep = testsupport::tinyBmp(4, 2).chopped(10);
    auto random = std::make_unique<ScriptedRandom>();
    ScriptedRandom* draws = random.get();
    TForm1 form(
        profile,
        [records, unreadableMemos] {
            return std::make_unique<UnreadableMemos>(records, unreadableMemos);
        },
        std::move(random), std::make_unique<SettableClock>());
    QStringList errors;
    FormInput input(form, [&errors](const std::function<void()>& handler) {
        if (const auto message = runGuarded(handler))
            errors << *message;
    });
    ControlModel& m = form.controls();

    const std::int32_t worth = pointsOf(typed ? kTypedQuestion : 4);
    const int questions = test ? profile.testLength : 6;
    input.click(QStringLiteral("tema1"));
    QCOMPARE(errors, QStringList());
    for (int n = 1; n <= questions; ++n) {
        // Every other question lands on the damaged record, whatever the program's draw is.
        draws->queue(n % 2 ? 0 : 1);
        input.click(QString::fromLatin1(test ? "teszt" : "start"));
        const bool onDamaged = form.tabla().offset() == 0;
        QCOMPARE(errors.size(), onDamaged ? 1 : 0);
        if (onDamaged) {
            QVERIFY2(errors.front().contains(QStringLiteral("1. rekord")), qPrintable(errors[0]));
            const bool memo = damage == QLatin1String("memo");
            QCOMPARE(m["DBMemo1"].text, memo ? QString() : QStringLiteral("Kérdés 0"));
            if (profile.hasPicture)
                QCOMPARE(m["DBImage1"].picture.isEmpty(), !memo);
        }
        errors.clear();

        QCOMPARE(form.questionNo, n);
        QCOMPARE(m["sor"].text, QString::number(n));
        QCOMPARE(form.maxPoints, n * worth);
        QString letters;
        for (const QString& l : profile.answerButtons)
            if (m[l].enabled)
                letters += l;
        QCOMPARE(letters, typed ? QString() : QStringLiteral("abcd"));
        QCOMPARE(m["edit"].visible, typed);

        if (typed)
            input.type(QStringLiteral("ab"));
        else
            input.click(QStringLiteral("b"));
        QCOMPARE(errors, QStringList());
        QCOMPARE(form.points, n * worth);
        QCOMPARE(m["jegy"].text, QStringLiteral("100%"));
    }
    input.click(QString::fromLatin1(test ? "teszt" : "jegy"));
    QCOMPARE(errors, QStringList());
    QCOMPARE(form.points, form.maxPoints);
    QCOMPARE(m["jegy"].text, QStringLiteral("5"));
}

QTEST_MAIN(ViewsTest)
#include "tst_views.moc"
