// SPDX-License-Identifier: GPL-3.0-or-later
#include "Error.h"

#include <QTest>

using namespace kviz;

namespace {
// Checks how an Error builds its message from a kind's wording and a list of values, and how a
// caught error is recognised. The two kinds share one wording on purpose and differ only in id, so
// a comparison by wording would confuse them.
constexpr ErrorKind Named{"test.named", "A(z) „%1” fájl nem olvasható: %2."};
constexpr ErrorKind Other{"test.other", "A(z) „%1” fájl nem olvasható: %2."};
} // namespace

class TestError : public QObject {
    Q_OBJECT
private slots:
    void wordingTakesTheValuesOnce_data();
    void wordingTakesTheValuesOnce();
    void kindIsTheIdentityNotTheWording();
};

void TestError::wordingTakesTheValuesOnce_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    QTest::newRow("plain values") << QStringList{"KVZ5.DB", "nem létezik"}
                                  << QString("A(z) „KVZ5.DB” fájl nem olvasható: nem létezik.");
    // Filling %1 first and then searching the result again would also replace the %2 that came in
    // with "%2.DB". All places must be filled from the original wording in one pass.
    QTest::newRow("a value that holds a placeholder is not filled again")
        << QStringList{"%2.DB", "x%1"} << QString("A(z) „%2.DB” fájl nem olvasható: x%1.");
    QTest::newRow("a missing value leaves its place as it is")
        << QStringList{"KVZ5.DB"} << QString("A(z) „KVZ5.DB” fájl nem olvasható: %2.");
}

void TestError::wordingTakesTheValuesOnce() {
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    const Error e(Named, values, "detail");
    QCOMPARE(e.message(), message);
    QCOMPARE(e.values(), values);
    // The detail shows up only in what(), in brackets after the message; message() leaves it out.
    QCOMPARE(QString::fromUtf8(e.what()), message + " [detail]");
}

void TestError::kindIsTheIdentityNotTheWording() {
    try {
        throw Error(Other, {"a", "b"});
    } catch (const Error& e) {
        QVERIFY(e.is(Other));
        // Named would give the same text for these values, so this fails if is() ever looks at the
        // wording.
        QVERIFY(!e.is(Named));
        QCOMPARE(e.kind().id, "test.other");
    }
}

QTEST_APPLESS_MAIN(TestError)
#include "tst_error.moc"
