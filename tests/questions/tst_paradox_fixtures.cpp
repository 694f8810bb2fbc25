// SPDX-License-Identifier: GPL-3.0-or-later
// The real Paradox tables under the shared fixtures, read value by value against their dumps made
// with another reader (pxlib, cross-checked). Compares values, never file bytes.
#include "ParadoxQuestionSource.h"
#include "SharedFixtures.h"
#include "TableError.h"
#include "paradox/ParadoxTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace kviz;
using namespace kviz::paradox;

namespace {

QString fixtures() {
    return kviz::testsupport::sharedFixtures();
}

// The first match in name order wins. The suffix is compared without regard to case, as the tables
// come with both ".DB" and ".db" style names. Without a match the result is an empty path.
QString findTable(const QString& folder, const QString& suffix) {
    const QDir dir(fixtures() + QLatin1Char('/') + folder);
    for (const QString& e : dir.entryList(QDir::Files))
        if (e.endsWith(suffix, Qt::CaseInsensitive))
            return dir.filePath(e);
    return {};
}

// An empty .mb path is handed on as it is: a table may lack the file, and opening it must still
// work. A fallback of 0 means that no code page is given.
std::unique_ptr<Table> openFixture(const QString& folder, int fallback = 0) {
    return Table::open(findTable(folder, QStringLiteral(".db")),
                       findTable(folder, QStringLiteral(".mb")), fallback);
}

// Returns what stands between the key and the next space or the end of the line: from "size=12
// raw=41ab" the key "raw=" gives "41ab". A missing key gives an empty string, and the first
// occurrence counts.
QString tokenAfter(const QString& line, const QString& key) {
    const int at = line.indexOf(key);
    if (at < 0)
        return {};
    const int start = at + key.size();
    int end = line.indexOf(QLatin1Char(' '), start);
    if (end < 0)
        end = line.size();
    return line.mid(start, end - start);
}

} // namespace

class ParadoxFixtures : public QObject {
    Q_OBJECT
private slots:
    // A skip in initTestCase makes Qt Test skip the whole class, so the tests below can count on
    // the fixtures being there.
    void initTestCase() { KVIZ_SKIP_WITHOUT_SHARED_FIXTURES(); }

    void readsAsItsDumpSays_data();
    void readsAsItsDumpSays();
    void encryptedTablesAreRefused_data();
    void encryptedTablesAreRefused();
    void missingBlobFileIsNamedWhenABlobIsRead();
    void fallbackCodePageDecodesTablesWithoutOne();
    void textIsConvertedToUnicode();
};

