// SPDX-License-Identifier: GPL-3.0-or-later
// The question editor on a big bank, on the offscreen platform: opening 10 000 questions with
// pictures into the window, and one edit of a question as far as the preview showing it.
#include "BankDocument.h"
#include "BankFiles.h"
#include "ControlNames.h"
#include "EditorWindow.h"
#include "PreviewPane.h"
#include "PxFixture.h"
#include "QuestionPanel.h"
#include "TForm1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kviz;
using namespace kviz::editor;

namespace {

constexpr int kQuestions = 10000;

// A grade-5 bank of 10 000 questions over the four topics, every fourth with a 64×48 picture,
// written once by pxlib.
const QString& bigBank() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("KVZ5.DB"));
        std::vector<QuestionRecord> records;
        const QByteArray picture = testsupport::tinyBmp(64, 48, 0x3366aa);
        for (int i = 0; i < kQuestions; ++i)
            records.push_back({i % 7 == 0 ? 10.0 : 4.0,
                               QStringLiteral("%1. kérdés: melyik állítás igaz a "
                                              "számítógépről?\r\nA) egy\r\nB) kettő")
                                   .arg(i + 1),
                               double(i % 4 + 1), QStringLiteral("válasz %1").arg(i),
                               double(i % 4 + 1), i % 4 == 0 ? picture : QByteArray()});
        testsupport::writeQuestionTable(p, records);
        return p;
    }();
    return path;
}

// Reading the bank's fields alone, as the editor reads them: what opening it is measured against
// (the window, its checks and the preview should take no more than three times this).
void BM_ReadBigBankFields(benchmark::State& state) {
    const QString& path = bigBank();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadBank(path).records.size());
}
BENCHMARK(BM_ReadBigBankFields)->Unit(benchmark::kMillisecond);

// Opening the bank in the window until the list, the checks and the preview stand.
void BM_OpenBigBank(benchmark::State& state) {
    EditorWindow window;
    window.show();
    const QString& path = bigBank();
    for (auto _ : state) {
        if (!window.openBank(path))
            state.SkipWithError("the bank did not open");
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.list()->model()->rowCount());
    }
    state.SetLabel(std::to_string(window.document().model().count()) + " questions");
}
BENCHMARK(BM_OpenBigBank)->Unit(benchmark::kMillisecond);

// One keystroke in the question text of a 10 000-question bank: the undo step, the checks of
// what it changed (the question itself; the bank as a whole only by its kept hashes and
// topics), the list, the fields and the pupil's window showing the new text.
void BM_EditToPreview(benchmark::State& state) {
    EditorWindow window;
    window.show();
    window.openBank(bigBank());
    window.selectRow(5000);
    QPlainTextEdit* memo = window.questionPanel()->memoEdit();
    int n = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("Szerkesztett kérdés %1").arg(++n);
        memo->setPlainText(text);
        if (window.preview()->form()->controls()[ctl::DBMemo1].text != text)
            state.SkipWithError("the preview did not follow the edit");
    }
}
BENCHMARK(BM_EditToPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
