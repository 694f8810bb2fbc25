// SPDX-License-Identifier: GPL-3.0-or-later
// The table operations the quiz performs, over questions held in memory.
#include "MemoryQuestionSource.h"
#include "PxFixture.h"
#include "RandomSource.h"
#include "Tabla.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QtTest>

using namespace kviz;

namespace {

// Row i holds 4 + i in Valasz and "v" followed by i in Szoveg, so a value read back tells which
// row the table is on. Rows 1 to 3 are then changed for the picture and null tests.
std::vector<QuestionRecord> fiveQuestions() {
    std::vector<QuestionRecord> r;
    for (int i = 0; i < 5; ++i)
        r.push_back({4.0 + i,
                     QStringLiteral("kérdés %1").arg(i),
                     1.0,
                     QStringLiteral("v%1").arg(i),
                     1.0 + i,
                     {}});
    // Rows 1 and 2 carry the same bitmap, the first behind a picture header and the second bare.
    r[1].kep = testsupport::withPictureHeader(testsupport::tinyBmp(4, 4, 0xabcdef));
    r[2].kep = testsupport::tinyBmp(4, 4, 0xabcdef);
    r[3] = {std::nullopt, QString(), std::nullopt, QString(), std::nullopt, {}};
    return r;
}

// The opener keeps its own copy of the records and builds a new source from it at each call.
// `opens`, when given, counts those calls and must outlive the table.
Tabla::Opener memory(std::vector<QuestionRecord> records, int* opens = nullptr) {
    return [records, opens] {
        if (opens)
            ++*opens;
        return std::make_unique<MemoryQuestionSource>(records);
    };
}

} // namespace

// Drives a Tabla through openers that build their source in memory, hand back nothing or throw.
// The tests share no state: each builds its own table, moves it and reads values back to see where
// it stands. An offset of -1 means that there is no current record.
class TablaTest : public QObject {
    Q_OBJECT
private slots:
    void openingAnOpenTableKeepsTheRecord();
    void movingStopsOnTheLastRecord();
    void readsWhileClosedOrEmptyGiveZeroAndEmpty();
    void pictureWithAndWithoutHeaderIsTheSameBitmap();
    void pictureHeaderRule_data();
    void pictureHeaderRule();
    void failedOpenLeavesTheTableClosed();
    void randomDrawTakesItsValueModuloTheCount();
};

void TablaTest::openingAnOpenTableKeepsTheRecord() {
    int opens = 0;
    Tabla t(memory(fiveQuestions(), &opens));
    int moves = 0;
    t.setMoveListener([&] { ++moves; });
    t.open();
    QCOMPARE(t.offset(), 0);
    QCOMPARE(moves, 1); // going to the first record shows it
    t.moveBy(2);
    // Opening again neither calls the opener nor goes back to the first record.
    t.open();
    QCOMPARE(t.offset(), 2);
    QCOMPARE(opens, 1);
    QCOMPARE(t.readInt(QuestionField::Valasz), 6);
}

void TablaTest::movingStopsOnTheLastRecord() {
    Tabla t(memory(fiveQuestions()));
    t.open();
    // From row 0 a step of 5 would land one past the end, so the table stops on row 4.
    t.moveBy(t.recordCount());
    QCOMPARE(t.offset(), 4);
    t.next();
    QCOMPARE(t.offset(), 4);
    t.first();
    t.moveBy(0);
    QCOMPARE(t.offset(), 0);
    t.moveBy(std::numeric_limits<std::int32_t>::max());
    QCOMPARE(t.offset(), 4);
    QCOMPARE(t.readText(QuestionField::Szoveg), QStringLiteral("v4"));
}

