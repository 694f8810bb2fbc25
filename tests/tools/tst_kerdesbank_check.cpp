// `kerdesbank check`: each planted fault is found with its record and field, a sound bank passes.
#include "BankCheck.h"
#include "BmpFixture.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"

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
    std::vector<int> topics;
    for (const TopicButton& b : profile.topics)
        if (b.topic > 0)
            topics.push_back(b.topic);
    std::sort(topics.begin(), topics.end());
    const int perTopic = profile.testLength + 1;
    const int maxLetters = static_cast<int>(profile.answerButtons.size());
    std::vector<QuestionRecord> bank;
    for (int i = 0; i < perTopic * static_cast<int>(topics.size()); ++i) {
        const int topic = profile.walksTopicBlocks
                              ? topics[static_cast<std::size_t>(i / perTopic)]
                              : topics[static_cast<std::size_t>(i) % topics.size()];
        QuestionRecord r;
        r.tema = topic;
        r.memo = QStringLiteral("Kérdés %1").arg(i + 1);
        if (i % 3 == 2) {
            r.valasz = 10;
            r.szoveg = QStringLiteral("válasz");
        } else {
            r.valasz = std::min(4 + i % 3, maxLetters);
            r.feladat = 1 + i % static_cast<int>(*r.valasz);
        }
        if (profile.hasPicture && i % 4 == 0)
            r.kep = makeBmp({});
        bank.push_back(r);
    }
    return bank;
}

using Fault = std::function<void(std::vector<QuestionRecord>&)>;

// The first record (from 0) of the bank with the given topic and kind of question.
std::size_t firstOf(const std::vector<QuestionRecord>& bank, int topic, bool typed) {
    for (std::size_t i = 0; i < bank.size(); ++i)
        if (bank[i].tema == topic && (bank[i].valasz == 10) == typed)
            return i;
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TstKerdesbankCheck : public QObject {
    Q_OBJECT

private slots:
    void soundBanksPass();
    void plantedFaultIsFound_data();
    void plantedFaultIsFound();
    void findingNamesRecordAndField();
};

void TstKerdesbankCheck::soundBanksPass() {
    for (const Profile* profile : allProfiles()) {
        const MemoryQuestionSource table(soundBank(*profile));
        const std::vector<Finding> findings = checkQuestions(table, *profile);
        if (!findings.empty())
            QFAIL(qPrintable(profile->program + QStringLiteral(": ") + describe(findings.front())));
    }
}

void TstKerdesbankCheck::plantedFaultIsFound_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("record"); // from 1; 0 for the whole table; -1: the last record
    QTest::addColumn<QString>("field");
    const QString olvenar = QStringLiteral("Olvenar");
    const QString komp = QStringLiteral("kompetencia");
    const QString kestrane = QStringLiteral("Kestrane");

    QTest::newRow("Válasz 7") << olvenar << Fault([](auto& b) { b[2].valasz = 7; }) << 3
                              << QStringLiteral("Válasz");
    QTest::newRow("Válasz empty") << kestrane << Fault([](auto& b) { b[4].valasz.reset(); }) << 5
                                  << QStringLiteral("Válasz");
    QTest::newRow("Válasz a fraction")
        << komp << Fault([](auto& b) { b[0].valasz = 4.4; }) << 1 << QStringLiteral("Válasz");
    QTest::newRow("Feladat past the options") << olvenar << Fault([](auto& b) {
        b[0].valasz = 4;
        b[0].feladat = 5;
    }) << 1 << QStringLiteral("Feladat");
    QTest::newRow("Feladat F where grade 6 has no F button") << komp << Fault([](auto& b) {
        b[3].valasz = 6;
        b[3].feladat = 6;
    }) << 4 << QStringLiteral("Feladat");
    QTest::newRow("Feladat empty in a letter question")
        << kestrane << Fault([](auto& b) { b[0].feladat.reset(); }) << 1
        << QStringLiteral("Feladat");
    QTest::newRow("question text blank")
        << olvenar << Fault([](auto& b) { b[6].memo = QStringLiteral(" \r\n"); }) << 7
        << QStringLiteral("Memo");
    QTest::newRow("typed answer empty")
        << komp << Fault([](auto& b) { b[2].szoveg.clear(); }) << 3 << QStringLiteral("Szoveg");
    QTest::newRow("typed answer over 25 characters")
        << kestrane << Fault([](auto& b) { b[2].szoveg = QString(26, QChar(u'ő')); }) << 3
        << QStringLiteral("Szoveg");
    QTest::newRow("picture is a GIF")
        << olvenar << Fault([](auto& b) { b[4].kep = QByteArray("GIF89a....."); }) << 5
        << QStringLiteral("Kép");
    QTest::newRow("picture truncated")
        << komp << Fault([](auto& b) { b[8].kep.chop(10); }) << 9 << QStringLiteral("Kép");
    QTest::newRow("topic the program has no button for")
        << olvenar << Fault([](auto& b) { b[1].tema = 5; }) << 2 << QStringLiteral("Tema");
    QTest::newRow("topic without questions") << olvenar << Fault([](auto& b) {
        std::erase_if(b, [](const QuestionRecord& r) { return r.tema == 3; });
    }) << 0 << QStringLiteral("Tema");
    QTest::newRow("topic shorter than a test") << komp << Fault([](auto& b) {
        b.erase(b.begin() + static_cast<long>(firstOf(b, 2, false)));
        b.erase(b.begin() + static_cast<long>(firstOf(b, 2, true)));
    }) << 0 << QStringLiteral("Tema");
    QTest::newRow("grade 7 topic in two runs") << kestrane << Fault([](auto& b) {
        const auto at = b.begin() + static_cast<long>(firstOf(b, 2, false));
        QuestionRecord moved = *at;
        b.erase(at);
        b.push_back(moved);
    }) << -1 << QStringLiteral("Tema");
    QTest::newRow("grade 7 table not starting with topic 1") << kestrane << Fault([](auto& b) {
        std::stable_partition(b.begin(), b.end(),
                              [](const QuestionRecord& r) { return r.tema == 2; });
    }) << 1 << QStringLiteral("Tema");
}

// Exactly one finding, at the planted fault.
void TstKerdesbankCheck::plantedFaultIsFound() {
    QFETCH(QString, program);
    QFETCH(Fault, fault);
    QFETCH(int, record);
    QFETCH(QString, field);
    const Profile& profile = *profileByProgram(program);
    std::vector<QuestionRecord> bank = soundBank(profile);
    fault(bank);
    if (record < 0)
        record = static_cast<int>(bank.size());
    const std::vector<Finding> findings = checkQuestions(MemoryQuestionSource(bank), profile);
    QStringList lines;
    for (const Finding& f : findings)
        lines << describe(f);
    QVERIFY2(findings.size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(findings.front().record, record);
    QCOMPARE(findings.front().field, field);
}

void TstKerdesbankCheck::findingNamesRecordAndField() {
    QCOMPARE(describe({3, QStringLiteral("Feladat"), QStringLiteral("baj.")}),
             QStringLiteral("3. rekord, „Feladat” mező: baj."));
    QCOMPARE(describe({0, QStringLiteral("Tema"), QStringLiteral("baj.")}),
             QStringLiteral("„Tema” mező: baj."));
}

QTEST_GUILESS_MAIN(TstKerdesbankCheck)
#include "tst_kerdesbank_check.moc"
