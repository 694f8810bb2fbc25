// SPDX-License-Identifier: GPL-3.0-or-later
#include "MergedTable.h"

#include "Csv.h"
#include "ResultCsv.h"
#include "ResultsMessages.h"

namespace kviz {

namespace {

// Turns merged test results into two outputs: a row of display cells with a sort value per column,
// and a CSV file. The table's positions are shared by the Column enumerators, the list of
// headings, the cells and the sort values, so a column is added or moved in all of them together.
// The CSV has a wider list of its own, where values the table joins in one cell, such as points
// and maximum, stand apart. A test without a recorded duration gets an empty cell in both.
QString durationOf(const TestResult& r) {
    return r.secondsUsed ? durationText(*r.secondsUsed) : QString();
}

// The order is that of mergedTableColumns() and mergedTableCells(). Points to Duration must stay
// side by side, because isNumberColumn() tests them as one range.
enum Column {
    Name,
    Group,
    Program,
    Topic,
    Time,
    Points,
    Percent,
    Grade,
    Duration,
    End,
    Attempt,
    Machine,
    Login,
};

} // namespace

const QStringList& mergedTableColumns() {
    // Built at the first call and kept, so the reference handed out stays valid.
    static const QStringList columns =
        columnNames({&msg::ColumnName, &msg::ColumnGroup, &msg::ColumnProgram, &msg::ColumnTopic,
                     &msg::ColumnWhen, &msg::ColumnPoints, &msg::ColumnPercentSign,
                     &msg::ColumnGrade, &msg::ColumnDuration, &msg::ColumnEnd, &msg::ColumnAttempt,
                     &msg::ColumnMachine, &msg::ColumnLogin});
    return columns;
}

bool isNumberColumn(qsizetype column) {
    return column >= Points && column <= Duration;
}

QString attemptText(const MergedResult& row) {
    return row.attempts > 1 ? QStringLiteral("%1/%2").arg(row.attempt).arg(row.attempts)
                            : QString();
}

QString attemptsNote() {
    return render(msg::AttemptsNote, {});
}

QStringList mergedTableCells(const MergedResult& row) {
    const TestResult& r = row.result;
    return {r.name,
            r.group,
            r.program,
            QStringLiteral("%1 %2").arg(r.topic).arg(r.topicTitle),
            r.when.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
            QStringLiteral("%1/%2").arg(r.points).arg(r.maxPoints),
            QString::number(r.percent),
            r.grade,
            durationOf(r),
            testEndText(r.end),
            attemptText(row),
            r.machine,
            r.login};
}

// Points sort by the points reached alone, so 8/10 comes before 9/20. A missing duration counts as
// -1 and so sorts ahead of 0:00:00. Times compare as instants, whatever their UTC offsets. The
// remaining columns sort by their cell text, and a column out of range gives an empty string.
QVariant mergedSortValue(const MergedResult& row, qsizetype column) {
    const TestResult& r = row.result;
    switch (column) {
    case Topic:
        return r.topic;
    case Time:
        return r.when.toMSecsSinceEpoch();
    case Points:
        return r.points;
    case Percent:
        return r.percent;
    case Grade:
        return r.grade.toInt();
    case Duration:
        return r.secondsUsed.value_or(-1);
    default:
        return mergedTableCells(row).value(column).toCaseFolded();
    }
}

QByteArray mergedResultsCsv(const std::vector<MergedResult>& rows) {
    QByteArray bytes =
        csv::kUtf8Mark.toByteArray() +
        csvLine(columnNames({&msg::ColumnName, &msg::ColumnGroup, &msg::ColumnProgram,
                             &msg::ColumnTopic, &msg::ColumnTopicTitle, &msg::ColumnWhen,
                             &msg::ColumnUtcOffset, &msg::ColumnQuestions, &msg::ColumnPoints,
                             &msg::ColumnMaxPoints, &msg::ColumnPercent, &msg::ColumnGrade,
                             &msg::ColumnDuration, &msg::ColumnEnd, &msg::ColumnAttempt,
                             &msg::ColumnMachine, &msg::ColumnLogin}));
    for (const MergedResult& m : rows) {
        const TestResult& r = m.result;
        // The fields follow the header list above one for one; a change to either needs the same
        // change in the other.
        bytes += csvLine({r.name, r.group, r.program, QString::number(r.topic), r.topicTitle,
                          spreadsheetTime(r.when), utcOffsetText(r.when),
                          QString::number(r.questions), QString::number(r.points),
                          QString::number(r.maxPoints), QString::number(r.percent), r.grade,
                          durationOf(r), testEndText(r.end), attemptText(m), r.machine, r.login});
    }
    return bytes;
}

} // namespace kviz
