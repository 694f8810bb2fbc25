// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a 100 000-record question table and reading every field of every record, with our
// reader and with pxlib on the same files; and the quiz's random draw on the open table.
#include "ParadoxQuestionSource.h"
#include "PictureCheck.h"
#include "PxFixture.h"
#include "RandomSource.h"
#include "Tabla.h"
#include "paradox/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

extern "C" {
#include <paradox.h>
}

#include <cstdlib>

namespace {

constexpr int kRecords = 100000;

// Written once per run by pxlib: question-shaped records, every tenth memo too long for the
// record (so it lives in the .MB), every twentieth record with a small picture.
struct TableFiles {
    QTemporaryDir dir;
    QString db;
    QString mb;
    QString mbForPxlib; // pxlib aborts on a .MB whose size is a multiple of 4096: it reads a copy
                        // with one byte appended

    TableFiles() {
        db = dir.filePath(QStringLiteral("KVZ5.DB"));
        mb = dir.filePath(QStringLiteral("KVZ5.MB"));
        std::vector<kviz::QuestionRecord> records;
        records.reserve(kRecords);
        const QByteArray picture =
            kviz::testsupport::withPictureHeader(kviz::testsupport::tinyBmp(8, 8));
        for (int i = 0; i < kRecords; ++i) {
            QString memo =
                QStringLiteral("%1. kérdés: melyik állítás igaz a tükörfúrógépről?").arg(i);
            if (i % 10 == 0)
                memo += QString(120, QChar(u'ő'));
            records.push_back({4.0 + i % 3, memo, 1.0 + i % 4,
                               i % 5 == 0 ? QStringLiteral("árvíztűrő") : QString(), 1.0 + i % 9,
                               i % 20 == 0 ? picture : QByteArray()});
        }
        kviz::testsupport::writeQuestionTable(db, records, 852, true);
        mbForPxlib = dir.filePath(QStringLiteral("pxlib.mb"));
        QFile::copy(mb, mbForPxlib);
        QFile f(mbForPxlib);
        if (f.open(QIODevice::Append))
            f.write("\0", 1);
    }
};

TableFiles& files() {
    static TableFiles f;
    return f;
}

void BM_OursOpenAndReadEverything(benchmark::State& state) {
    const TableFiles& f = files();
    for (auto _ : state) {
        const auto t = kviz::paradox::Table::open(f.db, f.mb, 0);
        std::size_t sum = 0;
        for (std::int32_t row = 0; row < t->recordCount(); ++row) {
            sum += static_cast<std::size_t>(t->number(row, 0).value_or(0));
            sum += static_cast<std::size_t>(t->memoText(row, 1).size());
            sum += static_cast<std::size_t>(t->number(row, 2).value_or(0));
            sum += static_cast<std::size_t>(t->alpha(row, 3).size());
            sum += static_cast<std::size_t>(t->number(row, 4).value_or(0));
            sum += static_cast<std::size_t>(t->blob(row, 5).size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OursOpenAndReadEverything)->Unit(benchmark::kMillisecond);

// The start-up path alone: the .DB's records and every .MB value the records point at are read
// and checked against their blocks when the table opens.
void BM_OursOpen(benchmark::State& state) {
    const TableFiles& f = files();
    for (auto _ : state)
        benchmark::DoNotOptimize(kviz::paradox::Table::open(f.db, f.mb, 0));
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OursOpen)->Unit(benchmark::kMillisecond);

// What each move to a record with a picture adds: judging it before the view gets it (a
// 320×240 24-bit picture, larger than the programs' picture views).
void BM_JudgeStoredPicture(benchmark::State& state) {
    const QByteArray picture =
        kviz::testsupport::withPictureHeader(kviz::testsupport::tinyBmp(320, 240));
    for (auto _ : state)
        benchmark::DoNotOptimize(kviz::judgeStoredPicture(picture));
}
BENCHMARK(BM_JudgeStoredPicture)->Unit(benchmark::kMicrosecond);

void BM_PxlibOpenAndReadEverything(benchmark::State& state) {
    const TableFiles& f = files();
    const QByteArray db = QFile::encodeName(f.db);
    const QByteArray mb = QFile::encodeName(f.mbForPxlib);
    for (auto _ : state) {
        pxdoc_t* doc = PX_new();
        if (PX_open_file(doc, db.constData()) < 0 || PX_set_blob_file(doc, mb.constData()) < 0) {
            state.SkipWithError("pxlib could not open the table");
            PX_delete(doc);
            break;
        }
        PX_set_targetencoding(doc, "UTF-8");
        const int records = PX_get_num_records(doc);
        std::vector<char> record(static_cast<std::size_t>(PX_get_recordsize(doc)));
        pxfield_t* fields = PX_get_fields(doc);
        std::size_t sum = 0;
        for (int row = 0; row < records; ++row) {
            if (!PX_get_record(doc, row, record.data()))
                continue;
            char* p = record.data();
            for (int col = 0; col < 6; ++col) {
                const int len = fields[col].px_flen;
                double d = 0;
                char* text = nullptr;
                int mod = 0;
                int size = 0;
                switch (fields[col].px_ftype) {
                case pxfNumber:
                    if (PX_get_data_double(doc, p, len, &d) > 0)
                        sum += static_cast<std::size_t>(d);
                    break;
                case pxfAlpha:
                    if (PX_get_data_alpha(doc, p, len, &text) > 0 && text) {
                        sum += std::strlen(text);
                        doc->free(doc, text);
                    }
                    break;
                case pxfMemoBLOb:
                case pxfGraphic:
                    if (PX_get_data_blob(doc, p, len, &mod, &size, &text) > 0 && text) {
                        sum += static_cast<std::size_t>(size);
                        doc->free(doc, text);
                    }
                    break;
                }
                p += len;
            }
        }
        benchmark::DoNotOptimize(sum);
        PX_close(doc);
        PX_delete(doc);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PxlibOpenAndReadEverything)->Unit(benchmark::kMillisecond);

// What a practice question costs the table: go to a random record and read the fields the quiz
// reads, on a table kept open.
void BM_RandomDraw(benchmark::State& state) {
    const TableFiles& f = files();
    kviz::Tabla tabla([&] { return kviz::openQuestionTableFile(f.db, 0, true); });
    tabla.open();
    kviz::SystemRandom random;
    std::int64_t sum = 0;
    for (auto _ : state) {
        tabla.goToRandomRecord(random);
        sum +=
            tabla.readInt(kviz::QuestionField::Tema) + tabla.readInt(kviz::QuestionField::Valasz);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomDraw);

} // namespace

BENCHMARK_MAIN();
