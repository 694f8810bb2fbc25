#include "MergedTable.h"

#include "Csv.h"
#include "ResultCsv.h"

namespace kviz {

namespace {

QString durationOf(const TestResult& r) {
    return r.secondsUsed ? durationText(*r.secondsUsed) : QString();
}

} // namespace

const QStringList& mergedTableColumns() {
    static const QStringList columns{
        QStringLiteral("Gép"),     QStringLiteral("Időpont"),   QStringLiteral("Felhasználó"),
        QStringLiteral("Program"), QStringLiteral("Téma"),      QStringLiteral("Kérdés"),
        QStringLiteral("Pont"),    QStringLiteral("%"),         QStringLiteral("Jegy"),
        QStringLiteral("Idő"),     QStringLiteral("Befejezés"), QStringLiteral("Kísérlet"),
    };
    return columns;
}

bool isNumberColumn(qsizetype column) {
    return column >= 5 && column <= 9;
}

QString attemptText(const MergedResult& row) {
    return row.attempts > 1 ? QStringLiteral("%1/%2").arg(row.attempt).arg(row.attempts)
                            : QString();
}

QStringList mergedTableCells(const MergedResult& row) {
    const TestResult& r = row.result;
    return {r.machine,
            r.when.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
            r.login,
            r.program,
            QStringLiteral("%1 %2").arg(r.topic).arg(r.topicTitle),
            QString::number(r.questions),
            QStringLiteral("%1/%2").arg(r.points).arg(r.maxPoints),
            QString::number(r.percent),
            r.grade,
            durationOf(r),
            testEndText(r.end),
            attemptText(row)};
}

QByteArray mergedResultsCsv(const std::vector<MergedResult>& rows) {
    QByteArray bytes = csv::kUtf8Mark.toByteArray() +
                       csvLine(resultColumns() + QStringList{QStringLiteral("Kísérlet")});
    for (const MergedResult& m : rows) {
        const TestResult& r = m.result;
        bytes +=
            csvLine({isoLocalTime(r.when), r.machine, r.login, r.program, QString::number(r.topic),
                     r.topicTitle, QString::number(r.questions), QString::number(r.points),
                     QString::number(r.maxPoints), QString::number(r.percent), r.grade,
                     durationOf(r), testEndText(r.end), attemptText(m)});
    }
    return bytes;
}

} // namespace kviz
