// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled sample banks as a teacher reads them: a letter question lists its options, the right
// option does not stand out by its length, a typed answer has no stray spaces (the answer is judged
// exactly, at full length), and in grade 7, where a test walks a topic in table order, no earlier
// question of the topic shows the answer of a typed one.
#include "QuestionCsv.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace kviz;
using namespace kviz::bank;

namespace {

constexpr int kTypedQuestion = 10;

bool isTyped(const QuestionRecord& r) {
    return r.valasz && std::lround(*r.valasz) == kTypedQuestion;
}

// A letter question lists its options one a line: "A) …", "B) …".
const QRegularExpression kOptionLine(QStringLiteral("^[A-F]\\) "),
                                     QRegularExpression::MultilineOption);

QStringList optionsOf(const QString& memo) {
    QStringList options;
    for (const QString& line : memo.split(QLatin1Char('\n')))
        if (kOptionLine.match(line).hasMatch())
            options.append(line.mid(3));
    return options;
}

// The text a pupil reads, without the option letters, so that a typed answer "C" is not found in
// every "C) ".
QString readableText(const QString& memo) {
    QString text = memo;
    return text.remove(kOptionLine);
}

// `answer` as a word of its own in `text`: "2" is in "PS/2" and "(2)", not in "12" or "2048"; an
// answer that begins or ends with a sign, such as "@", is found beside letters too.
bool showsAnswer(const QString& text, const QString& answer) {
    if (answer.isEmpty())
        return false;
    const QString before =
        answer.front().isLetterOrNumber() ? QStringLiteral("(?<![\\p{L}\\p{N}])") : QString();
    const QString after =
        answer.back().isLetterOrNumber() ? QStringLiteral("(?![\\p{L}\\p{N}])") : QString();
    const QRegularExpression word(before + QRegularExpression::escape(answer) + after);
    return word.match(text).hasMatch();
}

std::vector<QuestionRecord> readBank(const QString& file) {
    return readQuestionCsv(qEnvironmentVariable("KVIZ_BANK_SOURCES") + QLatin1Char('/') + file)
        .records;
}

// Records counted from 1 after the header, as `kerdesbank check` counts them.
QString where(int index) {
    return QStringLiteral("%1. kérdés").arg(index + 1);
}

} // namespace

class TstSampleBanks : public QObject {
    Q_OBJECT

private slots:
    void showsAnswerFindsWholeWords_data();
    void showsAnswerFindsWholeWords();
    void rightOptionDoesNotStandOutByLength_data();
    void rightOptionDoesNotStandOutByLength();
    void letterQuestionsListTheirOptions_data();
    void letterQuestionsListTheirOptions();
    void typedAnswersHaveNoSpacesAtTheEnds_data();
    void typedAnswersHaveNoSpacesAtTheEnds();
    void earlierQuestionsOfATopicKeepTheTypedAnswers();
};

void TstSampleBanks::showsAnswerFindsWholeWords_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("in the options")
        << QStringLiteral("Melyik?\nA) kiss.anna@pelda.hu\nB) x") << QStringLiteral("@") << true;
    QTest::newRow("after a slash") << QStringLiteral("A) PS/2") << QStringLiteral("2") << true;
    QTest::newRow("part of a number")
        << QStringLiteral("A) 1024\nB) 12") << QStringLiteral("2") << false;
    QTest::newRow("a word of its own")
        << QStringLiteral("Hány bájt?") << QStringLiteral("bájt") << true;
    QTest::newRow("inside a longer word")
        << QStringLiteral("Hány bájtot?") << QStringLiteral("bájt") << false;
    QTest::newRow("other case") << QStringLiteral("a ram") << QStringLiteral("RAM") << false;
    QTest::newRow("only the option letter")
        << QStringLiteral("Melyik?\nA) Windows\nC) Linux") << QStringLiteral("C") << false;
}

void TstSampleBanks::showsAnswerFindsWholeWords() {
    QFETCH(QString, memo);
    QFETCH(QString, answer);
    QFETCH(bool, shown);
    QCOMPARE(showsAnswer(readableText(memo), answer), shown);
}

void TstSampleBanks::rightOptionDoesNotStandOutByLength_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("grade 5") << QStringLiteral("grade5/KVZ5.csv");
    QTest::newRow("grade 6") << QStringLiteral("grade6/komp.csv");
    QTest::newRow("grade 7") << QStringLiteral("grade7/valasz.csv");
}

