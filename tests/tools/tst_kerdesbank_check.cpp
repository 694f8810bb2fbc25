// SPDX-License-Identifier: GPL-3.0-or-later
// `kerdesbank check`: each planted fault is found with its record and field, a sound bank passes.
#include "BankCheck.h"
#include "BmpFixture.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "PxFixture.h"
#include "QuestionFit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>

using namespace kviz;
using namespace kviz::testsupport;
using namespace kviz::bank;

namespace {

// A small 24-bit-or-less BMP built field by field, so each test can spoil one of them.
// A bank that passes the check of `profile`: one question more than a test asks in every topic,
// letter and typed questions mixed, grade 7's topics in runs from topic 1 on, grades 5 and 6's
// topics interleaved (their order does not matter there).
std::vector<QuestionRecord> soundBank(const Profile& profile) {
    // Buttons with a topic of 0 or less stand for no topic of their own and get no questions.
    std::vector<int> topics;
    for (const TopicButton& b : profile.topics)
        if (b.topic > 0)
            topics.push_back(b.topic);
    // Ascending order makes the blocks built below start with the lowest topic.
    std::sort(topics.begin(), topics.end());
    // The one question to spare matters to the planted faults: a topic may lose one question and
    // still fill a test, but not two.
    const int perTopic = profile.testLength + 1;
    const int maxLetters = static_cast<int>(profile.answerButtons.size());
    std::vector<QuestionRecord> bank;
    for (int i = 0; i < perTopic * static_cast<int>(topics.size()); ++i) {
        // In blocks, the first perTopic records take topics[0], the next perTopic take topics[1],
        // and so on. Otherwise the topics take turns: with four topics, records 0 to 3 get one
        // each and record 4 starts again. Either way each topic receives perTopic questions.
        const int topic = profile.walksTopicBlocks
                              ? topics[static_cast<std::size_t>(i / perTopic)]
                              : topics[static_cast<std::size_t>(i) % topics.size()];
        QuestionRecord r;
        r.tema = topic;
        // The number keeps the texts different, so no question counts as asked twice.
        r.memo = QStringLiteral("Kérdés %1").arg(i + 1);
        // Records 2, 5, 8 and so on are typed questions, marked by a valasz of 10. The planted
        // faults pick their indexes by this pattern.
        if (i % 3 == 2) {
            r.valasz = 10;
            r.szoveg = QStringLiteral("válasz");
        } else {
            // A letter question has 4 or 5 options, never more than the program has buttons. The
            // right answer stays within 1 and that count: for i = 7, valasz is 5 and feladat is 1
            // + 7 % 5 = 3.
            r.valasz = std::min(4 + i % 3, maxLetters);
            r.feladat = 1 + i % static_cast<int>(*r.valasz);
        }
        // Records 0, 4, 8 and so on carry a picture where the program shows pictures. The
        // description goes with it because a picture without one draws a warning.
        if (profile.hasPicture && i % 4 == 0) {
            r.kep = makeBmp({});
            r.kepLeiras = QStringLiteral("Egy fekete téglalap.");
        }
        bank.push_back(r);
    }
    return bank;
}

using Fault = std::function<void(std::vector<QuestionRecord>&)>;

// The first record (from 0) of the bank with the given topic and kind of question.
std::size_t firstOf(const std::vector<QuestionRecord>& bank, int topic, bool typed) {
    // An empty valasz is not equal to 10, so such a record counts as a letter question. The result
    // is also 0 when nothing matches, so ask only for a topic and kind that the bank holds.
    for (std::size_t i = 0; i < bank.size(); ++i)
        if (bank[i].tema == topic && (bank[i].valasz == 10) == typed)
            return i;
    return 0;
}

} // namespace

// Lets these types travel through the columns of a QtTest data table. The declarations have to
// stand outside any namespace.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Severity)
Q_DECLARE_METATYPE(kviz::QuestionRecord)