void ParadoxFixtures::readsAsItsDumpSays_data() {
    QTest::addColumn<QString>("folder");
    // These cannot be opened, so there is nothing to compare; encryptedTablesAreRefused takes them
    // instead.
    const QStringList encrypted{QStringLiteral("pdrv_encrypted"),
                                QStringLiteral("pdrv_encrypted35"),
                                QStringLiteral("pdrv_encryptedmemo")};
    // Each remaining folder becomes a row by itself. A new fixture therefore needs no code, but it
    // does need its dump, or its row fails on opening the file.
    for (const QString& folder : QDir(fixtures()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!encrypted.contains(folder))
            QTest::newRow(qPrintable(folder)) << folder;
}

void ParadoxFixtures::readsAsItsDumpSays() {
    QFETCH(QString, folder);
    // The dump lies beside the folder and not in it: rpx_of goes with rpx_of.pxlib.txt.
    QFile dumpFile(fixtures() + QLatin1Char('/') + folder + QStringLiteral(".pxlib.txt"));
    QVERIFY(dumpFile.open(QIODevice::ReadOnly));
    const auto table = openFixture(folder);

    int records = 0;
    int checked = 0;
    // Captures the field's index, name, type code in hexadecimal, size and decimals. The name is
    // matched greedily, so a quotation mark inside it does no harm.
    const QRegularExpression fieldLine(QString::fromUtf8(
        R"re(^FIELD (\d+) name="(.*)" type=.\(0x([0-9a-f]+)\) size=(\d+) dc=(\d+))re"));
    // "VAL 12.3 N ..." is row 12, field 3, type N; the rest of the line depends on the type.
    const QRegularExpression valLine(QString::fromUtf8(R"re(^VAL (\d+)\.(\d+) (\S) (.*)$)re"));
    while (!dumpFile.atEnd()) {
        // Takes off the line feed, so the last line of a dump must end with one as well.
        const QString line = QString::fromUtf8(dumpFile.readLine()).chopped(1);
        if (line.startsWith(QLatin1String("NUMRECORDS "))) {
            QCOMPARE(table->header().declaredRecords, line.section(QLatin1Char(' '), 1, 1).toInt());
        } else if (line.startsWith(QLatin1String("RAWVER "))) {
            QCOMPARE(table->header().versionByte,
                     line.section(QLatin1Char(' '), 1, 1).toInt(nullptr, 16));
        } else if (line.startsWith(QLatin1String("CODEPAGE "))) {
            const QString cp = line.section(QLatin1Char(' '), 1, 1);
            // The dump writes "none" where the header names no code page, and the reader gives 0
            // for that.
            QCOMPARE(table->header().headerCodePage, cp == QLatin1String("none") ? 0 : cp.toInt());
        } else if (line.startsWith(QLatin1String("MAXTABLESIZE "))) {
            // The dump counts in KiB: 4 there is a block size of 4096 bytes.
            QCOMPARE(table->header().blockSize,
                     line.section(QLatin1Char(' '), 1, 1).toInt() * 1024);
        } else if (auto m = fieldLine.match(line); m.hasMatch()) {
            // at() throws if the dump lists a field the table does not have, so a missing field
            // cannot pass unnoticed.
            const Field& f = table->fields().at(static_cast<std::size_t>(m.captured(1).toInt()));
            // The values of FieldType are the type codes of the file itself, so they compare
            // directly with the dump's hexadecimal number.
            QCOMPARE(int(f.type), m.captured(3).toInt(nullptr, 16));
            QCOMPARE(f.size, m.captured(4).toInt());
            if (f.type == FieldType::Bcd)
                QCOMPARE(f.decimals, m.captured(5).toInt());
            // pxlib leaves names undecoded; the ASCII ones must come out the same.
            if (m.captured(2).toLatin1() == m.captured(2).toUtf8())
                QCOMPARE(f.name, m.captured(2));
        } else if (line.startsWith(QLatin1String("REC "))) {
            ++records;
        } else if (auto v = valLine.match(line); v.hasMatch()) {
            const int row = v.captured(1).toInt();
            const int col = v.captured(2).toInt();
            const QString type = v.captured(3);
            const QString rest = v.captured(4);
            const Field& f = table->fields().at(static_cast<std::size_t>(col));
            const QString where = QStringLiteral("%1 row %2 field %3: %4")
                                      .arg(folder)
                                      .arg(row)
                                      .arg(col)
                                      .arg(rest.left(120));
            // toHex() writes lower-case digits, and the dump has to do the same. Blob fields are
            // left out here and compared by size, place and checksum instead.
            const QByteArray rawHex = tokenAfter(rest, QStringLiteral("raw=")).toLatin1();
            if (!isBlobType(f.type))
                QVERIFY2(table->raw(row, col).toHex() == rawHex, qPrintable(where));
            if (isBlobType(f.type)) {
                // Size and place are checked for each blob value, also where the .MB is missing
                // and the content cannot be.
                const BlobRef ref = table->blobRef(row, col);
                QCOMPARE(qint64(ref.size), tokenAfter(rest, QStringLiteral("size=")).toLongLong());
                // From "leader=10 inline" this takes "inline". Any word other than the three named
                // below counts as Empty.
                const QString place = QRegularExpression(QStringLiteral("leader=\\d+ (\\S+)"))
                                          .match(rest)
                                          .captured(1);
                const BlobPlace expected =
                    place == QLatin1String("inline")         ? BlobPlace::Inline
                    : place == QLatin1String("suballocated") ? BlobPlace::SubAllocated
                    : place == QLatin1String("single-block") ? BlobPlace::SingleBlock
                                                             : BlobPlace::Empty;
                QVERIFY2(ref.place == expected, qPrintable(where));
                // Everything after the marker. If the marker is missing this is empty, and neither
                // of the branches below applies.
                const QString pxBlob = rest.section(QLatin1String("pxlib-blob "), 1);
                if (pxBlob.startsWith(QLatin1String("r=1"))) {
                    // For the content the dump holds only a SHA-256, so a difference shows which
                    // value is wrong but not where in it.
                    const QByteArray sha =
                        QCryptographicHash::hash(table->blob(row, col), QCryptographicHash::Sha256)
                            .toHex();
                    QVERIFY2(sha == tokenAfter(pxBlob, QStringLiteral("sha256=")).toLatin1(),
                             qPrintable(where));
                } else if (pxBlob.startsWith(QLatin1String("r=0"))) {
                    QVERIFY2(table->blob(row, col).isEmpty() && table->isNull(row, col),
                             qPrintable(where));
                } // r=-1: no .MB, checked in its own test
            } else if (rest.startsWith(QLatin1String("NULL"))) {
                QVERIFY2(table->isNull(row, col), qPrintable(where));
                // A null must come back as no value, not as 0, whatever the field's type.
                QVERIFY(!table->number(row, col).has_value());
            } else if (type == QLatin1String("A")) {
                // The bytes have been compared above, so only the null flag is left to check. How
                // text is decoded is tested in textIsConvertedToUnicode.
                QVERIFY2(!table->isNull(row, col), qPrintable(where));
            } else if (type == QLatin1String("#")) {
                // Compared as text, because a BCD value can have more digits than a double holds.
                // The dump may end a whole number with a point: "12." is cut to "12".
                QString expected = rest.section(QLatin1Char(' '), 0, 0);
                if (expected.endsWith(QLatin1Char('.')))
                    expected.chop(1);
                // The dump's known fault: BCD values with more digits than it can show.
                if (!expected.contains(QRegularExpression(QStringLiteral("[^-0-9.]"))))
                    QVERIFY2(table->bcd(row, col) == expected, qPrintable(where));
            } else if (type == QLatin1String("Y")) {
                QVERIFY2(!table->isNull(row, col), qPrintable(where));
            } else {
                // Numbers are dumped with 17 significant digits: they read back exactly.
                const double expected = rest.section(QLatin1Char(' '), 0, 0).toDouble();
                // Every type not named above must be readable through number().
                const auto got = table->number(row, col);
                QVERIFY2(got.has_value() && *got == expected, qPrintable(where));
            }
            ++checked;
        }
    }
    // Here the records are counted from the dump's REC lines; the number declared in the header
    // was compared separately above.
    QCOMPARE(table->recordCount(), records);
    // If the VAL lines no longer fitted the pattern, nothing would be compared and the test would
    // still pass. This stops that.
    QVERIFY(records == 0 || checked > 0);
}

void ParadoxFixtures::encryptedTablesAreRefused_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("5.0") << QStringLiteral("pdrv_encrypted");
    QTest::newRow("3.5") << QStringLiteral("pdrv_encrypted35");
    QTest::newRow("4.0 with memo") << QStringLiteral("pdrv_encryptedmemo");
}

