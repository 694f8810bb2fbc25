// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping a test's result adds to the grade handler: the grade of a test without a results
// folder, with a fixed folder, and with the folder looked up in the alias file as the programs do;
// and the parts: the test as a file, the file created, flushed and renamed into place.

#include "Clock.h"
#include "ControlNames.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "RandomSource.h"
#include "ResultCsv.h"
#include "ResultFile.h"
#include "ResultSink.h"
#include "ResultsMerge.h"
#include "ResultsViews.h"
#include "TForm1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace kviz;

namespace {

std::vector<QuestionRecord> bank() {
    std::vector<QuestionRecord> records;
    for (int i = 0; i < 300; ++i) {
        QuestionRecord r;
        r.valasz = 4;
        r.feladat = 1;
        r.tema = 1 + i * 4 / 300;
        r.memo = QStringLiteral("Kérdés %1").arg(i + 1);
        records.push_back(std::move(r));
    }
    return records;
}

enum Kept { Nowhere, InAFolder, ThroughTheAlias };

std::unique_ptr<ResultSink> sink(Kept kept, const QTemporaryDir& dir) {
    switch (kept) {
    case Nowhere:
        return std::make_unique<NoResults>();
    case InAFolder:
        return std::make_unique<FolderResults>(
            [folder = dir.path()]() -> std::optional<QString> { return folder; });
    case ThroughTheAlias: {
        const QString ini = dir.filePath(QStringLiteral("aliases.ini"));
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write("[konyvtar]\npath = .\n\n[eredmenyek]\npath = .\n");
        qputenv("KVIZ_ALIASES", QFile::encodeName(ini));
        return resultsFromAliases();
    }
    }
    return nullptr;
}

// One test question, its answer, then the grade asked for: the grade of a test each time. Only
// the grade differs between the cases; the question is the same work in each.
void TestQuestionThenGrade(benchmark::State& state) {
    QTemporaryDir dir;
    const auto records = std::make_shared<const std::vector<QuestionRecord>>(bank());
    TForm1 form(
        olvenarProfile(), [records] { return std::make_unique<MemoryQuestionSource>(*records); },
        std::make_unique<SystemRandom>(), std::make_unique<SettableClock>(),
        sink(Kept(state.range(0)), dir));
    form.tema1Click();
    for (auto _ : state) {
        form.menuClick();
        form.tema1Click();
        form.tesztClick();
        // Where results are kept, the pupil confirms the name typed the first time.
        if (form.controls().pupilDialogShown()) {
            form.pupilEdited(ctl::tanulonev, QStringLiteral("Kiss Anna"));
            form.tanuloOKClick();
        }
        form.aClick();
        form.jegyClick();
    }
    state.SetLabel(state.range(0) == Nowhere     ? "no results folder"
                   : state.range(0) == InAFolder ? "results folder"
                                                 : "results folder from the alias file");
    qunsetenv("KVIZ_ALIASES");
}
BENCHMARK(TestQuestionThenGrade)
    ->DenseRange(Nowhere, ThroughTheAlias)
    ->Unit(benchmark::kMicrosecond);

TestResult twentyQuestions() {
    TestResult r;
    r.when = QDateTime::currentDateTime();
    r.machine = QStringLiteral("GEP07");
    r.login = QStringLiteral("diak");
    r.name = QStringLiteral("Kiss Anna");
    r.group = QStringLiteral("6.b");
    r.program = QStringLiteral("Olvenar");
    r.topic = 3;
    r.topicTitle = QStringLiteral("Számológép");
    r.questions = 20;
    r.points = 68;
    r.maxPoints = 80;
    r.percent = 85;
    r.grade = QStringLiteral("4");
    for (int i = 0; i < 20; ++i)
        r.asked.push_back({i * 7 + 1, QStringLiteral("Mit jelent a rövidítés: CPU? (%1)").arg(i),
                           QStringLiteral("B"), i % 3 ? QStringLiteral("B") : QStringLiteral("C"),
                           i % 3 != 0, i % 3 ? 4 : 0, 4});
    return r;
}

void TestAsAFile(benchmark::State& state) {
    const TestResult r = twentyQuestions();
    for (auto _ : state)
        benchmark::DoNotOptimize(testFileBytes(r));
}
BENCHMARK(TestAsAFile);

// A test's file created, written whole under its temporary name, flushed and renamed, on this
// machine's disk.
void WriteOneTestFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray bytes = testFileBytes(twentyQuestions());
    for (auto _ : state)
        writeNewResultsFile(
            dir.path(),
            testFileName(QStringLiteral("GEP07"), QDateTime::currentDateTime(), unguessablePart()),
            bytes);
}
BENCHMARK(WriteOneTestFile)->Unit(benchmark::kMicrosecond);

// The teacher's merge of a term's results: 10 000 test files of 20 questions each, read, checked
// and merged, then the question view worked out. The peak memory of the process is reported.
void MergeTenThousandTests(benchmark::State& state) {
    QTemporaryDir dir;
    TestResult r = twentyQuestions();
    for (int i = 0; i < 10000; ++i) {
        r.name = QStringLiteral("Tanuló %1").arg(i % 600);
        r.when =
            QDateTime(QDate(2026, 9, 1), QTime(8, 0), Qt::OffsetFromUTC, 3600).addSecs(i * 600);
        writeNewResultsFile(dir.path(), testFileName(r.machine, r.when, unguessablePart()),
                            testFileBytes(r));
    }
    for (auto _ : state) {
        const MergedResults merged = mergeResultsFolder(dir.path());
        benchmark::DoNotOptimize(questionStats(merged.rows));
        if (merged.rows.size() != 10000)
            std::abort();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(MergeTenThousandTests)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