class TstKerdesbankCheck : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order they are declared. One that ends in _data is no test
    // itself: it fills the rows for the slot of the same name.
    void soundBanksPass();
    void plantedFaultIsFound_data();
    void plantedFaultIsFound();
    void findingNamesRecordAndField();
    void oneQuestionIsCheckedAsInTheWholeBank();
    void topicsAreSummed();
    void tableBesideItsCaseTwinIsWorthALook();
    void questionTextFitsToItsLastWholeLine();
    void blankAtTheEdgeIsNamed_data();
    void blankAtTheEdgeIsNamed();
    void numbersBeyondTheIntegersAreShownWhole();
    void questionAskedTwiceIsNamedWithBoth_data();
    void questionAskedTwiceIsNamedWithBoth();
};

// The ground the other tests stand on: an unspoiled bank gives no finding at all, not even a
// warning, in any profile. A finding after a planted fault can therefore be put down to that
// fault.
void TstKerdesbankCheck::soundBanksPass() {
    for (const Profile* profile : allProfiles()) {
        const MemoryQuestionSource table(soundBank(*profile));
        const std::vector<Finding> findings = checkQuestions(table, *profile);
        if (!findings.empty())
            QFAIL(qPrintable(profile->program + QStringLiteral(": ") + describe(findings.front())));
    }
}

