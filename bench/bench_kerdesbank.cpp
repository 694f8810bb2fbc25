// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank on a large bank: importing a 10 000-question CSV with phone photos (parse, look at
// and convert the pictures, write the .DB and .MB) and checking the table it gives; the writer
// alone, and reading a spreadsheet that names many pictures in one folder.
//
// Each import runs in a child process, so its peak memory can be read alone: the counter
// `peak_MiB` is the child's peak resident size. Two banks of 10 000 questions differ only in how
// many of them carry a photo; the import keeps one picture at a time, so the peak stays put.
#include "BankCheck.h"
#include "BankTable.h"
#include "ParadoxWriter.h"
#include "PictureConversion.h"
#include "Profile.h"
#include "QuestionCsv.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kviz;
using namespace kviz::bank;

namespace {

constexpr int kQuestions = 10000;
constexpr int kPhotoFiles = 20;

// A phone photo: 3000×2000 pixels of gradients, so the JPEG is as large as a real one.
QByteArray photo(int seed) {
    QImage image(3000, 2000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 3000, 2000);
    g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv((seed * 91) % 360, 120, 90));
    p.fillRect(image.rect(), g);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// A grade-5 shaped bank: topics 1-4, letter and typed questions, memos of two to seven lines, a
// photo (one of kPhotoFiles files) on every `photoEvery`-th question.
struct LargeBank {
    QTemporaryDir dir;
    QString csv;

    explicit LargeBank(int photoEvery) {
        for (int i = 0; i < kPhotoFiles; ++i) {
            QFile f(dir.filePath(QStringLiteral("foto%1.jpg").arg(i)));
            f.open(QIODevice::WriteOnly);
            f.write(photo(i));
        }
        QByteArray text("Válasz;Memo;Feladat;Szoveg;Tema;Kép\r\n");
        for (int i = 0; i < kQuestions; ++i) {
            const QByteArray topic = QByteArray::number(i % 4 + 1);
            const QByteArray picture =
                i % photoEvery == 0 ? "foto" + QByteArray::number(i % kPhotoFiles) + ".jpg" : "";
            if (i % 5 == 4)
                text += "10;\"Mennyi " + QByteArray::number(i) +
                        " és 12 összege?\nÍrd be számmal!\";;" + QByteArray::number(i + 12) + ";" +
                        topic + ";" + picture + "\r\n";
            else
                text +=
                    "6;\"Melyik állítás igaz a(z) " + QByteArray::number(i) +
                    ". kérdésre?\nA) az első\nB) a második, \"\"idézőjelben\"\"\nC) a harmadik\n"
                    "D) a negyedik\nE) az ötödik\nF) egyik sem\";" +
                    QByteArray::number(i % 6 + 1) + ";;" + topic + ";" + picture + "\r\n";
        }
        csv = dir.filePath(QStringLiteral("nagy.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }

    void import(const QString& table) const {
        const CsvBank bank = readQuestionCsv(csv);
        writeQuestionTable(table, CsvQuestionSource(bank, pictureViewSize(olvenarProfile())));
    }
};

const LargeBank& bank(int photoEvery) {
    static std::map<int, std::unique_ptr<LargeBank>> banks;
    auto& b = banks[photoEvery];
    if (!b)
        b = std::make_unique<LargeBank>(photoEvery);
    return *b;
}

// Runs `work` in a child process; returns the child's peak resident size in MiB, or -1.
template <typename Work> double peakMiBInChild(Work work) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// Argument: one question in N carries a photo (50: 200 photos; 5: 2000 photos).
void BM_ImportCsvWithPhotos(benchmark::State& state) {
    const LargeBank& b = bank(static_cast<int>(state.range(0)));
    const QString out = b.dir.filePath(QStringLiteral("KVZ5.DB"));
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, peakMiBInChild([&] { b.import(out); }));
    state.counters["photos"] = kQuestions / static_cast<double>(state.range(0));
    state.counters["peak_MiB"] = peak;
    state.counters["table_MiB"] =
        (QFileInfo(out).size() + QFileInfo(blobFilePath(out)).size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_ImportCsvWithPhotos)->Arg(50)->Arg(5)->Unit(benchmark::kSecond)->Iterations(1);

// One photo converted, in this process: what a single picture of the import costs.
void BM_ConvertPhoto(benchmark::State& state) {
    const QByteArray bytes = photo(1);
    const QSize view = pictureViewSize(olvenarProfile());
    for (auto _ : state)
        benchmark::DoNotOptimize(storedPicture(bytes, view));
}
BENCHMARK(BM_ConvertPhoto)->Unit(benchmark::kMillisecond);

void BM_CheckTable(benchmark::State& state) {
    const LargeBank& b = bank(50);
    const QString table = b.dir.filePath(QStringLiteral("KVZ5.DB"));
    if (!QFileInfo::exists(table))
        b.import(table);
    for (auto _ : state) {
        const OpenedBank opened = openBankTable(table, 0, true);
        benchmark::DoNotOptimize(checkBank(*opened.source, olvenarProfile()));
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_CheckTable)->Unit(benchmark::kMillisecond);

// The writer alone: 10 000 questions without pictures, memos past the part kept in the record.
void BM_WriteTable(benchmark::State& state) {
    std::vector<QuestionRecord> records;
    for (int i = 0; i < kQuestions; ++i)
        records.push_back(
            {i % 3 ? 4.0 : 10.0,
             QStringLiteral("Melyik állítás igaz a(z) %1. kérdésben? ").arg(i).repeated(4),
             double(i % 4 + 1),
             i % 3 ? QString() : QStringLiteral("válasz"),
             double(i % 4 + 1),
             {}});
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("valasz.db"));
    QuestionTableOptions options;
    options.withPicture = false;
    for (auto _ : state)
        writeQuestionTable(out, records, options);
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_WriteTable)->Unit(benchmark::kMillisecond);

// Reading a spreadsheet whose every row names its own picture in one folder of 2000 pictures:
// each name is found in the folder (without regard to case) and looked at.
void BM_ReadCsvNamingPictures(benchmark::State& state) {
    constexpr int kRows = 2000;
    QTemporaryDir dir;
    QImage image(8, 8, QImage::Format_RGB888);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    QByteArray csv = "Témakör;Kérdés;Válaszlehetőségek száma;Helyes válasz;Beírandó válasz;Kép\n";
    for (int i = 0; i < kRows; ++i) {
        QFile f(dir.filePath(QStringLiteral("kep%1.bmp").arg(i)));
        if (!f.open(QIODevice::WriteOnly) || f.write(bmp) != bmp.size())
            state.SkipWithError("picture not written");
        csv += QStringLiteral("1;Mi látható?;4;A;;KEP%1.BMP\n").arg(i).toUtf8();
    }
    const QString path = dir.filePath(QStringLiteral("kerdesek.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
        state.SkipWithError("CSV not written");
    f.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(readQuestionCsv(path));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadCsvNamingPictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The check measures question texts with the programs' fonts, as kerdesbank does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
