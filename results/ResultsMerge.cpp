#include "ResultsMerge.h"

#include "Csv.h"
#include "Paths.h"
#include "ResultCsv.h"
#include "ResultsError.h"
#include "ResultsMessages.h"
#include "SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <map>
#include <tuple>

namespace kviz {

namespace {

bool kept(const TestResult& r, const ResultsFilter& filter) {
    const QDate day = r.when.date();
    if (filter.from && day < *filter.from)
        return false;
    if (filter.to && day > *filter.to)
        return false;
    return filter.program.isEmpty() || r.program.compare(filter.program, Qt::CaseInsensitive) == 0;
}

void readFile(const QString& path, const ResultsFilter& filter, MergedResults& out) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        out.skipped.push_back(
            {path, 0, render(msg::ResultsFileUnreadable, {fileCause(file, errno)})});
        return;
    }
    ++out.files;
    const QByteArray all = file.readAll();
    const QList<QByteArray> lines = all.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArrayView line = lines[i];
        if (i == 0 && line.startsWith(csv::kUtf8Mark))
            line = line.sliced(csv::kUtf8Mark.size());
        if (line.endsWith('\r'))
            line.chop(1);
        // Empty lines are what a spreadsheet leaves at the end; the header row may also stand
        // again where files were put together.
        if (line.isEmpty() || isResultsHeader(line))
            continue;
        auto parsed = parseResultLine(line);
        if (const QString* problem = std::get_if<QString>(&parsed)) {
            out.skipped.push_back({path, int(i + 1), *problem});
            continue;
        }
        TestResult& r = std::get<TestResult>(parsed);
        if (kept(r, filter))
            out.rows.push_back({std::move(r), 1, 1});
    }
}

// The attempts of one test: the same machine, login, program and topic on the same day.
using AttemptKey = std::tuple<QString, QString, QString, int, QDate>;

AttemptKey attemptKey(const TestResult& r) {
    return {r.machine, r.login, r.program, r.topic, r.when.date()};
}

} // namespace

MergedResults mergeResultsFolder(const QString& folder, const ResultsFilter& filter) {
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir())
        throw ResultsError(msg::ResultsFolderMissing, {shownPath(folder)});
    if (!QFileInfo(folder).isReadable())
        throw ResultsError(msg::ResultsFolderUnreadable, {shownPath(folder), systemCause(EACCES)});

    MergedResults out;
    // Name filters match without regard to case: GEP07.CSV is read too.
    for (const QString& name :
         dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        readFile(dir.filePath(name), filter, out);

    // Number the attempts of each test in time order.
    std::vector<MergedResult>& rows = out.rows;
    std::stable_sort(rows.begin(), rows.end(), [](const MergedResult& a, const MergedResult& b) {
        return a.result.when < b.result.when;
    });
    std::map<AttemptKey, std::vector<MergedResult*>> attempts;
    for (MergedResult& row : rows)
        attempts[attemptKey(row.result)].push_back(&row);
    std::map<AttemptKey, QDateTime> firstAttempt;
    for (auto& [key, group] : attempts) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            group[i]->attempt = int(i + 1);
            group[i]->attempts = int(group.size());
        }
        firstAttempt[key] = group.front()->result.when;
    }

    // By machine; within a machine in time order, with the later attempts of a test right after
    // its first one.
    std::stable_sort(
        rows.begin(), rows.end(), [&firstAttempt](const MergedResult& a, const MergedResult& b) {
            const int byMachine = a.result.machine.compare(b.result.machine, Qt::CaseInsensitive);
            if (byMachine != 0)
                return byMachine < 0;
            const AttemptKey ka = attemptKey(a.result);
            const AttemptKey kb = attemptKey(b.result);
            const QDateTime& fa = firstAttempt.at(ka);
            const QDateTime& fb = firstAttempt.at(kb);
            if (fa != fb)
                return fa < fb;
            if (ka != kb)
                return ka < kb;
            return a.attempt < b.attempt;
        });
    return out;
}

QString describeSkipped(const SkippedLine& skipped) {
    if (skipped.line == 0)
        return render(msg::ResultsFileSkipped, {shownPath(skipped.file), skipped.problem});
    return render(msg::ResultsLineSkipped,
                  {shownPath(skipped.file), QString::number(skipped.line), skipped.problem});
}

} // namespace kviz
