// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the window comes up and answers a key, on the offscreen platform.
#include "ControlNames.h"
#include "InfoOptions.h"
#include "MainWindow.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "QtHungarian.h"
#include "ScreenFonts.h"
#include "TForm1.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTranslator>

#include <benchmark/benchmark.h>

using namespace kviz;

namespace {

Tabla::Opener emptyTable() {
    return [] { return std::make_unique<MemoryQuestionSource>(std::vector<QuestionRecord>{}); };
}

// Start-up as the pupil waits for it: the form, the window with every control, shown.
void BM_OpenWindow(benchmark::State& state) {
    const Profile& profile = *allProfiles()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        TForm1 form(profile, emptyTable());
        MainWindow window(form);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.control(ctl::tema1));
    }
    state.SetLabel(profile.program.toStdString());
}
BENCHMARK(BM_OpenWindow)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// What every start now does before the window: look for --help and --version among the
// arguments (none on an ordinary start from the menu, a few of Qt's own at most), and the answer
// itself when asked.
void BM_StartupArguments(benchmark::State& state) {
    const QStringList ordinary{QStringLiteral("-style"), QStringLiteral("fusion")};
    const QStringList version{QStringLiteral("--version")};
    const QStringList& arguments = state.range(0) ? version : ordinary;
    for (auto _ : state)
        benchmark::DoNotOptimize(infoOptionAnswer(arguments, olvenarProfile()));
    state.SetLabel(state.range(0) ? "--version" : "ordinary start");
}
BENCHMARK(BM_StartupArguments)->DenseRange(0, 1)->Unit(benchmark::kNanosecond);

// Qt's Hungarian texts, loaded on every start before the window (the translator is removed
// again each time, so every round loads the file anew).
void BM_StartupQtHungarian(benchmark::State& state) {
    for (auto _ : state) {
        if (!installQtHungarian(*QCoreApplication::instance()))
            state.SkipWithError("Qt's Hungarian translation is not installed");
        state.PauseTiming();
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupQtHungarian)->Unit(benchmark::kMicrosecond);

// One typed letter and one backspace in the answer box, as key events through the whole path:
// event filter, FormInput, the change handler, the model and the redrawn box.
void BM_TypeIntoAnswerBox(benchmark::State& state) {
    TForm1 form(olvenarProfile(), emptyTable());
    MainWindow window(form);
    window.show();
    form.controls().setVisible(ctl::edit, true);
    form.controls().setFocus(ctl::edit);
    QWidget* edit = window.control(ctl::edit);
    const auto letter = [edit] {
        QKeyEvent key(QEvent::KeyPress, 0x150, Qt::ShiftModifier, QStringLiteral("Ő"));
        QApplication::sendEvent(edit, &key);
    };
    const auto backspace = [edit] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
    };
    letter();
    if (form.controls()[ctl::edit].text != QStringLiteral("Ő"))
        state.SkipWithError("the answer box did not follow the keys");
    backspace();
    for (auto _ : state) {
        letter();
        backspace();
    }
}
BENCHMARK(BM_TypeIntoAnswerBox)->Unit(benchmark::kMicrosecond);

// What start-up adds to load Tahoma: the copy that reports its Windows cell, once per font file.
void BM_TahomaWithWindowsCell(benchmark::State& state) {
    QFile file(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("Wine's Tahoma is not installed");
        return;
    }
    const QByteArray font = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(withWindowsCell(font));
}
BENCHMARK(BM_TahomaWithWindowsCell)->Unit(benchmark::kMicrosecond);

// A practice question and its letter answer, clicked as the pupil clicks them: the draw passes
// over 99 records of other topics; the views, the accessible names and the announcements follow.
void BM_PracticeQuestion(benchmark::State& state) {
    std::vector<QuestionRecord> records(100);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].valasz = 4;
        records[i].feladat = 1;
        records[i].tema = i + 1 == records.size() ? 1 : 2;
        records[i].memo = QStringLiteral("Kérdés %1: melyik az ÁRVÍZTŰRŐ tükörfúrógép?").arg(i);
    }
    auto random = std::make_unique<ScriptedRandom>();
    ScriptedRandom* scripted = random.get();
    TForm1 form(
        olvenarProfile(), [records] { return std::make_unique<MemoryQuestionSource>(records); },
        std::move(random));
    MainWindow window(form);
    window.show();
    FormInput& input = window.input();
    input.click(ctl::tema1);
    for (auto _ : state) {
        for (std::int64_t v = 0; v < 100; ++v)
            scripted->queue(v);
        input.click(ctl::start);
        input.click(ctl::a);
    }
    if (form.controls()[ctl::javit].text != QStringLiteral("OK"))
        state.SkipWithError("the question was not answered");
}
BENCHMARK(BM_PracticeQuestion)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
