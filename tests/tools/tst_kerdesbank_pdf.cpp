// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank pdf: the paper test read back as text, as pdftotext reads it: the questions, their
// letters or the line for a typed answer, and the key on a page of its own.
#include "KerdesbankRun.h"
#include "PxFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kviz;
using kviz::testsupport::kerdesbank;

namespace {

// The text of pages `first` to `last` of `pdf` (0: to the end).
QString pdfText(const QString& pdf, int first = 1, int last = 0) {
    // The lone "-" sends the text to standard output, from where it is decoded as UTF-8. A start
    // that fails, a run over 60 seconds or a nonzero exit code all give an empty string, so
    // callers see missing text and not an error.
    QProcess p;
    QStringList args{QStringLiteral("-f"), QString::number(first)};
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
    // pdftotext ends every page, the last one too, with a form feed, so two pages give 2; a failed
    // run gives 0.
    return int(pdfText(pdf).count(QChar(u'\f')));
}

} // namespace

// Qt Test runs initTestCase() first: it writes the one bank that the other tests share, and each
// of them gives its PDF a name of its own in dir_.
class TstKerdesbankPdf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void paperTestWithItsKey();
    void choiceOfTopicAndCount();
    void wrongUsage_data();
    void wrongUsage();

private:
    QTemporaryDir dir_;
    QString db_;
};

void TstKerdesbankPdf::initTestCase() {
    // A skip in initTestCase() skips the whole class, so this stands before any work on the bank.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    db_ = dir_.filePath(QStringLiteral("KVZ5.DB"));
    // Topic 1 gets two questions, one with lettered choices and a picture and one with a typed
    // answer; topic 2 gets one with five choices.
    std::vector<QuestionRecord> bank{
        {4.0,
         QStringLiteral("Melyik az egér?\r\nA) ez\r\nB) az\r\nC) amaz\r\nD) egyik sem"),
         2.0,
         {},
         1.0,
         testsupport::tinyBmp(60, 40, 0x3366cc)},
        {10.0, QStringLiteral("Hány bit egy bájt?"), std::nullopt, QStringLiteral("8"), 1.0, {}},
        {5.0, QStringLiteral("Öt lehetőség: melyik az ötödik?"), 5.0, {}, 2.0, {}},
    };
    // Topic 3 gets twelve sums whose answer follows from the text: for i = 7, "Számolj: 7 + 7 = ?"
    // with the answer 14.
    for (int i = 1; i <= 12; ++i)
        bank.push_back({10.0,
                        QStringLiteral("Számolj: %1 + %1 = ?").arg(i),
                        std::nullopt,
                        QString::number(2 * i),
                        3.0,
                        {}});
    testsupport::writeQuestionTable(db_, bank, 852, true);
}

// Every question in the bank's order with what the pupil marks or writes; the key alone on the
// last page, headed "Megoldókulcs".
void TstKerdesbankPdf::paperTestWithItsKey() {
    const QString pdf = dir_.filePath(QStringLiteral("dolgozat.pdf"));
    const auto r = kerdesbank(
        {QStringLiteral("pdf"), db_, pdf, QStringLiteral("--tema"), QStringLiteral("1")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(QStringLiteral("2 kérdés")), qPrintable(r.out));
    const int pages = pageCount(pdf);
    // This must hold before the split below: with a single page, pages - 1 would be 0, which
    // pdfText() takes as "to the end", and the key would be read as part of the test.
    QVERIFY(pages >= 2);
    const QString test = pdfText(pdf, 1, pages - 1).simplified();
    const QString key = pdfText(pdf, pages, pages).simplified();
    QVERIFY2(test.contains(QStringLiteral("Olvenar (5. osztály): dolgozat")), qPrintable(test));
    QVERIFY(test.contains(QStringLiteral("Név:")));
    QVERIFY(test.contains(QStringLiteral("1. Melyik az egér? A) ez B) az C) amaz D) egyik sem")));
    // The lookahead refuses a fifth box after D, so a question with four choices gets exactly
    // four.
    QVERIFY2(test.contains(QRegularExpression(QStringLiteral("☐ ?A ☐ ?B ☐ ?C ☐ ?D(?! ?☐)"))),
             qPrintable(test));
    QVERIFY(test.contains(QStringLiteral("2. Hány bit egy bájt? Válasz: ____")));
    QVERIFY(!test.contains(QStringLiteral("Megoldókulcs")));
    QVERIFY(!test.contains(QStringLiteral("Öt lehetőség"))); // another topic
    // The stored choice 2.0 comes out as the letter B, the typed answer as it stands.
    QVERIFY2(key.startsWith(QStringLiteral("Megoldókulcs 1. B 2. 8")), qPrintable(key));
    QVERIFY(!key.contains(QStringLiteral("egér")));
}

// Fewer questions than the topic holds: that many, each asked once, each with its answer in the
// key.
void TstKerdesbankPdf::choiceOfTopicAndCount() {
    const QString pdf = dir_.filePath(QStringLiteral("het.pdf"));
    const auto r =
        kerdesbank({QStringLiteral("pdf"), db_, pdf, QStringLiteral("--tema"), QStringLiteral("3"),
                    QStringLiteral("--kerdesek"), QStringLiteral("7"), QStringLiteral("--program"),
                    QStringLiteral("Olvenar")});
    QCOMPARE(r.exitCode, 0);
    const QString text = pdfText(pdf).simplified();
    // The back reference \1 accepts only a sum of two equal numbers, so one capture identifies the
    // question.
    const QRegularExpression asked(QStringLiteral("Számolj: (\\d+) \\+ \\1 = \\?"));
    QStringList seen;
    for (auto m = asked.globalMatch(text); m.hasNext();)
        seen << m.next().captured(1);
    QCOMPARE(seen.size(), 7);
    // A question asked twice would leave the set smaller than the list.
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), 7);
    const QString key = text.mid(text.indexOf(QStringLiteral("Megoldókulcs")));
    // seen keeps the order on the paper: if the first sum is 5 + 5, the key must hold "1. 10".
    for (int i = 0; i < 7; ++i)
        QVERIFY2(key.contains(QStringLiteral("%1. %2").arg(i + 1).arg(2 * seen[i].toInt())),
                 qPrintable(key));
}

void TstKerdesbankPdf::wrongUsage_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("a topic the program lacks") << QStringList{"--tema", "9"};
    QTest::newRow("a count that is no number") << QStringList{"--kerdesek", "húsz"};
    QTest::newRow("no questions at all") << QStringList{"--kerdesek", "0"};
}

void TstKerdesbankPdf::wrongUsage() {
    QFETCH(QStringList, options);
    const QString pdf = dir_.filePath(QStringLiteral("rossz.pdf"));
    const auto r = kerdesbank(QStringList{QStringLiteral("pdf"), db_, pdf} + options);
    QCOMPARE(r.exitCode, 2);
    // Refused options must leave no output behind; all rows share this file name, which no other
    // test uses.
    QVERIFY(!QFile::exists(pdf));
}

QTEST_GUILESS_MAIN(TstKerdesbankPdf)
#include "tst_kerdesbank_pdf.moc"
