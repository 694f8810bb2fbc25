// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "ResultsViews.h"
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
QString terminalTable(const ResultsTable& table) {
    std::vector<QStringList> cells{table.columns};
    cells.insert(cells.end(), table.rows.begin(), table.rows.end());
    std::vector<qsizetype> width(table.columns.size(), 0);
    for (const QStringList& row : cells)
        for (qsizetype c = 0; c < row.size(); ++c)
            width[c] = std::max(width[c], row[c].size());
    QString out;
    for (const QStringList& row : cells) {
        QStringList padded;
        for (qsizetype c = 0; c < row.size(); ++c)
            padded << (table.numeric[std::size_t(c)] ? row[c].rightJustified(width[c])
                                                     : row[c].leftJustified(width[c]));
        QString line = padded.join(QStringLiteral("  "));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    return out;
}

void writeCsv(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw ResultsError(msg::MergedFileNotCreated, {shownPath(path), fileCause(file, errno)});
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
    const auto args =
        parseCommandArgs(QStringLiteral("eredmenyek"), arguments,
                         {{QStringLiteral("tol"), QStringLiteral("ig"), QStringLiteral("program"),
                           QStringLiteral("csv"), QStringLiteral("naplo")},
                          {QStringLiteral("osztaly"), QStringLiteral("kerdesek")},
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
    const bool byClass = args->isSet(QStringLiteral("osztaly"));
    const bool byQuestion = args->isSet(QStringLiteral("kerdesek"));
    if (byClass && byQuestion)
        return wrongUsage(msg::OneResultsView, {}, args->command);
    const QString csvPath = args->option(QStringLiteral("csv"));
    const QString registerPath = args->option(QStringLiteral("naplo"));
    // Written into the results folder, a file would be read as one more result.
    for (const QString& out : {csvPath, registerPath})
        if (!out.isEmpty() && insideFolder(out, folder))
            return wrongUsage(msg::MergedFileInsideFolder, {shownPath(out)}, args->command);

    try {
        const MergedResults merged = mergeResultsFolder(folder, filter);
        QTextStream err(stderr);
        for (const SkippedLine& s : merged.skipped) {
            err << describeSkipped(s) << '\n';
        }
        err.flush();
        const ResultsTable table = byClass      ? classView(merged.rows)
                                   : byQuestion ? questionView(questionStats(merged.rows))
                                                : pupilView(merged.rows);
        if (!registerPath.isEmpty()) {
            const QByteArray bytes = registerCsv(merged.rows);
            writeCsv(registerPath, bytes);
            printOut(render(msg::ResultsRegisterDone,
                            {QString::number(bytes.count('\n') - 1), shownPath(registerPath)}));
        }
        if (!csvPath.isEmpty()) {
            writeCsv(csvPath,
                     byClass || byQuestion ? tableCsv(table) : mergedResultsCsv(merged.rows));
            printOut(render(msg::ResultsCsvDone,
                            {QString::number(table.rows.size()), shownPath(csvPath)}));
        } else if (registerPath.isEmpty() && table.rows.empty()) {
            printOut(render(msg::ResultsNoneFound, {shownPath(folder)}));
        } else if (registerPath.isEmpty()) {
            QTextStream(stdout) << terminalTable(table);
            if (!table.note.isEmpty())
                printOut(QLatin1Char('\n') + table.note);
        }
        return merged.skipped.empty() ? 0 : 1;
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