// A pupil who picks the longest option should do no better than chance. Questions whose options
// are all as long (the numbers of a picture) cannot give the answer away by length and are not
// counted.
void TstSampleBanks::rightOptionDoesNotStandOutByLength() {
    QFETCH(QString, file);
    const std::vector<QuestionRecord> bank = readBank(file);
    int counted = 0;
    QStringList longest;
    qint64 rightLength = 0, wrongLength = 0;
    int rightCount = 0, wrongCount = 0;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        if (isTyped(bank[i]))
            continue;
        const QStringList options = optionsOf(bank[i].memo);
        const int right = static_cast<int>(std::lround(bank[i].feladat.value_or(0))) - 1;
        QVERIFY2(right >= 0 && right < options.size(), qPrintable(where(static_cast<int>(i))));
        qsizetype maxLength = 0, shortest = options[0].size();
        int atMax = 0;
        for (int k = 0; k < options.size(); ++k) {
            const qsizetype n = options[k].size();
            shortest = std::min(shortest, n);
            if (n > maxLength) {
                maxLength = n;
                atMax = 0;
            }
            atMax += n == maxLength;
            (k == right ? rightLength : wrongLength) += n;
            ++(k == right ? rightCount : wrongCount);
        }
        if (shortest == maxLength)
            continue;
        ++counted;
        if (options[right].size() == maxLength && atMax == 1)
            longest.append(where(static_cast<int>(i)));
    }
    QVERIFY(counted > 0);
    QVERIFY2(longest.size() * 3 <= counted,
             qPrintable(QStringLiteral("%1 kérdésből %2 esetben a helyes válasz a leghosszabb: %3")
                            .arg(counted)
                            .arg(longest.size())
                            .arg(longest.join(QStringLiteral(", ")))));
    // As a set, the right options are no longer than the wrong ones.
    QVERIFY2(rightLength * wrongCount <= wrongLength * rightCount,
             qPrintable(QStringLiteral("a helyes válaszok átlagosan %1, a hibásak %2 karakteresek")
                            .arg(double(rightLength) / rightCount, 0, 'f', 2)
                            .arg(double(wrongLength) / wrongCount, 0, 'f', 2)));
}

void TstSampleBanks::letterQuestionsListTheirOptions_data() {
    rightOptionDoesNotStandOutByLength_data();
}

// The window offers as many letter buttons as Válasz says; the text is where the pupil reads what
// each letter means, so it lists exactly those letters, in order.
void TstSampleBanks::letterQuestionsListTheirOptions() {
    QFETCH(QString, file);
    const std::vector<QuestionRecord> bank = readBank(file);
    QStringList wrong;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        if (isTyped(bank[i]))
            continue;
        QString letters;
        for (const QString& line : bank[i].memo.split(QLatin1Char('\n')))
            if (kOptionLine.match(line).hasMatch())
                letters += line.front();
        const QString expected =
            QStringLiteral("ABCDEF").left(std::lround(bank[i].valasz.value_or(0)));
        if (letters != expected)
            wrong.append(QStringLiteral("%1: %2 helyett %3")
                             .arg(where(static_cast<int>(i)), expected, letters));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TstSampleBanks::typedAnswersHaveNoSpacesAtTheEnds_data() {
    rightOptionDoesNotStandOutByLength_data();
}

// The answer is judged exactly, so a space the question does not ask for cannot be typed right.
void TstSampleBanks::typedAnswersHaveNoSpacesAtTheEnds() {
    QFETCH(QString, file);
    const std::vector<QuestionRecord> bank = readBank(file);
    for (std::size_t i = 0; i < bank.size(); ++i)
        if (isTyped(bank[i]))
            QVERIFY2(bank[i].szoveg == bank[i].szoveg.trimmed(),
                     qPrintable(where(static_cast<int>(i)) +
                                QStringLiteral(": „%1”").arg(bank[i].szoveg)));
}

// A grade-7 test asks a topic's questions in table order; a question asked earlier must not show
// the answer that a later typed question expects.
void TstSampleBanks::earlierQuestionsOfATopicKeepTheTypedAnswers() {
    const std::vector<QuestionRecord> bank = readBank(QStringLiteral("grade7/valasz.csv"));
    QStringList shown;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        if (!isTyped(bank[i]))
            continue;
        for (std::size_t j = i; j-- > 0 && bank[j].tema == bank[i].tema;)
            if (showsAnswer(readableText(bank[j].memo), bank[i].szoveg))
                shown.append(QStringLiteral("„%1” (%2) már a(z) %3 szövegében is")
                                 .arg(bank[i].szoveg, where(static_cast<int>(i)),
                                      where(static_cast<int>(j))));
    }
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(TstSampleBanks)
#include "tst_sample_banks.moc"
