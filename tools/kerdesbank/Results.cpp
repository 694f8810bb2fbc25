// kerdesbank eredmenyek: every machine's test results from the shared results folder, merged into
// one table for the teacher, on the terminal or into one CSV file.
#include "CommandLine.h"
#include "Commands.h"
#include "KerdesbankMessages.h"
#include "MergedTable.h"
#include "Paths.h"
#include "Profile.h"
#include "ResultsError.h"
#include "ResultsMerge.h"
#include "ResultsMessages.h"
#include "SystemErrors.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>

namespace kviz::kerdesbank {

namespace {

// "2026-12-15", or as Hungarians write it, "2026.12.15." (the last dot may be left out).
std::optional<QDate> dayOption(const CommandArgs& args, const QString& name, bool& ok) {
    if (!args.options.count(name))
        return std::nullopt;
    static const QRegularExpression shape(
        QStringLiteral("^([0-9]{4})[-.] ?([0-9]{1,2})[-.] ?([0-9]{1,2})\\.?$"));
    const QString text = args.option(name).trimmed();
    const QRegularExpressionMatch m = shape.match(text);
    const QDate day =
        m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                     : QDate();
    if (!day.isValid()) {
        ok = false;
        wrongUsage(msg::BadDateOption, {name, text}, args.command);
    }
    return day;
}

// The table on the terminal: columns as wide as their widest cell, numbers to the right.
QString terminalTable(const std::vector<MergedResult>& rows) {
    std::vector<QStringList> cells{mergedTableColumns()};
    for (const MergedResult& m : rows)
        cells.push_back(mergedTableCells(m));
    std::vector<qsizetype> width(mergedTableColumns().size(), 0);
    for (const QStringList& row : cells)
        for (qsizetype c = 0; c < row.size(); ++c)
            width[c] = std::max(width[c], row[c].size());
    QString out;
    for (const QStringList& row : cells) {
        QStringList padded;
        for (qsizetype c = 0; c < row.size(); ++c)
            padded << (isNumberColumn(c) ? row[c].rightJustified(width[c])
                                         : row[c].leftJustified(width[c]));
        out += padded.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    }
    return out;
}

void writeMergedCsv(const QString& path, const std::vector<MergedResult>& rows) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw ResultsError(msg::MergedFileNotCreated, {shownPath(path), fileCause(file, errno)});
    const QByteArray bytes = mergedResultsCsv(rows);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw ResultsError(msg::MergedFileNotWritten, {shownPath(path), fileCause(file, errno)});
}

bool insideFolder(const QString& file, const QString& folder) {
    const QString fileDir = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    return !fileDir.isEmpty() && fileDir == QFileInfo(folder).canonicalFilePath();
}

} // namespace

int resultsCommand(const QStringList& arguments) {
    const auto args = parseCommandArgs(QStringLiteral("eredmenyek"), arguments,
                                       {{QStringLiteral("tol"), QStringLiteral("ig"),
                                         QStringLiteral("program"), QStringLiteral("csv")},
                                        {},
                                        1});
    if (!args)
        return 2;
    const QString& folder = args->positional[0];
    bool ok = true;
    ResultsFilter filter;
    filter.from = dayOption(*args, QStringLiteral("tol"), ok);
    if (ok)
        filter.to = dayOption(*args, QStringLiteral("ig"), ok);
    if (!ok)
        return 2;
    if (filter.from && filter.to && *filter.to < *filter.from)
        return wrongUsage(msg::DatesReversed, {}, args->command);
    // The same program names as every other command: "olvenar" is Olvenar. No file name to go by.
    const std::optional<const Profile*> program = programOption(*args, QString());
    if (!program)
        return 2;
    if (*program)
        filter.program = (*program)->program;
    const QString csvPath = args->option(QStringLiteral("csv"));
    // Written into the results folder, the merged file would be read as one more machine's.
    if (!csvPath.isEmpty() && insideFolder(csvPath, folder))
        return wrongUsage(msg::MergedFileInsideFolder, {shownPath(csvPath)}, args->command);

    try {
        const MergedResults merged = mergeResultsFolder(folder, filter);
        QTextStream err(stderr);
        for (const SkippedLine& s : merged.skipped) {
            err << describeSkipped(s) << '\n';
        }
        err.flush();
        if (!csvPath.isEmpty()) {
            writeMergedCsv(csvPath, merged.rows);
            printOut(QStringLiteral("Kész: %1 eredmény a(z) „%2” fájlban.")
                         .arg(merged.rows.size())
                         .arg(shownPath(csvPath)));
        } else if (merged.rows.empty()) {
            printOut(QStringLiteral("Nincs a feltételeknek megfelelő eredmény a(z) „%1” mappában.")
                         .arg(shownPath(folder)));
        } else {
            QTextStream(stdout) << terminalTable(merged.rows);
            const bool repeats = std::any_of(merged.rows.begin(), merged.rows.end(),
                                             [](const MergedResult& m) { return m.attempts > 1; });
            if (repeats)
                printOut(QStringLiteral("\nKísérlet: ugyanaz a teszt (program és téma) ugyanazon a "
                                        "gépen, ugyanazzal a felhasználóval, ugyanazon a napon "
                                        "többször; a sorszám az időrend."));
        }
        return merged.skipped.empty() ? 0 : 1;
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