// Each row spoils one thing in a sound bank and says which finding must follow. The functions
// index records from 0 while findings count from 1, so a fault in b[2] is expected at record 3.
// The indexes rely on soundBank's pattern: index 2 is a typed question, indexes 4 and 8 have
// pictures.
void TstKerdesbankCheck::plantedFaultIsFound_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("record"); // from 1; 0 for the whole table; -1: the last record
    QTest::addColumn<QString>("field");
    QTest::addColumn<Severity>("severity");
    const Severity error = Severity::Error;
    const Severity warning = Severity::Warning;
    const QString olvenar = QStringLiteral("Olvenar");
    const QString komp = QStringLiteral("kompetencia");
    const QString kestrane = QStringLiteral("Kestrane");

    // 7 is neither a number of options nor the 10 of a typed question.
    QTest::newRow("Válasz 7") << olvenar << Fault([](auto& b) { b[2].valasz = 7; }) << 3
                              << QStringLiteral("Válasz") << error;
    QTest::newRow("Válasz empty") << kestrane << Fault([](auto& b) { b[4].valasz.reset(); }) << 5
                                  << QStringLiteral("Válasz") << error;
    // A fraction is only a warning, whereas an empty or impossible value is an error.
    QTest::newRow("Válasz a fraction") << komp << Fault([](auto& b) { b[0].valasz = 4.4; }) << 1
                                       << QStringLiteral("Válasz") << warning;
    // Both values are set here, so the row does not depend on what soundBank gave the record: the
    // fifth of four options is wrong at Feladat, not at Válasz.
    QTest::newRow("Feladat past the options") << olvenar << Fault([](auto& b) {
        b[0].valasz = 4;
        b[0].feladat = 5;
    }) << 1 << QStringLiteral("Feladat") << error;
    // Both values go past the last button, yet a single finding is expected, at the number of
    // options.
    QTest::newRow("Feladat F where grade 6 has no F button") << komp << Fault([](auto& b) {
        b[3].valasz = 6;
        b[3].feladat = 6;
    }) << 4 << QStringLiteral("Válasz") << error;
    // The right answer B has a button here; six options alone are the fault.
    QTest::newRow("six options where grade 6 has no F button") << komp << Fault([](auto& b) {
        b[3].valasz = 6;
        b[3].feladat = 2;
    }) << 4 << QStringLiteral("Válasz") << error;
    QTest::newRow("typed answer ends in a space")
        << olvenar << Fault([](auto& b) { b[2].szoveg = QStringLiteral("válasz "); }) << 3
        << QStringLiteral("Szoveg") << error;
    QTest::newRow("typed answer starts with a space")
        << kestrane << Fault([](auto& b) { b[2].szoveg = QStringLiteral(" 12"); }) << 3
        << QStringLiteral("Szoveg") << error;
    // Twenty lines, well past the 13 that Olvenar's view shows whole.
    QTest::newRow("question text longer than the view") << olvenar << Fault([](auto& b) {
        b[5].memo = QStringLiteral("Melyik sor látszik még a kérdés mezőjében?\n").repeated(20);
    }) << 6 << QStringLiteral("Memo") << error;
    // Only the width is too large. The record already has a picture and a description, so
    // replacing the picture brings no second finding.
    QTest::newRow("picture larger than the view") << komp << Fault([](auto& b) {
        BmpSpec wide;
        wide.width = 600;
        wide.height = 20;
        b[4].kep = makeBmp(wide);
    }) << 5 << QStringLiteral("Kép") << warning;
    QTest::newRow("Feladat empty in a letter question")
        << kestrane << Fault([](auto& b) { b[0].feladat.reset(); }) << 1
        << QStringLiteral("Feladat") << error;
    // Spaces and line breaks alone count as no text.
    QTest::newRow("question text blank")
        << olvenar << Fault([](auto& b) { b[6].memo = QStringLiteral(" \r\n"); }) << 7
        << QStringLiteral("Memo") << error;
    QTest::newRow("typed answer empty") << komp << Fault([](auto& b) { b[2].szoveg.clear(); }) << 3
                                        << QStringLiteral("Szoveg") << error;
    // One character over the limit. The letter takes two bytes in UTF-8, but the limit is in
    // characters.
    QTest::newRow("typed answer over 25 characters")
        << kestrane << Fault([](auto& b) { b[2].szoveg = QString(26, QChar(u'ő')); }) << 3
        << QStringLiteral("Szoveg") << error;
    QTest::newRow("picture is a GIF")
        << olvenar << Fault([](auto& b) { b[4].kep = QByteArray("GIF89a....."); }) << 5
        << QStringLiteral("Kép") << error;
    // The cut is made at the end, so the start of the file still looks like a good BMP.
    QTest::newRow("picture truncated")
        << komp << Fault([](auto& b) { b[8].kep.chop(10); }) << 9 << QStringLiteral("Kép") << error;
    // A lone space counts as no description.
    QTest::newRow("picture without a description")
        << komp << Fault([](auto& b) { b[4].kepLeiras = QStringLiteral(" "); }) << 5
        << QStringLiteral("KepLeiras") << warning;
    // The question leaves its old topic, which still has enough for a test thanks to the one to
    // spare. That keeps this row to a single finding.
    QTest::newRow("topic the program has no button for")
        << olvenar << Fault([](auto& b) { b[1].tema = 5; }) << 2 << QStringLiteral("Tema")
        << warning;
    // A topic that is missing altogether belongs to no record, so the finding is for the whole
    // table, record 0.
    QTest::newRow("topic without questions") << olvenar << Fault([](auto& b) {
        std::erase_if(b, [](const QuestionRecord& r) { return r.tema == 3; });
    }) << 0 << QStringLiteral("Tema") << error;
    // Two questions fewer than testLength + 1 leaves the topic one short. The second search runs
    // after the first erase, so its index fits the shortened bank.
    QTest::newRow("topic shorter than a test") << komp << Fault([](auto& b) {
        b.erase(b.begin() + static_cast<long>(firstOf(b, 2, false)));
        b.erase(b.begin() + static_cast<long>(firstOf(b, 2, true)));
    }) << 0 << QStringLiteral("Tema") << error;
    // The question is copied before the erase, which makes the iterator invalid. At the end of the
    // table it forms a second run of topic 2, while the number of questions stays the same; the
    // finding is due at that last record.
    QTest::newRow("grade 7 topic in two runs") << kestrane << Fault([](auto& b) {
        const auto at = b.begin() + static_cast<long>(firstOf(b, 2, false));
        QuestionRecord moved = *at;
        b.erase(at);
        b.push_back(moved);
    }) << -1 << QStringLiteral("Tema") << error;
    // The partition brings topic 2 to the front and keeps the order within both groups, so each
    // topic is still one run and only the start of the table is wrong.
    QTest::newRow("grade 7 table not starting with topic 1") << kestrane << Fault([](auto& b) {
        std::stable_partition(b.begin(), b.end(),
                              [](const QuestionRecord& r) { return r.tema == 2; });
    }) << 1 << QStringLiteral("Tema") << error;
}

