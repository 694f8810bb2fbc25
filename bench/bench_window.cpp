// How fast the window comes up and answers a key, on the offscreen platform.
#include "InfoOptions.h"
#include "MainWindow.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "TForm1.h"

#include <QApplication>
#include <QKeyEvent>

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
        benchmark::DoNotOptimize(window.control(QStringLiteral("tema1")));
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

// One typed letter and one backspace in the answer box, as key events through the whole path:
// event filter, FormInput, the change handler, the model and the redrawn box.
void BM_TypeIntoAnswerBox(benchmark::State& state) {
    TForm1 form(olvenarProfile(), emptyTable());
    MainWindow window(form);
    window.show();
    form.controls().setVisible(QStringLiteral("edit"), true);
    form.controls().setFocus(QStringLiteral("edit"));
    QWidget* edit = window.control(QStringLiteral("edit"));
    const auto letter = [edit] {
        QKeyEvent key(QEvent::KeyPress, 0x150, Qt::ShiftModifier, QStringLiteral("Ő"));
        QApplication::sendEvent(edit, &key);
    };
    const auto backspace = [edit] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
    };
    letter();
    if (form.controls()[QStringLiteral("edit")].text != QStringLiteral("Ő"))
        state.SkipWithError("the answer box did not follow the keys");
    backspace();
    for (auto _ : state) {
        letter();
        backspace();
    }
}
BENCHMARK(BM_TypeIntoAnswerBox)->Unit(benchmark::kMicrosecond);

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
