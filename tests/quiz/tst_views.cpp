// The question memo and the picture view show the record a draw stops on, and only that one:
// the records a draw passes over never reach them, also when the draw stops on an error.
#include "Dispatch.h"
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
        << "Kestrane" << std::vector<int>{1, 0, 2} << QStringList{"tema2"}
        << std::vector<std::int64_t>{} << QStringList{"Kérdés 1"} << true;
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

QTEST_MAIN(ViewsTest)
#include "tst_views.moc"