void TablaTest::readsWhileClosedOrEmptyGiveZeroAndEmpty() {
    Tabla closed(memory(fiveQuestions()));
    QCOMPARE(closed.recordCount(), 0);
    QCOMPARE(closed.readInt(QuestionField::Valasz), 0);
    QCOMPARE(closed.readText(QuestionField::Szoveg), QString());
    QVERIFY(closed.picture().isEmpty());
    QCOMPARE(closed.offset(), -1);

    Tabla empty(memory({}));
    empty.open();
    // With no records there is nowhere to stop, so the offset stays -1 instead of becoming 0.
    empty.moveBy(3);
    QCOMPARE(empty.offset(), -1);
    QCOMPARE(empty.readInt(QuestionField::Tema), 0);

    Tabla nulls(memory(fiveQuestions()));
    nulls.open();
    nulls.moveBy(3); // every value null
    QCOMPARE(nulls.readInt(QuestionField::Valasz), 0);
    QCOMPARE(nulls.readText(QuestionField::Szoveg), QString());
    QCOMPARE(nulls.memoText(), QString());
}

void TablaTest::pictureWithAndWithoutHeaderIsTheSameBitmap() {
    Tabla t(memory(fiveQuestions()));
    t.open();
    t.moveBy(1);
    const QByteArray withHeader = t.picture();
    t.next();
    QCOMPARE(withHeader, t.picture());
    // Two empty pictures would also compare equal, so this makes sure that a bitmap was really
    // read.
    QVERIFY(withHeader.startsWith("BM"));
}

void TablaTest::pictureHeaderRule_data() {
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<int>("stripped");
    const QByteArray bmp = testsupport::tinyBmp(2, 2);
    QByteArray wrongLength = testsupport::withPictureHeader(bmp);
    // Changes one byte of the header's length, so it no longer agrees with the bytes that follow
    // and nothing may be cut off.
    wrongLength[4] = char(wrongLength[4] + 1);
    QTest::newRow("header") << testsupport::withPictureHeader(bmp) << 8;
    QTest::newRow("no header") << bmp << 0;
    QTest::newRow("length does not match") << wrongLength << 0;
    QTest::newRow("header alone") << testsupport::withPictureHeader({}) << 8; // an empty bitmap
    // The explicit size is needed because the literal contains zero bytes, where a plain C string
    // would end. Four bytes cannot hold the 8-byte header.
    QTest::newRow("short blob") << QByteArray("\x01\x00\x00\x01", 4) << 0;
}

void TablaTest::pictureHeaderRule() {
    QFETCH(QByteArray, blob);
    QFETCH(int, stripped);
    QCOMPARE(stripPictureHeader(blob), blob.mid(stripped));
}

void TablaTest::failedOpenLeavesTheTableClosed() {
    Tabla t([]() -> std::unique_ptr<QuestionSource> {
        throw TableError(msg::AliasNotSet, {QStringLiteral("konyvtar"), QStringLiteral("x")},
                         "test");
    });
    QVERIFY_THROWS_EXCEPTION(TableError, t.open());
    QVERIFY(!t.active());
    QCOMPARE(t.readInt(QuestionField::Valasz), 0);
    // An opener that gives nothing is a table that cannot be opened.
    Tabla nothing([] { return std::unique_ptr<QuestionSource>(); });
    // Caught by hand rather than with the macro, because the kind of error matters here as well as
    // its type.
    try {
        nothing.open();
        QFAIL("opened a table that is not there");
    } catch (const Error& e) {
        QVERIFY2(e.is(msg::TableNotOpened), qPrintable(e.message()));
    }
    QVERIFY(!nothing.active());
}

void TablaTest::randomDrawTakesItsValueModuloTheCount() {
    Tabla t(memory(fiveQuestions()));
    t.open();
    // Starting away from row 0 shows that the draw counts from the first record: 7 modulo 5 gives
    // row 2, wherever the table stood.
    t.moveBy(4);
    ScriptedRandom random;
    random.queue(7);
    t.goToRandomRecord(random);
    QCOMPARE(t.offset(), 2);
    QCOMPARE(random.pending(), std::size_t(0));
}

QTEST_GUILESS_MAIN(TablaTest)
#include "tst_tabla.moc"