// Exactly one finding, at the planted fault.
void TstKerdesbankCheck::plantedFaultIsFound() {
    QFETCH(QString, program);
    QFETCH(Fault, fault);
    QFETCH(int, record);
    QFETCH(QString, field);
    QFETCH(Severity, severity);
    // The pointer is used unchecked: each row has to name a program that has a profile.
    const Profile& profile = *profileByProgram(program);
    std::vector<QuestionRecord> bank = soundBank(profile);
    fault(bank);
    // Worked out only after the fault has run, because a fault may change the number of records.
    if (record < 0)
        record = static_cast<int>(bank.size());
    const std::vector<Finding> findings = checkQuestions(MemoryQuestionSource(bank), profile);
    // The failure message lists the findings in full, so an unexpected extra one can be read at
    // once.
    QStringList lines;
    for (const Finding& f : findings)
        lines << describe(f);
    // Also keeps front() below from being called on an empty list.
    QVERIFY2(findings.size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(findings.front().record, record);
    QCOMPARE(findings.front().field, field);
    QCOMPARE(findings.front().severity, severity);
}

// The teacher reads the field's caption, not its name in the table: Feladat appears as „Helyes
// válasz”. Record 0, the whole table, is described without a question number.
void TstKerdesbankCheck::findingNamesRecordAndField() {
    QCOMPARE(describe({3, QStringLiteral("Feladat"), QStringLiteral("baj.")}),
             QStringLiteral("3. kérdés, „Helyes válasz”: baj."));
    QCOMPARE(describe({0, QStringLiteral("Tema"), QStringLiteral("baj.")}),
             QStringLiteral("„Témakör”: baj."));
}

// The editor checks the row being edited on its own; it must hear what the whole check says.
void TstKerdesbankCheck::oneQuestionIsCheckedAsInTheWholeBank() {
    const Profile& profile = olvenarProfile();
    std::vector<QuestionRecord> bank = soundBank(profile);
    // Different faults in neighbouring rows. Row 3 gets two of them, so the order of the findings
    // within one row is compared as well.
    bank[1].valasz = 7;
    bank[2].szoveg = QStringLiteral(" hét");
    bank[3].tema = 4.5;
    bank[3].memo.clear();
    bank[4].kep.chop(3);
    const MemoryQuestionSource table(bank);
    const std::vector<Finding> all = checkQuestions(table, profile);
    for (int row = 0; row < table.recordCount(); ++row) {
        QStringList whole, one;
        // Findings for the whole table have record 0 and match no row here; the check of one
        // question is not expected to report them.
        for (const Finding& f : all)
            if (f.record == row + 1)
                whole << describe(f) + severityName(f.severity);
        // The severity is part of the compared text, so a warning in one check and an error in the
        // other would not pass as equal.
        for (const Finding& f : checkQuestion(table, row, profile))
            one << describe(f) + severityName(f.severity);
        QCOMPARE(one, whole);
    }
}

void TstKerdesbankCheck::topicsAreSummed() {
    const Profile& profile = kompetenciaProfile();
    std::vector<QuestionRecord> bank = soundBank(profile);
    // Topic 2 loses its typed questions and keeps the lettered ones, which makes it too short for
    // a test.
    std::erase_if(bank, [](const QuestionRecord& r) { return r.tema == 2 && r.valasz == 10; });
    const BankReport report = checkBank(MemoryQuestionSource(bank), profile);
    QCOMPARE(report.topics.size(), std::size_t(4));
    int letters = 0, typed = 0, pictures = 0, questions = 0;
    // The expected sums are counted from the bank itself, so they hold whatever test length the
    // profile has.
    for (const QuestionRecord& r : bank)
        if (r.tema == 2) {
            ++questions;
            // A comparison adds 1 when true and 0 when false.
            letters += r.valasz != 10;
            typed += r.valasz == 10;
            pictures += !r.kep.isEmpty();
        }
    // The summaries come in topic order, so index 1 is topic 2.
    const TopicSummary& two = report.topics[1];
    QCOMPARE(two.topic, 2);
    QCOMPARE(two.caption, kompetenciaProfile().topicButton(2)->caption);
    QCOMPARE(QList<int>({two.questions, two.letter, two.typed, two.pictures}),
             QList<int>({questions, letters, 0, pictures}));
    // Confirms that the bank really has no typed question left in topic 2, as the 0 compared above
    // assumes.
    QCOMPARE(typed, 0);
    QVERIFY(!two.enoughForTest());
    QVERIFY(report.topics[0].enoughForTest());
    QCOMPARE(report.errors(), 1); // the short topic
}

void TstKerdesbankCheck::tableBesideItsCaseTwinIsWorthALook() {
    QTemporaryDir dir;
    // Empty files are enough, since only the names in the folder count here. Neither the .MB file
    // nor a table of another name is a twin of KVZ5.DB.
    for (const char* name : {"KVZ5.DB", "KVZ5.MB", "komp.DB"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(checkTableFolder(dir.filePath(QStringLiteral("KVZ5.DB"))).empty());
    // Becomes a second file only where the file system tells upper case from lower.
    QFile twin(dir.filePath(QStringLiteral("kvz5.db")));
    QVERIFY(twin.open(QIODevice::WriteOnly));
    const std::vector<Finding> findings = checkTableFolder(dir.filePath(QStringLiteral("KVZ5.DB")));
    QCOMPARE(findings.size(), std::size_t(1));
    QCOMPARE(findings.front().severity, Severity::Warning);
    QVERIFY2(findings.front().message.contains(QStringLiteral("„kvz5.db”")),
             qPrintable(findings.front().message));
}

// Olvenar's question view shows 13 lines of its font whole and cuts the 14th: the lines are as
// tall as the font's Windows cell, accents included, exactly as the window lays them out.
void TstKerdesbankCheck::questionTextFitsToItsLastWholeLine() {
    // The lines are joined without a break at the end, so the text has exactly n lines. They
    // contain both accents and letters that reach below the baseline.
    auto lines = [](int n) {
        QStringList text;
        for (int i = 1; i <= n; ++i)
            text << QStringLiteral("%1. sor: ez a kérdés %2 soros, gyagyg").arg(i).arg(n);
        return text.join(QLatin1Char('\n'));
    };
    // The result is optional and has to be checked before it is used.
    const std::optional<TextFit> whole = questionTextFit(lines(13), olvenarProfile());
    QVERIFY(whole);
    QCOMPARE(whole->lines, 13);
    QVERIFY(whole->fits());
    // One line more: still 13 visible, and the text no longer fits.
    const std::optional<TextFit> cut = questionTextFit(lines(14), olvenarProfile());
    QVERIFY(cut);
    QCOMPARE(cut->visibleLines, 13);
    QVERIFY(!cut->fits());
}

// Each row gives a typed answer with one blank at its edge, and the words the message must use for
// that blank and that end.
void TstKerdesbankCheck::blankAtTheEdgeIsNamed_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("named");
    QTest::newRow("a space first") << QStringLiteral(" 12") << QStringLiteral("kezdődik szóközzel");
    QTest::newRow("a TAB first") << QStringLiteral("\t12")
                                 << QStringLiteral("kezdődik tabulátorral");
    QTest::newRow("a no-break space last")
        << QStringLiteral("12\u00a0") << QStringLiteral("végződik nem törő szóközzel");
}

// The blank a typed answer begins or ends with is called what it is: a TAB is no space.
void TstKerdesbankCheck::blankAtTheEdgeIsNamed() {
    QFETCH(QString, expected);
    QFETCH(QString, named);
    std::vector<QuestionRecord> bank = soundBank(kestraneProfile());
    // The answer is only looked at in a typed question, so one of those is chosen.
    const std::size_t row = firstOf(bank, 1, true);
    bank[row].szoveg = expected;
    const std::vector<Finding> findings =
        checkQuestion(MemoryQuestionSource(bank), int(row), kestraneProfile());
    // The blank must be the only finding, as the rest of the bank is sound.
    QCOMPARE(findings.size(), std::size_t(1));
    QVERIFY2(findings.front().message.contains(named), qPrintable(findings.front().message));
}

// The largest topic the programs can read is read; one past it is refused, written out whole.
void TstKerdesbankCheck::numbersBeyondTheIntegersAreShownWhole() {
    std::vector<QuestionRecord> bank = soundBank(olvenarProfile());
    // Puts the topic into the first record and returns only the messages about unreadable numbers.
    // A topic of that size may draw other findings, which do not matter here.
    const auto unreadable = [&](double tema) {
        bank[0].tema = tema;
        QStringList said;
        for (const Finding& f : checkQuestion(MemoryQuestionSource(bank), 0, olvenarProfile()))
            if (f.message.contains(QStringLiteral("nem olvasható egész számként")))
                said << f.message;
        return said;
    };
    // 2147483647 is the largest 32-bit signed integer. The next number must appear with all its
    // digits, not rounded or with an exponent.
    QCOMPARE(unreadable(2147483647.0), QStringList());
    QCOMPARE(unreadable(2147483648.0),
             QStringList{QStringLiteral("a(z) 2147483648 érték nem olvasható egész számként.")});
}

void TstKerdesbankCheck::questionAskedTwiceIsNamedWithBoth_data() {
    QTest::addColumn<QuestionRecord>("other");
    QTest::addColumn<bool>("twice");
    const QByteArray blue = tinyBmp(4, 3, 0x0000ff);
    // The same question that the test itself puts into the bank. The two must be kept alike, or
    // the rows expecting a duplicate no longer test one.
    const QuestionRecord q{4.0, QStringLiteral("Mit mutat a kép?\r\nA) ..."), 2.0, {}, 1.0, blue};
    QTest::newRow("the same") << q << true;
    // Only the line ends differ, which does not make it another question.
    QuestionRecord lines = q;
    lines.memo = QStringLiteral("Mit mutat a kép?\nA) ...");
    QTest::newRow("the same, other line ends") << lines << true;
    // Same text and same picture size, but another colour: the picture's content counts.
    QuestionRecord picture = q;
    picture.kep = tinyBmp(4, 3, 0xff0000);
    QTest::newRow("the same text beside another picture") << picture << false;
    // From here on a single value differs in each row, and that is enough to make it a separate
    // question.
    QuestionRecord letter = q;
    letter.feladat = 3.0;
    QTest::newRow("another right letter") << letter << false;
    QuestionRecord topic = q;
    topic.tema = 2.0;
    QTest::newRow("another topic") << topic << false;
}

// A question found twice is worth a look: a test may ask it twice. The later one is named with
// the earlier, by the number the teacher reads.
void TstKerdesbankCheck::questionAskedTwiceIsNamedWithBoth() {
    QFETCH(QuestionRecord, other);
    QFETCH(bool, twice);
    const QByteArray blue = tinyBmp(4, 3, 0x0000ff);
    std::vector<QuestionRecord> bank = soundBank(olvenarProfile());
    // Goes in as record 2. The second insertion then lands at index 3, record 4, with one of the
    // bank's own questions between the two.
    bank.insert(bank.begin() + 1,
                {4.0, QStringLiteral("Mit mutat a kép?\r\nA) ..."), 2.0, {}, 1.0, blue});
    bank.insert(bank.begin() + 3, other);
    std::vector<Finding> findings = checkQuestions(MemoryQuestionSource(bank), olvenarProfile());
    // Keeps only the findings that point to an earlier question. The inserted pictures have no
    // description, for example, which is a matter for other tests.
    std::erase_if(findings, [](const Finding& f) { return f.sameAs == 0; });
    if (!twice) {
        QCOMPARE(findings.size(), std::size_t(0));
        return;
    }
    QCOMPARE(findings.size(), std::size_t(1));
    // The later question carries the finding and sameAs points back to the earlier one; both count
    // from 1.
    QCOMPARE(findings[0].record, 4);
    QCOMPARE(findings[0].sameAs, 2);
    QCOMPARE(findings[0].severity, Severity::Warning);
    // Only the start is compared, so the message may go on after the two numbers.
    QVERIFY2(describe(findings[0])
                 .startsWith(
                     QStringLiteral("4. kérdés, „Kérdés”: ugyanaz a kérdés, mint a(z) 2. kérdés")),
             qPrintable(describe(findings[0])));
}

// Unlike the guiless main of the dump test, this starts a GUI application, which Qt needs before
// fonts can be used to measure text.
QTEST_MAIN(TstKerdesbankCheck)
#include "tst_kerdesbank_check.moc"
