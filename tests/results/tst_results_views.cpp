// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's views by class and by question, worked out by hand on a made-up class, and the
// export for the register.
#include "ResultsViews.h"

#include <QTest>

using namespace kviz;

namespace {

// A test of topic 1 of Olvenar by `name` of 5.b at `percent`, with its answers to the questions
// (record, answer): "A" is right.
MergedResult test(const QString& name, int percent, const QString& grade,
                  const std::vector<std::pair<int, QString>>& answers, int minute = 0) {
    MergedResult m;
    TestResult& r = m.result;
    r.when = QDateTime(QDate(2026, 12, 15), QTime(9, minute), Qt::OffsetFromUTC, 3600);
    r.name = name;
    r.group = QStringLiteral("5.b");
    r.program = QStringLiteral("Olvenar");
    r.topic = 1;
    r.topicTitle = QStringLiteral("Alapismeretek");
    r.percent = percent;
    r.grade = grade;
    static const QStringList texts{"", "Első kérdés", "Második kérdés", "Harmadik kérdés"};
    for (const auto& [record, answer] : answers)
        r.asked.push_back({record, texts[record], QStringLiteral("A"), answer,
                           answer == QLatin1String("A"), answer == QLatin1String("A") ? 4 : 0, 4});
    return m;
}

} // namespace

class ResultsViewsTest : public QObject {
    Q_OBJECT

private slots:
    void questionViewOfAMadeUpClass();
    void classView();
    void registerExport();
};

void ResultsViewsTest::questionViewOfAMadeUpClass() {
    // Six tests, ranked by their percentage: the top third is 90 and 80, the bottom third 30 and
    // 20. Question 1 tells good from weak: the top third both right, the bottom both wrong,
    // 1 − 0 = 1. Question 2 the other way round: the top third both wrong (C and D), the bottom
    // both right, 0 − 1 = −1, marked. Question 3, asked twice, has no thirds to compare.
    const std::vector<MergedResult> tests{
        test(QStringLiteral("Ács"), 90, "5", {{1, "A"}, {2, "C"}, {3, "A"}}),
        test(QStringLiteral("Bodó"), 80, "4", {{1, "A"}, {2, "D"}}),
        test(QStringLiteral("Cser"), 70, "3", {{1, "A"}, {2, "A"}}),
        test(QStringLiteral("Dénes"), 40, "2", {{1, "A"}, {2, "B"}}),
        test(QStringLiteral("Elek"), 30, "2", {{1, "B"}, {2, "A"}}),
        test(QStringLiteral("Fodor"), 20, "1", {{1, "B"}, {2, "A"}, {3, ""}}),
    };
    const std::vector<QuestionStats> stats = questionStats(tests);
    QCOMPARE(int(stats.size()), 3);
    QCOMPARE(stats[0].discrimination, 1.0);
    QCOMPARE(stats[1].discrimination, -1.0);
    QVERIFY(stats[1].suspicious() && !stats[0].suspicious());
    QCOMPARE(stats[2].discrimination, std::nullopt);

    // Right: 4 of 6 (67%), 3 of 6 (50%), 1 of 2. The most chosen wrong answer: B by 2 of 6
    // (33%); B, C and D once each, the first in the alphabet (17%); none where the wrong one was
    // left unanswered.
    const ResultsTable view = questionView(stats);
    QCOMPARE(view.rows,
             std::vector<QStringList>({
                 {"Olvenar", "1", "1", "Első kérdés", "A", "6", "67", "B", "33", "1,00", ""},
                 {"Olvenar", "1", "2", "Második kérdés", "A", "6", "50", "B", "17", "-1,00", "!"},
                 {"Olvenar", "1", "3", "Harmadik kérdés", "A", "2", "50", "", "", "", ""},
             }));
}

void ResultsViewsTest::classView() {
    // Anna got a 2, then a 4; Béla a 5, then a 3. Best 4 and 5 (average 4,50), last 4 and 3
    // (average 3,50); as the last grades: one 4, one 3. Results naming nobody are left out.
    std::vector<MergedResult> rows{
        test(QStringLiteral("Kiss Anna"), 40, "2", {}, 0),
        test(QStringLiteral("Nagy Béla"), 95, "5", {}, 5),
        test(QStringLiteral("kiss  anna"), 80, "4", {}, 10),
        test(QStringLiteral("Nagy Béla"), 60, "3", {}, 15),
        test(QString(), 100, "5", {}, 20),
    };
    const ResultsTable view = kviz::classView(rows);
    QCOMPARE(view.rows, std::vector<QStringList>({
                            {"Olvenar", "1 Alapismeretek", "5.b", "kiss anna", "4", "4", "2", ""},
                            {"Olvenar", "1 Alapismeretek", "5.b", "Nagy Béla", "5", "3", "2", ""},
                            {"Olvenar", "1 Alapismeretek", "5.b", "Átlag (2 tanuló)", "4,50",
                             "3,50", "4", "5: 0, 4: 1, 3: 1, 2: 0, 1: 0"},
                        }));
}

void ResultsViewsTest::registerExport() {
    std::vector<MergedResult> rows{
        test(QStringLiteral("Nagy Béla"), 95, "5", {}, 5),
        test(QStringLiteral("Kiss Anna"), 40, "2", {}, 0),
        test(QString(), 100, "5", {}, 20),
    };
    rows[0].result.group = QStringLiteral("5.a");
    QCOMPARE(registerCsv(rows),
             QByteArray("\xEF\xBB\xBF"
                        "Név;Osztály;Dátum;Téma;Jegy\r\n"
                        "Nagy Béla;5.a;2026-12-15;Olvenar: 1 Alapismeretek;5\r\n"
                        "Kiss Anna;5.b;2026-12-15;Olvenar: 1 Alapismeretek;2\r\n"));
}

QTEST_GUILESS_MAIN(ResultsViewsTest)
#include "tst_results_views.moc"
