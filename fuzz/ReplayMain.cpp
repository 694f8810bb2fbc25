// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for libFuzzer's driver where libFuzzer is not available (gcc builds): replays the
// seed inputs built from the real tables, then a fixed number of mutations of them (bytes
// flipped, header numbers replaced by edge values, the input cut short), all from a fixed seed so
// that a failure repeats. Any crash, sanitizer report or hang fails the test.
//
//   fuzz-reader-replay FIXTURES_DIR [MUTATIONS]
// exits 77 (skipped) when FIXTURES_DIR is not there.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

QByteArray pack(const QByteArray& db, const QByteArray& mb) {
    QByteArray out(4, '\0');
    const auto n = static_cast<std::uint32_t>(db.size());
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    return out + db + mb;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<QByteArray> seeds(const QString& fixtures) {
    std::vector<QByteArray> out;
    QDirIterator it(fixtures, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QDir dir(it.next());
        QString db, mb;
        for (const QString& e : dir.entryList(QDir::Files)) {
            if (e.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
                db = dir.filePath(e);
            if (e.endsWith(QLatin1String(".mb"), Qt::CaseInsensitive))
                mb = dir.filePath(e);
        }
        // Very large tables add time, not new paths.
        if (!db.isEmpty() && QFileInfo(db).size() < 200000)
            out.push_back(pack(readAll(db), mb.isEmpty() ? QByteArray() : readAll(mb)));
    }
    return out;
}

void run(const QByteArray& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                           static_cast<std::size_t>(input.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FIXTURES_DIR [MUTATIONS]\n", argv[0]);
        return 2;
    }
    // Without the real tables there is nothing to replay: the test is skipped (ctest's
    // SKIP_RETURN_CODE), not failed.
    if (!QDir(QString::fromLocal8Bit(argv[1])).exists()) {
        std::fprintf(stderr, "skipped: the real tables are not there: no folder %s\n", argv[1]);
        return 77;
    }
    const std::vector<QByteArray> corpus = seeds(QString::fromLocal8Bit(argv[1]));
    if (corpus.empty()) {
        std::fprintf(stderr, "no seed tables under %s\n", argv[1]);
        return 2;
    }
    const long mutations = argc > 2 ? std::atol(argv[2]) : 20000;
    for (const QByteArray& s : corpus)
        run(s);

    std::mt19937 rng(20261215);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const std::uint32_t edges[] = {0,      1,           2,          3,           6,          0x7f,
                                   0x80,   0xff,        0x100,      0x7fff,      0x8000,     0xffff,
                                   0x1000, 0xff00ff00u, 0x7fffffff, 0x80000000u, 0xffffffffu};
    for (long i = 0; i < mutations; ++i) {
        QByteArray m = corpus[pick(corpus.size())];
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits && m.size() > 4; ++e) {
            const std::size_t size = static_cast<std::size_t>(m.size());
            // Most damage that matters sits in the .DB header, the block heads and the blob
            // pointers, so half of the edits land in the first 0x800 bytes.
            const std::size_t pos =
                pick(2) == 0 ? 4 + pick(std::min<std::size_t>(size - 4, 0x800)) : pick(size);
            switch (pick(4)) {
            case 0:
                m[static_cast<qsizetype>(pos)] =
                    static_cast<char>(m[static_cast<qsizetype>(pos)] ^ (1 << pick(8)));
                break;
            case 1:
                m[static_cast<qsizetype>(pos)] = static_cast<char>(pick(256));
                break;
            case 2: {
                const std::uint32_t v = edges[pick(sizeof edges / sizeof edges[0])];
                for (std::size_t b = 0; b < 4 && pos + b < size; ++b)
                    m[static_cast<qsizetype>(pos + b)] = static_cast<char>((v >> (8 * b)) & 0xff);
                break;
            }
            default:
                m.truncate(static_cast<qsizetype>(pos));
                break;
            }
        }
        run(m);
    }
    std::printf("%zu seeds and %ld mutations read without a fault\n", corpus.size(), mutations);
    return 0;
}
