// SPDX-License-Identifier: GPL-3.0-or-later
#include "MergedTable.h"

#include "Csv.h"
#include "ResultCsv.h"

namespace kviz {

namespace {

// Turns merged results into text in two shapes: cells for a table and a fuller CSV file. The
// headings, the cells and the Column enum are separate lists tied only by position, and
// isNumberColumn and mergedSortValue rely on that order. Sorting goes back to the record's own
// values where the cell's text would sort wrongly, and uses the cell for the rest. The CSV has
// headings and columns of its own, apart from the enum.
QString durationOf(const TestResult& r) {
    return r.secondsUsed ? durationText(*r.secondsUsed) : QString();
}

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
    static const QStringList columns{
        QStringLiteral("Név"),         QStringLiteral("Osztály"),  QStringLiteral("Program"),
        QStringLiteral("Téma"),        QStringLiteral("Időpont"),  QStringLiteral("Pont"),
        QStringLiteral("%"),           QStringLiteral("Jegy"),     QStringLiteral("Idő"),
        QStringLiteral("Befejezés"),   QStringLiteral("Kísérlet"), QStringLiteral("Gép"),
        QStringLiteral("Felhasználó"),
    };
    return columns;
}

bool isNumberColumn(qsizetype column) {
    // Holds because Points, Percent, Grade and Duration stand side by side in the enum, at 5 to 8;
    // a text column put between them would count as numbers.
    return column >= Points && column <= Duration;
}

QString attemptText(const MergedResult& row) {
    return row.attempts > 1 ? QStringLiteral("%1/%2").arg(row.attempt).arg(row.attempts)
                            : QString();
}

QString attemptsNote() {
    return QStringLiteral(
        "Kísérlet: ugyanaz a tanuló (név és osztály) ugyanazt a tesztet (program "
        "és téma) többször írta; a sorszám az időrend. Név nélküli, korábbi "
        "eredményeknél: ugyanazon a gépen, ugyanazzal a felhasználóval, ugyanazon "
        "a napon.");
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

QVariant mergedSortValue(const MergedResult& row, qsizetype column) {
    const TestResult& r = row.result;
    // As text, "10/20" would come before "9/20". Time compares the full instant, so two tests
    // written within the same minute still sort apart although their cells read alike.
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
        // A record without a duration sorts below one of 0 seconds.
        return r.secondsUsed.value_or(-1);
    default:
        // value() gives an empty string for a position past the last cell, so an unknown column
        // sorts as equal instead of failing.
        return mergedTableCells(row).value(column).toCaseFolded();
    }
}

QByteArray mergedResultsCsv(const std::vector<MergedResult>& rows) {
    // Time and UTC offset, topic number and title, points and maximum each get their own column
    // here. The headings must keep the order of the fields appended per row below.
    QByteArray bytes =
        csv::kUtf8Mark.toByteArray() +
        csvLine({QStringLiteral("Név"), QStringLiteral("Osztály"), QStringLiteral("Program"),
                 QStringLiteral("Téma"), QStringLiteral("Témakör"), QStringLiteral("Időpont"),
                 QStringLiteral("UTC-eltérés"), QStringLiteral("Kérdések"), QStringLiteral("Pont"),
                 QStringLiteral("Max. pont"), QStringLiteral("Százalék"), QStringLiteral("Jegy"),
                 QStringLiteral("Idő"), QStringLiteral("Befejezés"), QStringLiteral("Kísérlet"),
                 QStringLiteral("Gép"), QStringLiteral("Felhasználó")});
    for (const MergedResult& m : rows) {
        const TestResult& r = m.result;
        bytes += csvLine({r.name, r.group, r.program, QString::number(r.topic), r.topicTitle,
                          spreadsheetTime(r.when), utcOffsetText(r.when),
                          QString::number(r.questions), QString::number(r.points),
                          QString::number(r.maxPoints), QString::number(r.percent), r.grade,
                          durationOf(r), testEndText(r.end), attemptText(m), r.machine, r.login});
    }
    return bytes;
}

} // namespace kviz
