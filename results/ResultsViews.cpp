// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsViews.h"

#include "Csv.h"
#include "MergedTable.h"
#include "ResultCsv.h"
#include "ResultsMessages.h"

#include <algorithm>
#include <map>

namespace kviz {

namespace {

// "3,75": a Hungarian spreadsheet reads the comma as the decimal sign.
QString decimal(double value) {
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString percentOf(int part, int whole) {
    return whole > 0 ? QString::number(qRound(100.0 * part / whole)) : QString();
}

QString topicText(const TestResult& r) {
    return QStringLiteral("%1 %2").arg(r.topic).arg(r.topicTitle);
}

} // namespace

ResultsTable pupilView(const std::vector<MergedResult>& rows) {
    ResultsTable t;
    t.columns = mergedTableColumns();
    for (qsizetype c = 0; c < t.columns.size(); ++c)
        t.numeric.push_back(isNumberColumn(c));
    bool repeats = false;
    for (const MergedResult& m : rows) {
        t.rows.push_back(mergedTableCells(m));
        repeats = repeats || m.attempts > 1;
    }
    if (repeats)
        t.note = attemptsNote();
    return t;
}

ResultsTable classView(const std::vector<MergedResult>& rows) {
    // The rows come by pupil and time: the last one seen of a pupil's test is the last taken.
    struct Pupil {
        QString name;
        int best = 0;
        int last = 0;
        QDateTime lastWhen;
        int attempts = 0;
    };
    using TestOfClass = std::tuple<QString, int, QString, QString>; // program, topic, class, title
    std::map<TestOfClass, std::map<QString, Pupil>> tests;
    for (const MergedResult& m : rows) {
        const TestResult& r = m.result;
        if (r.name.isEmpty())
            continue;
        Pupil& p = tests[{r.program, r.topic, r.group.simplified(), r.topicTitle}][pupilKey(r)];
        const int grade = r.grade.toInt();
        if (p.attempts == 0 || r.when >= p.lastWhen) {
            p.name = r.name.simplified();
            p.last = grade;
            p.lastWhen = r.when;
        }
        p.best = std::max(p.best, grade);
        ++p.attempts;
    }

    ResultsTable t;
    t.columns = columnNames({&msg::ColumnProgram, &msg::ColumnTopic, &msg::ColumnGroup,
                             &msg::ColumnName, &msg::ColumnBest, &msg::ColumnLast,
                             &msg::ColumnTests, &msg::ColumnLastGrades});
    t.numeric = {false, false, false, false, true, true, true, false};
    for (const auto& [test, pupils] : tests) {
        const auto& [program, topic, group, title] = test;
        const QString topicCell = QStringLiteral("%1 %2").arg(topic).arg(title);
        std::vector<const Pupil*> byName;
        for (const auto& [key, p] : pupils)
            byName.push_back(&p);
        std::sort(byName.begin(), byName.end(), [](const Pupil* a, const Pupil* b) {
            return a->name.toCaseFolded() < b->name.toCaseFolded();
        });
        int bestSum = 0;
        int lastSum = 0;
        int attempts = 0;
        int count[6] = {};
        for (const Pupil* p : byName) {
            t.rows.push_back({program, topicCell, group, p->name, QString::number(p->best),
                              QString::number(p->last), QString::number(p->attempts), QString()});
            bestSum += p->best;
            lastSum += p->last;
            attempts += p->attempts;
            ++count[std::clamp(p->last, 0, 5)];
        }
        const double n = double(byName.size());
        t.rows.push_back(
            {program, topicCell, group, render(msg::ClassAverage, {QString::number(byName.size())}),
             decimal(bestSum / n), decimal(lastSum / n), QString::number(attempts),
             render(msg::GradeCounts, {QString::number(count[5]), QString::number(count[4]),
                                       QString::number(count[3]), QString::number(count[2]),
                                       QString::number(count[1])})});
    }
    t.note = render(msg::ClassViewNote, {});
    return t;
}

std::vector<QuestionStats> questionStats(const std::vector<MergedResult>& rows) {
    // Each test that asked a question, with the test's percentage and the answer given.
    struct Answer {
        int percent;
        bool right;
        QString given;
    };
    std::map<QuestionKey, std::vector<Answer>> answers;
    std::map<QuestionKey, QString> rightAnswers;
    for (const MergedResult& m : rows) {
        const TestResult& r = m.result;
        for (const AskedQuestion& q : r.asked) {
            const QuestionKey key{r.program, r.topic, q.record, q.text};
            answers[key].push_back({r.percent, q.right, q.answer});
            rightAnswers[key] = q.rightAnswer;
        }
    }

    std::vector<QuestionStats> out;
    for (auto& entry : answers) {
        const QuestionKey& key = entry.first;
        std::vector<Answer>& list = entry.second;
        QuestionStats s;
        s.key = key;
        s.rightAnswer = rightAnswers[key];
        s.asked = int(list.size());
        std::map<QString, int> wrong;
        for (const Answer& a : list) {
            if (a.right)
                ++s.right;
            else if (!a.given.isEmpty())
                ++wrong[a.given];
        }
        for (const auto& [given, n] : wrong)
            if (n > s.commonWrongCount) {
                s.commonWrong = given;
                s.commonWrongCount = n;
            }
        // The top and bottom thirds of the tests by their percentage; a third of fewer than
        // three tests is no group at all.
        const std::size_t third = list.size() / 3;
        if (third > 0) {
            std::stable_sort(list.begin(), list.end(), [](const Answer& a, const Answer& b) {
                return a.percent < b.percent;
            });
            const auto rightIn = [&list, third](std::size_t from) {
                return std::count_if(list.begin() + std::ptrdiff_t(from),
                                     list.begin() + std::ptrdiff_t(from + third),
                                     [](const Answer& a) { return a.right; });
            };
            s.discrimination = double(rightIn(list.size() - third) - rightIn(0)) / double(third);
        }
        out.push_back(std::move(s));
    }
    return out;
}

ResultsTable questionView(const std::vector<QuestionStats>& stats) {
    ResultsTable t;
    t.columns =
        columnNames({&msg::ColumnProgram, &msg::ColumnTopic, &msg::ColumnRecord,
                     &msg::ColumnQuestion, &msg::ColumnRightAnswer, &msg::ColumnAsked,
                     &msg::ColumnRightPercent, &msg::ColumnCommonWrong, &msg::ColumnWrongPercent,
                     &msg::ColumnDiscrimination, &msg::ColumnMark});
    t.numeric = {false, true, true, false, false, true, true, false, true, true, false};
    for (const QuestionStats& s : stats)
        t.rows.push_back(
            {s.key.program, QString::number(s.key.topic), QString::number(s.key.record), s.key.text,
             s.rightAnswer, QString::number(s.asked), percentOf(s.right, s.asked), s.commonWrong,
             s.commonWrong.isEmpty() ? QString() : percentOf(s.commonWrongCount, s.asked),
             s.discrimination ? decimal(*s.discrimination) : QString(),
             s.suspicious() ? QStringLiteral("!") : QString()});
    t.note = render(msg::QuestionViewNote, {});
    return t;
}

QByteArray tableCsv(const ResultsTable& table) {
    QByteArray bytes = csv::kUtf8Mark.toByteArray() + csvLine(table.columns);
    for (const QStringList& row : table.rows)
        bytes += csvLine(row);
    return bytes;
}

QByteArray registerCsv(const std::vector<MergedResult>& rows) {
    std::vector<const TestResult*> named;
    for (const MergedResult& m : rows)
        if (!m.result.name.isEmpty())
            named.push_back(&m.result);
    std::stable_sort(named.begin(), named.end(), [](const TestResult* a, const TestResult* b) {
        const QString ga = a->group.simplified().toCaseFolded();
        const QString gb = b->group.simplified().toCaseFolded();
        if (ga != gb)
            return ga < gb;
        const QString na = a->name.simplified().toCaseFolded();
        const QString nb = b->name.simplified().toCaseFolded();
        if (na != nb)
            return na < nb;
        return a->when < b->when;
    });
    QByteArray bytes = csv::kUtf8Mark.toByteArray() +
                       csvLine(columnNames({&msg::ColumnName, &msg::ColumnGroup, &msg::ColumnDate,
                                            &msg::ColumnTopic, &msg::ColumnGrade}));
    for (const TestResult* r : named)
        bytes += csvLine({r->name.simplified(), r->group.simplified(),
                          r->when.toString(QStringLiteral("yyyy-MM-dd")),
                          QStringLiteral("%1: %2").arg(r->program, topicText(*r)), r->grade});
    return bytes;
}

} // namespace kviz
