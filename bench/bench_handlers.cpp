// SPDX-License-Identifier: GPL-3.0-or-later
// What each handler costs over a question bank of realistic size (300 records in eight topic
// runs), and what the draws cost over a very large one (100 000 records).
#include "Clock.h"
#include "ControlNames.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "RandomSource.h"
#include "TForm1.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace kviz;

namespace {

// Records in runs of eight topics, the answer modes mixed as in the real banks.
std::vector<QuestionRecord> bank(int size) {
    std::vector<QuestionRecord> records;
    records.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        QuestionRecord r;
        const int mode = i % 7;
        // Six in seven records are letter questions, with valasz going 4, 5, 6, 4, 5, 6; the
        // seventh (i = 6, 13, ...) gets 10, a typed question.
        r.valasz = mode == 6 ? 10 : 4 + mode % 3;
        // Runs 1 to 4, so the right letter stays within even the smallest valasz of 4.
        r.feladat = 1 + i % 4;
        r.szoveg = QStringLiteral("válasz");
        // Multiplying before the integer division is what forms the runs: with 300 records, i = 75
        // gives 600 / 300 = 2 and so topic 3, which lasts up to i = 112. The largest product,
        // 99999 * 8, still fits an int.
        r.tema = 1 + i * 8 / size;
        r.memo = QStringLiteral("Kérdés %1: mi a helyes válasz erre a kérdésre?").arg(i + 1);
        records.push_back(std::move(r));
    }
    return records;
}

// The factory lambda holds the shared_ptr, so the records outlive this function and a source can
// be made from them whenever the form calls it.
std::unique_ptr<TForm1> formOver(const Profile& profile, int size) {
    auto records = std::make_shared<const std::vector<QuestionRecord>>(bank(size));
    auto clock = std::make_unique<SettableClock>();
    // Set before the move below, which leaves `clock` empty.
    clock->set(QTime(8, 5, 9));
    return std::make_unique<TForm1>(
        profile, [records] { return std::make_unique<MemoryQuestionSource>(*records); },
        std::make_unique<SystemRandom>(), std::move(clock));
}

// Any grade other than 5 or 6 falls through to kestraneProfile; the benchmarks pass 7 for it.
const Profile& profileOf(std::int64_t grade) {
    return grade == 5 ? olvenarProfile() : grade == 6 ? kompetenciaProfile() : kestraneProfile();
}

// The first argument is the grade, the second the bank size. Building the bank and the form stays
// outside the timed loop.
void TopicChoice(benchmark::State& state) {
    auto form = formOver(profileOf(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        form->tema3Click();
}
BENCHMARK(TopicChoice)->ArgsProduct({{5, 7}, {300, 100000}});

void PracticeQuestion(benchmark::State& state) {
    auto form = formOver(profileOf(state.range(0)), static_cast<int>(state.range(1)));
    // Chosen once, untimed: the loop then draws from topic 3, 38 of the 300 records.
    form->tema3Click();
    for (auto _ : state)
        form->startClick();
}
BENCHMARK(PracticeQuestion)->ArgsProduct({{5, 6, 7}, {300, 100000}});

// The program is fixed here, so the only argument is the bank size.
void SummaryQuestion(benchmark::State& state) {
    auto form = formOver(olvenarProfile(), static_cast<int>(state.range(0)));
    form->tema5Click();
    for (auto _ : state)
        form->startClick();
}
BENCHMARK(SummaryQuestion)->Arg(300)->Arg(100000);

// A test question each time; the count is set back so that every press asks one.
void TestQuestion(benchmark::State& state) {
    auto form = formOver(profileOf(state.range(0)), static_cast<int>(state.range(1)));
    form->tema3Click();
    for (auto _ : state) {
        form->testNo = 0;
        form->tesztClick();
    }
    // The loop puts back testNo but not usedCount, so this reports what the presses of the last
    // run left in it.
    state.counters["usedCount"] = form->usedCount;
}
BENCHMARK(TestQuestion)->ArgsProduct({{5, 6, 7}, {300, 100000}});

void LetterAnswer(benchmark::State& state) {
    auto form = formOver(profileOf(state.range(0)), 300);
    form->tema3Click();
    form->startClick();
    for (auto _ : state)
        form->aClick();
}
BENCHMARK(LetterAnswer)->Arg(5)->Arg(7);

void Ert(benchmark::State& state) {
    // The scores are written straight into the form, so no test has to be played first.
    auto form = formOver(olvenarProfile(), 300);
    form->points = 37;
    form->maxPoints = 52;
    for (auto _ : state)
        form->ert();
}
BENCHMARK(Ert);

// One change of the answer box per iteration, alternating a partial and a complete answer.
void TypedAnswer(benchmark::State& state) {
    auto form = formOver(olvenarProfile(), 300);
    const QString texts[] = {QStringLiteral("vál"), QStringLiteral("válasz")};
    int i = 0;
    // `i++ & 1` picks index 0, 1, 0, ..., so two calls in a row never pass the same text.
    for (auto _ : state)
        form->pupilEdited(ctl::edit, texts[i++ & 1]);
}
BENCHMARK(TypedAnswer);

void Grade(benchmark::State& state) {
    auto form = formOver(profileOf(state.range(0)), 300);
    form->points = 37;
    form->maxPoints = 52;
    for (auto _ : state) {
        // Both fields are put back before every press, so each iteration starts from the same
        // values; the points are set once.
        form->finished = false;
        form->testNo = 5;
        form->jegyClick();
    }
}
BENCHMARK(Grade)->Arg(5)->Arg(7);

void Menu(benchmark::State& state) {
    auto form = formOver(profileOf(state.range(0)), 300);
    for (auto _ : state)
        form->menuClick();
}
BENCHMARK(Menu)->Arg(5)->Arg(7);

// Nothing here moves the clock on from the 8:05:09 that formOver set.
void ClockTick(benchmark::State& state) {
    auto form = formOver(profileOf(state.range(0)), 300);
    form->tema3Click();
    form->startClick();
    for (auto _ : state)
        form->Timer1Timer();
}
BENCHMARK(ClockTick)->Arg(5)->Arg(7);

} // namespace

BENCHMARK_MAIN();
