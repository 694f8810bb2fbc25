// SPDX-License-Identifier: GPL-3.0-or-later
// What the end-to-end scenarios pay for the headless driver: starting a quiz-driver process up to
// its first state line, and printing one state line of a form in the middle of a test.
#include "DriverSession.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace kviz;

namespace {

// 300 letter questions in four topic runs, as large as a real bank.
std::vector<QuestionRecord> bank() {
    std::vector<QuestionRecord> records;
    for (int i = 0; i < 300; ++i) {
        QuestionRecord r;
        r.valasz = 4 + i % 3;
        r.feladat = 1;
        r.szoveg = QStringLiteral("válasz");
        r.tema = 1 + i * 4 / 300;
        r.memo = QStringLiteral("Kérdés %1: mi a helyes válasz erre a kérdésre?").arg(i + 1);
        records.push_back(std::move(r));
    }
    return records;
}

// A grade-5 form twenty questions into a test: every control set, usedRecords full.
std::unique_ptr<DriverSession> sessionInATest(std::function<void(const QByteArray&)> out) {
    auto records = std::make_shared<const std::vector<QuestionRecord>>(bank());
    auto session = std::make_unique<DriverSession>(
        olvenarProfile(), [records] { return std::make_unique<MemoryQuestionSource>(*records); },
        std::move(out));
    session->execute(QStringLiteral("click tema1"));
    for (int i = 0; i < 20; ++i) {
        session->execute(QStringLiteral("random %1").arg(i));
        session->execute(QStringLiteral("click teszt"));
        session->execute(QStringLiteral("click a"));
    }
    return session;
}

void BM_StateLine(benchmark::State& state) {
    std::size_t bytes = 0;
    auto session = sessionInATest([&bytes](const QByteArray& line) {
        bytes += static_cast<std::size_t>(line.size());
        benchmark::DoNotOptimize(line.constData());
    });
    for (auto _ : state)
        session->execute(QStringLiteral("state"));
    state.counters["bytes/line"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StateLine);

// Wall time from starting the process to reading its first state line.
void BM_DriverStartToFirstState(benchmark::State& state) {
    for (auto _ : state) {
        QProcess p;
        const auto started = std::chrono::steady_clock::now();
        p.start(QStringLiteral(KVIZ_DRIVER_PATH), {QStringLiteral("Kestrane")});
        p.write("state\n");
        while (!p.canReadLine() && p.waitForReadyRead(10000)) {
        }
        const auto elapsed = std::chrono::steady_clock::now() - started;
        if (!p.canReadLine())
            state.SkipWithError("no state line from quiz-driver");
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        p.closeWriteChannel();
        p.waitForFinished();
    }
}
BENCHMARK(BM_DriverStartToFirstState)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
