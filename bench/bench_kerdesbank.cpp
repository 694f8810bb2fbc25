// kerdesbank on a large bank: importing a 10 000-question CSV (parse, read the pictures, write
// the .DB and .MB) and checking the table it gives.
#include "BankCheck.h"
#include "BankTable.h"
#include "ParadoxWriter.h"
#include "Profile.h"
#include "QuestionCsv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

using namespace kviz;
using namespace kviz::bank;

namespace {

constexpr int kQuestions = 10000;

QByteArray smallBmp() {
    const int side = 32, rowBytes = side * 3;
    QByteArray b(54 + rowBytes * side, '\x55');
    auto* p = reinterpret_cast<uchar*>(b.data());
    std::fill(p, p + 54, 0);
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(b.size()), p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(side, p + 18);
    qToLittleEndian<qint32>(side, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    return b;
}

// A grade-5 shaped bank: topics 1-4, letter and typed questions, memos of two to five lines,
// a picture (one of 50 files) for every third question.
struct LargeBank {
    QTemporaryDir dir;
    QString csv;
    QString table;

    LargeBank() {
        for (int i = 0; i < 50; ++i) {
            QFile f(dir.filePath(QStringLiteral("kep%1.bmp").arg(i)));
            f.open(QIODevice::WriteOnly);
            f.write(smallBmp());
        }
        QByteArray text("Válasz,Memo,Feladat,Szoveg,Tema,Kép\n");
        for (int i = 0; i < kQuestions; ++i) {
            const QByteArray topic = QByteArray::number(i % 4 + 1);
            const QByteArray picture =
                i % 3 == 0 ? "kep" + QByteArray::number(i % 50) + ".bmp" : "";
            if (i % 5 == 4)
                text += "10,\"Mennyi " + QByteArray::number(i) +
                        " és 12 összege?\nÍrd be számmal!\",," + QByteArray::number(i + 12) + "," +
                        topic + "," + picture + "\n";
            else
                text += "6,\"Melyik állítás igaz a(z) " + QByteArray::number(i) +
                        ". kérdésre?\nA) az első\nB) a második, „idézőjelben”\nC) a harmadik\n"
                        "D) a negyedik\nE) az ötödik\nF) egyik sem\"," +
                        QByteArray::number(i % 6 + 1) + ",," + topic + "," + picture + "\n";
        }
        csv = dir.filePath(QStringLiteral("nagy.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(text.replace("„", "\"\"").replace("”", "\"\""));
        table = dir.filePath(QStringLiteral("NAGY.DB"));
        writeQuestionTable(table, readQuestionCsv(csv).records);
    }
};

LargeBank& bank() {
    static LargeBank b;
    return b;
}

void BM_ImportCsv(benchmark::State& state) {
    const QString out = bank().dir.filePath(QStringLiteral("IMPORT.DB"));
    for (auto _ : state) {
        const CsvBank csv = readQuestionCsv(bank().csv);
        writeQuestionTable(out, csv.records);
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

void BM_CheckTable(benchmark::State& state) {
    for (auto _ : state) {
        const OpenedBank table = openBankTable(bank().table, 0, true);
        benchmark::DoNotOptimize(checkQuestions(*table.source, olvenarProfile()));
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_CheckTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
