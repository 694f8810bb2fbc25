// SPDX-License-Identifier: GPL-3.0-or-later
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

// An earlier version's file of one machine: one test a line. A damaged line is left out alone.
void readMachineFile(const QString& path, const QByteArray& all, const ResultsFilter& filter,
                     MergedResults& out) {
    const QList<QByteArray> lines = all.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArrayView line = lines[i];
        if (i == 0 && line.startsWith(csv::kUtf8Mark))
            line = line.sliced(csv::kUtf8Mark.size());
        if (line.endsWith('\r'))
            line.chop(1);
        // Empty lines are what a spreadsheet leaves at the end; the header row may also stand
        // again where files were put together.
        if (line.isEmpty() || isMachineFileHeader(line))
            continue;
        auto parsed = parseMachineFileLine(line);
        if (const QString* problem = std::get_if<QString>(&parsed)) {
            out.skipped.push_back({path, int(i + 1), *problem});
            continue;
        }
        TestResult& r = std::get<TestResult>(parsed);
        if (kept(r, filter))
            out.rows.push_back({std::move(r), 1, 1});
    }
}

QByteArrayView firstLine(QByteArrayView all) {
    if (all.startsWith(csv::kUtf8Mark))
        all = all.sliced(csv::kUtf8Mark.size());
    const qsizetype end = all.indexOf('\n');
    QByteArrayView line = end < 0 ? all : all.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

void readFile(const QString& path, const ResultsFilter& filter, MergedResults& out) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        out.skipped.push_back(
            {path, 0, render(msg::ResultsFileUnreadable, {fileCause(file, errno)})});
        return;
    }
    const QByteArray all = file.readAll();
    switch (resultsFileKind(firstLine(all))) {
    case ResultsFileKind::Test: {
        auto parsed = parseTestFile(all);
        if (const FileFault* fault = std::get_if<FileFault>(&parsed)) {
            out.skipped.push_back({path, fault->line, fault->problem, true});
            return;
        }
        ++out.files;
        TestResult& r = std::get<TestResult>(parsed);
        if (kept(r, filter))
            out.rows.push_back({std::move(r), 1, 1});
        return;
    }
    case ResultsFileKind::Machine:
        ++out.files;
        readMachineFile(path, all, filter, out);
        return;
    case ResultsFileKind::Foreign:
        out.skipped.push_back({path, 0, render(msg::ResultsFileForeign, {})});
        return;
    }
}

// The attempts of one test: the same pupil, program and topic. A pupil who gave a name is known
// by the name and class, wherever and whenever the test was taken; earlier versions' results by
// the machine and login, on one day (a lab shares its logins among many pupils).
using AttemptKey = std::tuple<QString, QString, QString, int, QDate>;

AttemptKey attemptKey(const TestResult& r) {
    if (!r.name.isEmpty())
        return {pupilKey(r), QString(), r.program, r.topic, QDate()};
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
    // Name filters match without regard to case: GEP07.CSV is read too. A temporary file is a
    // save that never finished: the teacher is told of it.
    for (const QString& name :
         dir.entryList({QStringLiteral("*.csv"), QStringLiteral("*.tmp")},
                       QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
        if (name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
            out.skipped.push_back({dir.filePath(name), 0, render(msg::ResultsFileUnfinished, {})});
        else
            readFile(dir.filePath(name), filter, out);
    }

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

    // By pupil (class, then name; earlier versions' results, which name nobody, by machine and
    // login), then in time order, with the later attempts of a test right after its first one.
    const auto who = [](const TestResult& r) {
        return r.name.isEmpty() ? QStringList{QString(), QString(), r.machine.toCaseFolded(),
                                              r.login.toCaseFolded()}
                                : QStringList{r.group.simplified().toCaseFolded(),
                                              r.name.simplified().toCaseFolded()};
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&firstAttempt, &who](const MergedResult& a, const MergedResult& b) {
                         const QStringList wa = who(a.result);
                         const QStringList wb = who(b.result);
                         if (wa != wb)
                             return wa < wb;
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

QString pupilKey(const TestResult& r) {
    return r.name.simplified().toCaseFolded() + QLatin1Char('\n') +
           r.group.simplified().remove(QLatin1Char(' ')).toCaseFolded();
}

QString describeSkipped(const SkippedLine& skipped) {
    if (skipped.wholeTest)
        return render(msg::ResultsTestSkipped,
                      {shownPath(skipped.file), QString::number(skipped.line), skipped.problem});
    if (skipped.line == 0)
        return render(msg::ResultsFileSkipped, {shownPath(skipped.file), skipped.problem});
    return render(msg::ResultsLineSkipped,
                  {shownPath(skipped.file), QString::number(skipped.line), skipped.problem});
}

} // namespace kviz
