// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePage.h"
#include "CoreMessages.h"

#include <QTest>

using namespace kviz;

// Each character a code page cannot store, with its positions: "€@2 „@7".
using Missing = QStringList;

// Checks the conversion between text and the bytes of numbered code pages, in both directions, and
// the reports made when a character, a byte or a code page number has no counterpart. Each
// table-driven test reads its rows from the slot of the same name ending in _data. Qt Test pairs
// the two by name, and QFETCH looks columns up by the names given to addColumn, so both must be
// renamed together. No state is shared between tests; each gets its code page from
// CodePage::forNumber.
class TstCodePage : public QObject {
    Q_OBJECT
private slots:
    void unstorableCharactersInOneCall_data();
    void unstorableCharactersInOneCall();
    void roundTrip_data();
    void roundTrip();
    void encodeNamesTheCharacterAndWhere();
    void unknownCodePage();
    void bytesWithoutACharacter();
    void multiByteCodePage();
};

void TstCodePage::unstorableCharactersInOneCall_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Missing>("missing");

    const QString pangram = QStringLiteral("árvíztűrő tükörfúrógép");
    const QString quoted = QStringLiteral("5 € és „idézet”");
    QTest::newRow("852 holds the Hungarian letters") << 852 << pangram << Missing();
    // Positions count from 0: á r v í z t fill 0 to 5, so ű is at 6 and, after r, ő at 8. The
    // other accented letters of the sentence must not be reported.
    QTest::newRow("437 lacks ű and ő") << 437 << pangram << Missing{"ű@6", "ő@8"};
    QTest::newRow("1250 holds euro and quotes") << 1250 << quoted << Missing();
    QTest::newRow("852 lacks them, in order of appearance")
        << 852 << quoted << Missing{"€@2", "„@7", "”@14"};
    // A repeated character extends its first entry instead of adding another, so € gathers 0, 5
    // and 11 and still comes before „, first seen at 10.
    QTest::newRow("each character once, every place")
        << 852 << QStringLiteral("€ és € és „€") << Missing{"€@0,5,11", "„@10"};
    // Positions are UTF-16 units, not characters: the first emoji fills 1 and 2, b is at 3, and
    // the second emoji starts at 4.
    QTest::newRow("beyond U+FFFF: both halves together")
        << 1250 << QStringLiteral("a😀b😀") << Missing{"😀@1,4"};
    // An unpaired high surrogate must be reported as itself, without reading past the end of the
    // text.
    QTest::newRow("half a character at the end")
        << 1250 << (QStringLiteral("ab") + QChar(0xD83D)) << Missing{QString(QChar(0xD83D)) + "@2"};
    QTest::newRow("empty") << 852 << QString() << Missing();
}

void TstCodePage::unstorableCharactersInOneCall() {
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(Missing, missing);
    Missing got;
    // Flattens each reported entry to the short form of the expected column, so that one
    // comparison covers the characters, their positions and the order of both.
    for (const UnstorableCharacter& u : CodePage::forNumber(codePage)->unstorable(text)) {
        QStringList at;
        for (qsizetype p : u.positions)
            at << QString::number(p);
        got << u.character + QLatin1Char('@') + at.join(QLatin1Char(','));
    }
    QCOMPARE(got, missing);
}

void TstCodePage::roundTrip_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("852: ő Ő ű Ű") << 852 << QStringLiteral("őŐűŰ")
                                  << QByteArray("\x8B\x8A\xFB\xEB");
    QTest::newRow("1250: ő Ő ű Ű €")
        << 1250 << QStringLiteral("őŐűŰ€") << QByteArray("\xF5\xD5\xFB\xDB\x80");
    QTest::newRow("437: box drawing, á")
        << 437 << QStringLiteral("╔═á") << QByteArray("\xC9\xCD\xA0");
    // The length 5 is given on both sides because a NUL would otherwise end the literal after "a".
    QTest::newRow("NUL and line breaks")
        << 1250 << QString::fromUtf16(u"a\0b\r\n", 5) << QByteArray("a\0b\r\n", 5);
}

void TstCodePage::roundTrip() {
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const auto cp = CodePage::forNumber(codePage);
    QCOMPARE(cp->encode(text, {}), bytes);
    QCOMPARE(cp->decode(bytes), text);
}

void TstCodePage::encodeNamesTheCharacterAndWhere() {
    try {
        // The text lacks two characters in 852, € and „, but the error names just the first. The
        // second argument comes back as the first of the error's values.
        CodePage::forNumber(852)->encode(QStringLiteral("5 € és „"),
                                         QStringLiteral("A tábla neve"));
        // Reached only when nothing was thrown; without it a silent success would pass the test.
        QFAIL("no error");
    } catch (const Error& e) {
        QVERIFY(e.is(msg::UnstorableCharacter));
        QCOMPARE(e.values(), (QStringList{"A tábla neve", "€", "852"}));
    }
}

void TstCodePage::unknownCodePage() {
    QVERIFY(CodePage::isKnown(852));
    QVERIFY(!CodePage::isKnown(4242));
    try {
        CodePage::forNumber(4242);
        QFAIL("no error");
    } catch (const Error& e) {
        QVERIFY(e.is(msg::UnknownCodePage));
        QCOMPARE(e.values(), QStringList{"4242"});
    }
    QVERIFY_THROWS_EXCEPTION(Error, CodePage::forNumber(4242)); // a failure is not kept
}

void TstCodePage::bytesWithoutACharacter() {
    // In Windows-1250 the byte 0x81 is unassigned. It becomes one U+FFFD and the letters around it
    // stay.
    QCOMPARE(CodePage::forNumber(1250)->decode(QByteArrayView("a\x81z")),
             QStringLiteral("a\uFFFDz"));
}

// Decoded string by string through the system's converter, not through the byte table.
void TstCodePage::multiByteCodePage() {
    const auto cp = CodePage::forNumber(932);
    QCOMPARE(cp->decode(QByteArrayView("a\x82\xA0")), QStringLiteral("aあ"));
    // 0x82 opens a two-byte character here. With its second byte cut off, it must give one
    // replacement character and not vanish.
    QCOMPARE(cp->decode(QByteArrayView("a\x82")), QStringLiteral("a\uFFFD"));
    QCOMPARE(cp->encode(QStringLiteral("aあ"), {}), QByteArray("a\x82\xA0"));
}

QTEST_APPLESS_MAIN(TstCodePage)
#include "tst_codepage.moc"
