// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePage.h"
#include "CoreMessages.h"
#include "PlainPunctuation.h"

#include <QTest>

using namespace kviz;

// Each replacement as "character>plain@positions": "–>-@3,9".
using Replaced = QStringList;

// Checks the replacement of typographic punctuation by characters that can be typed, and the
// Hungarian note that tells a user about each replacement. The code page takes part in the
// decision: a dash that it can store is kept, while look-alike spaces are replaced regardless.
// plainPunctuation returns the new text together with a list of replacements, and replacementNote
// turns one entry of that list into a sentence. Nothing is kept between tests.
class TstPlainPunctuation : public QObject {
    Q_OBJECT
private slots:
    void replaced_data();
    void replaced();
    void notes_data();
    void notes();
};

void TstPlainPunctuation::replaced_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<Replaced>("replaced");

    const QString word = QStringLiteral("„Idézet” – és… „más”");
    // Positions refer to the original text. The ellipsis at 13 grows into three dots, so the „
    // reported at 15 stands at 17 in the result. Equal characters share one entry, and entries
    // follow first appearance.
    QTest::newRow("a Word sentence in 852")
        << 852 << word << QStringLiteral("\"Idézet\" - és... \"más\"")
        << Replaced{"„>\"@0,15", "”>\"@7,19", "–>-@9", "…>...@13"};
    QTest::newRow("1250 stores quotes, dashes and the ellipsis: kept")
        << 1250 << word << word << Replaced();
    // Opening and closing forms become the same plain character but keep separate entries, because
    // an entry stands for the original character.
    QTest::newRow("apostrophes and English quotes")
        << 852 << QStringLiteral("‘a’ “b”") << QStringLiteral("'a' \"b\"")
        << Replaced{"‘>'@0", "’>'@2", "“>\"@4", "”>\"@6"};
    // 852 has a place for the non-breaking space and the soft hyphen, yet a pupil cannot type them.
    QTest::newRow("look-alike spaces go in every code page")
        << 852 << QStringLiteral("12\u00A0kg\u00ADos 1\u202F000") << QStringLiteral("12 kgos 1 000")
        << Replaced{"\u00A0> @2", "\u00AD>@5", "\u202F> @10"};
    // € and √ have no entry in the replacements either, so the list cannot serve as a report of
    // what the code page lacks.
    QTest::newRow("other characters the code page lacks stay, for the teacher to see")
        << 852 << QStringLiteral("5 € – √2") << QStringLiteral("5 € - √2") << Replaced{"–>-@4"};
    QTest::newRow("Hungarian letters untouched")
        << 852 << QStringLiteral("árvíztűrő tükörfúrógép")
        << QStringLiteral("árvíztűrő tükörfúrógép") << Replaced();
    QTest::newRow("empty") << 852 << QString() << QString() << Replaced();
}

void TstPlainPunctuation::replaced() {
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(Replaced, replaced);
    const PlainPunctuation result = plainPunctuation(text, *CodePage::forNumber(codePage));
    QCOMPARE(result.text, plain);
    Replaced got;
    // Writes each entry in the short form of the expected column, so the characters, their
    // substitutes, the positions and the order are compared at once.
    for (const PunctuationReplacement& r : result.replacements) {
        QStringList at;
        for (qsizetype p : r.positions)
            at << QString::number(p);
        got << r.character + QLatin1Char('>') + r.plain + QLatin1Char('@') +
                   at.join(QLatin1Char(','));
    }
    QCOMPARE(got, replaced);
}

void TstPlainPunctuation::notes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");
    QTest::newRow("visible, named and shown")
        << QStringLiteral("a – b – c")
        << QStringLiteral("„–” (nagykötőjel) helyett „-” áll (2 helyen).");
    QTest::newRow("invisible, named only")
        << QStringLiteral("a\u00A0b")
        << QStringLiteral("nem törhető szóköz helyett szóköz áll (1 helyen).");
    // An empty substitute gets a different sentence, since there is no new character to name.
    QTest::newRow("left out") << QStringLiteral("a\u00ADb")
                              << QStringLiteral("feltételes elválasztójel kimaradt (1 helyen).");
}

void TstPlainPunctuation::notes() {
    QFETCH(QString, text);
    QFETCH(QString, note);
    // 852 is used because it lacks the dash of the first row; in 1250 that dash would be kept and
    // there would be nothing to note.
    const PlainPunctuation result = plainPunctuation(text, *CodePage::forNumber(852));
    // Guards the next line, as front() on an empty list is undefined. It also shows that a
    // repeated character makes one note, not several.
    QCOMPARE(result.replacements.size(), std::size_t(1));
    QCOMPARE(replacementNote(result.replacements.front()), note);
}

QTEST_GUILESS_MAIN(TstPlainPunctuation)
#include "tst_plainpunctuation.moc"