void ParadoxFixtures::encryptedTablesAreRefused() {
    QFETCH(QString, folder);
    try {
        // The refusal must come from opening, before any value is asked for.
        openFixture(folder);
        QFAIL("an encrypted table was opened");
    } catch (const TableError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("jelszóval védett")), qPrintable(e.message()));
        // The message must also give the full path, so that the user knows which table is meant.
        QVERIFY(e.message().contains(
            QDir::toNativeSeparators(findTable(folder, QStringLiteral(".db")))));
    }
}

void ParadoxFixtures::missingBlobFileIsNamedWhenABlobIsRead() {
    const auto table = openFixture(QStringLiteral("tev_MEMBRE"));
    const int memo = 52;
    // Makes sure that index 52 is still a memo, since the checks below mean nothing for another
    // type.
    QCOMPARE(table->fields().at(memo).type, FieldType::Memo);
    QCOMPARE(table->alpha(0, 1).isEmpty(), false); // plain fields still read
    try {
        table->blob(0, memo);
        QFAIL("a memo was read without its .MB");
    } catch (const TableError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("hiányzik")), qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("MEMBRE")));
    }
    QVERIFY(table->blob(1, memo).isEmpty()); // an empty memo needs no .MB
}

void ParadoxFixtures::fallbackCodePageDecodesTablesWithoutOne() {
    // rpx_of holds the same Cyrillic records as rpx_of_cp866 but names no code page.
    const auto without = openFixture(QStringLiteral("rpx_of"), 866);
    // The fallback is wrong on purpose: the header names 866, and that must win over 437.
    const auto with = openFixture(QStringLiteral("rpx_of_cp866"), 437);
    // headerCodePage is what the file says, 0 for nothing; codePage is the one in effect after the
    // fallback.
    QCOMPARE(without->header().headerCodePage, 0);
    QCOMPARE(without->header().codePage, 866);
    QCOMPARE(with->header().codePage, 866);
    QCOMPARE(without->recordCount(), with->recordCount());
    for (std::size_t c = 0; c < with->fields().size(); ++c)
        QCOMPARE(without->fields()[c].name, with->fields()[c].name);
    // A sample is enough: records 0, 97, 194 and so on, with all their text fields.
    for (std::int32_t r = 0; r < with->recordCount(); r += 97)
        for (int c = 0; c < int(with->fields().size()); ++c)
            if (with->fields()[std::size_t(c)].type == FieldType::Alpha)
                QCOMPARE(without->alpha(r, c), with->alpha(r, c));
    // Two tables decoded equally wrongly would still agree with each other, so one name is
    // compared with its real spelling.
    QCOMPARE(with->fields()[3].name, QStringLiteral("Наименование"));
    // With no code page in the header nor from the alias, 852 serves: the Hungarian DOS code page.
    QCOMPARE(openFixture(QStringLiteral("rpx_of"))->header().codePage, 852);
}

void ParadoxFixtures::textIsConvertedToUnicode() {
    const auto t = openFixture(QStringLiteral("rpx_TypSammlung"));
    // The comparison with the dumps passes over names that are not ASCII; this one has an "ä" and
    // covers them.
    QCOMPARE(t->fields()[2].name, QStringLiteral("Währung"));
    QCOMPARE(t->alpha(0, 0), QStringLiteral("AAA Irgendein Text"));
    const auto hercules = openFixture(QStringLiteral("pdrv_HERCULES"));
    // Only some text is demanded of this memo; its exact bytes are checked against the dump's
    // checksum.
    QVERIFY(hercules->memoText(0, 1).size() > 0);
}

QTEST_GUILESS_MAIN(ParadoxFixtures)
#include "tst_paradox_fixtures.moc"
