// SPDX-License-Identifier: GPL-3.0-or-later
// Question tables written by pxlib (an independent implementation of the format) at test time,
// read back through the reader and the table operations the quiz uses.
#include "ParadoxQuestionSource.h"
#include "PxFixture.h"
#include "Tabla.h"
#include "TableError.h"
#include "TableMessages.h"
#include "paradox/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/resource.h>

using namespace kviz;
using namespace kviz::testsupport;

namespace {

// Every accented letter here has to exist in both code page 852 and code page 1250, because the
// round trip writes this memo under each of them.
const QString kLongMemo = QStringLiteral(
    "Melyik állítás igaz? Árvíztűrő tükörfúrógép, ŐRÜLT ÍRÓ ÜGYEL. Ez a kérdés hosszabb a "
    "rekordban tartott száz bájtnál, ezért a memófájlba kerül: őő űű áá éé íí óó öö úú üü.");

QuestionRecord rec(std::optional<double> valasz, QString memo, std::optional<double> feladat,
                   QString szoveg, std::optional<double> tema, QByteArray kep = {}) {
    return {valasz, std::move(memo), feladat, std::move(szoveg), tema, std::move(kep)};
}

// Every shape the quiz meets: accents everywhere, memos inline and in the .MB (shorter, equal
// and longer than the 100-byte leader), halves that round to even, nulls, pictures with and
// without their 8-byte header.
std::vector<QuestionRecord> sampleQuestions() {
    // Other tests pick these rows by position, so add new ones at the end. Row 0's memo and row
    // 1's Szoveg are checked literally, rows 2 to 4 carry the rounding values 4.5, 5.5 and -2.5,
    // and row 2 is the one repeated where no blob file may be needed.
    return {
        rec(4.0, QStringLiteral("Rövid kérdés: ő vagy ű?"), 2.0, QString(), 1.0,
            withPictureHeader(tinyBmp(3, 2, 0x112233))),
        rec(10.0, kLongMemo, std::nullopt, QStringLiteral("Kőszeg"), 2.0, tinyBmp(5, 4, 0x445566)),
        rec(4.5, QString(100, QChar(u'x')), 1.0, QStringLiteral("árvíztűrő tükörfúrógép ŐŰ"), 3.0),
        rec(5.5, QString(101, QChar(u'é')), std::nullopt, QString(), std::nullopt),
        rec(std::nullopt, QString(), 6.0, QStringLiteral("ÁÉÍÓÖŐÚÜŰ"), -2.5,
            withPictureHeader(tinyBmp(40, 30, 0x778899))),
    };
}

std::unique_ptr<QuestionSource> openFile(const QString& path, bool withPicture = true) {
    // With withPicture false the table may lack the Kép field and still open; with true a missing
    // Kép is an error.
    return openQuestionTableFile(path, 0, withPicture);
}

// Reads every field of every record the way the quiz and its views do.
void readEverything(Tabla& tabla) {
    // Rewinds first, so the walk covers the whole table wherever the cursor stood. The values are
    // thrown away: callers only care whether a read throws. An empty table is walked without
    // reading anything.
    tabla.first();
    for (std::int32_t i = 0; i < tabla.recordCount(); ++i) {
        tabla.readInt(QuestionField::Valasz);
        tabla.readInt(QuestionField::Feladat);
        tabla.readInt(QuestionField::Tema);
        tabla.readText(QuestionField::Szoveg);
        tabla.memoText();
        tabla.picture();
        tabla.next();
    }
}

} // namespace

// Qt Test runs the private slots as test functions and calls the slot with the same name plus
// _data first, once, to build the rows. Each row is then a separate run with its own temporary
// directory, so no files pass from one row to another.
class ParadoxWritten : public QObject {
    Q_OBJECT
private slots:
    void questionsReadBackExactly_data();
    void questionsReadBackExactly();
    void declaredFieldsAreChecked_data();
    void declaredFieldsAreChecked();
    void fieldNamesGarbledByTheHeaderCodePage();
    void damagedFilesGiveNamedErrors_data();
    void damagedFilesGiveNamedErrors();
    void structuralDamageIsNamed_data();
    void structuralDamageIsNamed();
    void oneVersionWhateverHappensOnDisk_data();
    void oneVersionWhateverHappensOnDisk();
    void blobFileOfAnotherVersionIsRefused_data();
    void blobFileOfAnotherVersionIsRefused();
    void onlyWhatTheHeaderPromisesIsRead();
    void shortLastBlobBlockIsRead();
    void nothingIsWrittenBesideTheTable();
};

void ParadoxWritten::questionsReadBackExactly_data() {
    QTest::addColumn<int>("codepage");
    QTest::addColumn<int>("fileVersion");
    QTest::addColumn<int>("blockKiB");
    // Each copy adds the five sample rows, so 60 copies make 300 records and 400 copies make 2000.
    // The larger counts make the reader follow a chain of blocks instead of finding everything in
    // one.
    QTest::addColumn<int>("copies");
    QTest::newRow("852, version 7") << 852 << 70 << 0 << 1;
    QTest::newRow("1250, version 7") << 1250 << 70 << 0 << 1;
    QTest::newRow("852, version 5") << 852 << 50 << 0 << 1;
    QTest::newRow("1250, 1 KiB blocks, many blocks") << 1250 << 50 << 1 << 60;
    QTest::newRow("852, 4 KiB blocks") << 852 << 70 << 4 << 40;
    QTest::newRow("852, 32 KiB blocks") << 852 << 70 << 32 << 400;
}

void ParadoxWritten::questionsReadBackExactly() {
    QFETCH(int, codepage);
    QFETCH(int, fileVersion);
    QFETCH(int, blockKiB);
    QFETCH(int, copies);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVZ5.DB"));
    std::vector<QuestionRecord> records;
    for (int c = 0; c < copies; ++c)
        for (QuestionRecord r : sampleQuestions()) {
            // A null Tema stays null in every copy. The others shift by tens: in copy 3 the first
            // row's 1.0 becomes 31.0 and the last row's -2.5 becomes 27.5.
            if (r.tema)
                *r.tema += 10 * c; // tells the copies apart, so order is checked too
            records.push_back(r);
        }
    PxTableOptions options;
    options.codepage = codepage;
    options.fileVersion = fileVersion;
    options.blockSizeKiB = blockKiB;
    writeQuestionTable(path, records, options);

    // Tabla gets a function that opens the source, not an open source, so the file has to be
    // written completely before open() is called.
    Tabla tabla([&] { return openFile(path); });
    tabla.open();
    QCOMPARE(tabla.recordCount(), std::int32_t(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QuestionRecord& r = records[i];
        // The cursor has to stand on the record being compared. Without this check, a skipped or
        // repeated record among equal copies would show up only as a puzzling value mismatch.
        QCOMPARE(tabla.offset(), std::int32_t(i));
        // nearbyint in the default rounding mode sends halves to the even neighbour: 4.5 gives 4,
        // 5.5 gives 6, and a shifted Tema of 7.5 gives 8. A null is expected as 0, so readInt
        // alone cannot tell a null from a stored zero.
        auto rounded = [](std::optional<double> v) {
            return v ? std::int32_t(std::nearbyint(*v)) : 0;
        };
        QCOMPARE(tabla.readInt(QuestionField::Valasz), rounded(r.valasz));
        QCOMPARE(tabla.readInt(QuestionField::Feladat), rounded(r.feladat));
        QCOMPARE(tabla.readInt(QuestionField::Tema), rounded(r.tema));
        // QString compares null and empty as equal, so a record written with QString() matches
        // whether the reader returns a null or an empty string.
        QCOMPARE(tabla.readText(QuestionField::Szoveg), r.szoveg);
        QCOMPARE(tabla.memoText(), r.memo);
        // The table hands out the bare picture whether or not it was stored with its 8-byte
        // header, so the expected value is stripped in the same way.
        QCOMPARE(tabla.picture(), stripPictureHeader(r.kep));
        tabla.next();
    }
    // The rounding the quiz relies on, spelled out once.
    tabla.first();
    // Moves from row 0 to row 2; the next() calls below then reach rows 3 and 4. These belong to
    // copy 0, whose Tema shift is zero, so the literal values hold for any number of copies.
    tabla.moveBy(2);
    QCOMPARE(tabla.readInt(QuestionField::Valasz), 4); // 4.5
    tabla.next();
    QCOMPARE(tabla.readInt(QuestionField::Valasz), 6); // 5.5
    tabla.next();
    QCOMPARE(tabla.readInt(QuestionField::Tema), -2);  // -2.5
    QCOMPARE(tabla.readInt(QuestionField::Valasz), 0); // null
}

void ParadoxWritten::declaredFieldsAreChecked_data() {
    // A change is written as "drop" and a field name, as a field name and a new type letter, as a
    // field name and a new length, or as "upper" alone. The test takes it apart by its spaces.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QString>("error"); // empty: the table opens
    QTest::newRow("Tema missing") << "drop Tema" << true << "táblában nincs „Tema” mező";
    QTest::newRow("Kép missing") << "drop Kép" << true << "táblában nincs „Kép” mező";
    QTest::newRow("Kép not needed") << "drop Kép" << false << "";
    QTest::newRow("Feladat is text")
        << "Feladat A" << true << "„Feladat” mezőjének típusa szöveg (A)";
    QTest::newRow("Memo is text") << "Memo A" << true << "„Memo” mezőjének típusa szöveg (A)";
    // Types are named in words, their code after them.
    QTest::newRow("Kép is a binary blob")
        << "Kép B" << true << "„Kép” mezőjének típusa bináris adat (B), de a program kép (G)";
    QTest::newRow("Válasz is short")
        << "Válasz S" << true << "„Válasz” mezőjének típusa rövid egész szám (S)";
    QTest::newRow("Szoveg too short")
        << "Szoveg 20" << true << "„Szoveg” mezője 20 karakter hosszú";
    // The accented names change too, so this row also needs á and é to match Á and É without
    // regard to case.
    QTest::newRow("names in other case") << "upper" << true << "";
}

void ParadoxWritten::declaredFieldsAreChecked() {
    QFETCH(QString, change);
    QFETCH(bool, withPicture);
    QFETCH(QString, error);
    std::vector<PxField> fields = questionFields(true);
    // For "drop Tema" this is the field name, Tema. For "Feladat A" it is only the type letter,
    // and the field name is then found as the second word from the end, which is why the loop
    // tries both.
    const QString target = change.section(QLatin1Char(' '), 1);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (change == QLatin1String("upper")) {
            it->name = it->name.toUpper();
        } else if (it->name == change.section(QLatin1Char(' '), -2, -2) || it->name == target) {
            if (change.startsWith(QLatin1String("drop "))) {
                fields.erase(it);
                // Erasing invalidates the iterator, so the loop has to stop here instead of
                // advancing it.
                break;
            }
            // For "Szoveg 20" this is "20", which is neither A, B nor S, so the field keeps its
            // type and only its length becomes 20. A type letter replaces type and length but
            // keeps the name, so the field is still found and refused for its type.
            const QString what = change.section(QLatin1Char(' '), 1);
            if (what == QLatin1String("A"))
                *it = {it->name, 'A', 10};
            else if (what == QLatin1String("B") || what == QLatin1String("S"))
                *it = {it->name, what.front().toLatin1(), 10};
            else
                it->size = what.toInt();
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("komp.DB"));
    // No records are written: the field checks have to work from the declarations in the header
    // alone.
    writeTable(path, fields, {});
    try {
        auto source = openFile(path, withPicture);
        // Reached only if opening did not throw, which is right just for the rows with an empty
        // error text. The catch below checks the reverse, so a row passes only with the outcome it
        // asks for.
        QVERIFY2(error.isEmpty(), "the table opened");
    } catch (const TableError& e) {
        QVERIFY2(!error.isEmpty(), qPrintable(e.message()));
        QVERIFY2(e.message().contains(error), qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("komp.DB")));
    }
}

// Names written in Windows-1250 under a header that says 852: "Válasz" comes out as "V" + another
// letter + "lasz". The message says the code page is at fault, not that the field is missing.
void ParadoxWritten::fieldNamesGarbledByTheHeaderCodePage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVZ5.DB"));
    PxTableOptions options;
    // The names are first encoded consistently as 1250, and only the code page number in the
    // header is changed afterwards. Asking the writer for 852 would encode the names to match, and
    // nothing would be garbled.
    options.codepage = 1250;
    writeTable(path, questionFields(true), {}, options);
    QFile db(path);
    // ReadWrite keeps the existing contents; WriteOnly alone would truncate the table before the
    // two bytes are patched.
    QVERIFY(db.open(QIODevice::ReadWrite));
    QVERIFY(db.seek(0x6A));
    // The bytes give 0x0354, which is 3 * 256 + 84 = 852. The á of "Válasz" is byte 0xE1 in 1250,
    // and 852 reads that byte as ß, hence the expected name that starts with V but is not
    // „Válasz”.
    QCOMPARE(db.write("\x54\x03", 2), 2); // 852, little-endian
    // Closing flushes the patched bytes to disk; the reader opens the file separately and could
    // otherwise still see 1250.
    db.close();
    try {
        openFile(path);
        QFAIL("the table opened");
    } catch (const TableError& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("A(z) „%1” táblában nincs „Válasz” mező, "
                                                       "csak „V")
                                            .arg(QDir::toNativeSeparators(path))),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("a(z) 852-es kódlappal olvasva más betűk")),
                 qPrintable(e.message()));
    }
}

void ParadoxWritten::damagedFilesGiveNamedErrors_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("data file cut short") << "cut DB";
    QTest::newRow("blob file cut short") << "cut MB";
    QTest::newRow("data file bytes flipped") << "flip DB";
    QTest::newRow("blob file bytes flipped") << "flip MB";
}

// Cut at many points or with bytes flipped, a table is read or refused with an error naming
// one of its files: never a crash, a hang or a stray exception.
void ParadoxWritten::damagedFilesGiveNamedErrors() {
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("valasz.db"));
    const QString mb = dir.filePath(QStringLiteral("valasz.mb"));
    writeQuestionTable(db, sampleQuestions(), 852, true);
    // Only one of the two files is damaged in a row; the other stays as it was written.
    const QString target = damage.endsWith(QLatin1String("DB")) ? db : mb;
    QFile original(target);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    int refused = 0;
    int cases = 0;
    const bool cut = damage.startsWith(QLatin1String("cut"));
    // Every few bytes, and every byte of each block's head, where the lengths and links are.
    std::vector<qsizetype> positions;
    // Position 0 is included, so the cuts begin with a completely empty file. Cuts are spaced more
    // widely than flips.
    for (qsizetype pos = 0; pos < bytes.size(); pos += cut ? 97 : 13)
        positions.push_back(pos);
    // The stride between block heads differs by file: 2048 bytes for the .db and 4096 for the .mb.
    // Some positions are also in the first list and are simply tried twice.
    const qsizetype block = target == db ? 2048 : 4096;
    for (qsizetype start = 0; start < bytes.size(); start += block)
        for (qsizetype pos = start; pos < std::min(start + 16, bytes.size()); ++pos)
            positions.push_back(pos);
    for (const qsizetype pos : positions) {
        // Starts from the undamaged bytes each time, so every case has exactly one cut or one
        // changed byte. XOR with a nonzero value always alters the byte: 0x00 becomes 0xA5 and
        // 0xFF becomes 0x5A.
        QByteArray changed = bytes;
        if (cut)
            changed.truncate(pos);
        else
            changed[pos] = static_cast<char>(changed[pos] ^ 0xA5);
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(changed);
        out.close();
        ++cases;
        try {
            // A new Tabla for each case, so nothing read in an earlier case can hide the present
            // damage. Opening may succeed with the damage showing only in a later read, so both
            // stand inside the try. An exception of another type is not caught and fails the test.
            Tabla tabla([&] { return openFile(db); });
            tabla.open();
            readEverything(tabla);
        } catch (const TableError& e) {
            ++refused;
            // Damage is named by its file, whatever part of which file it hit.
            QVERIFY2(e.message().contains(QStringLiteral("valasz.")), qPrintable(e.message()));
        }
    }
    // These two guard against an empty pass: enough positions must have been tried, and at least
    // one of them must have been refused. A case that reads without error is allowed, since a flip
    // inside a text or a number still leaves a readable table.
    QVERIFY(cases > 20);
    QVERIFY(refused > 0);
}

void ParadoxWritten::structuralDamageIsNamed_data() {
    // Row fields: where to write, what to write, the id of the message expected, and part of its
    // text. Empty bytes mean that the file is cut at the offset. Numbers of several bytes are
    // little-endian, so "\x15\x00" is 21, one more than the 20 records written, and "\x0f\x27" is
    // 9999.
    QTest::addColumn<int>("offset"); // negative: from the start of the second data block
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("block chain loops")
        << -1 << QByteArray("\x01\x00", 2) << QByteArray(msg::TableBlockChainLoops.id)
        << "a blokklánc körbe fut";
    QTest::newRow("block beyond the file")
        << -1 << QByteArray("\xff\x7f", 2) << QByteArray(msg::TableBlockBeyondEnd.id)
        << "adatblokk a fájl végén túl van";
    QTest::newRow("one record more declared")
        << 0x06 << QByteArray("\x15\x00", 2) << QByteArray(msg::TableFewerRecordsThanDeclared.id)
        << "rekordja olvasható a fejlécben megadott 21 helyett";
    // Promises the file cannot keep are refused before anything more is read.
    QTest::newRow("more records declared than the file holds")
        << 0x06 << QByteArray("\xff\xff\xff\x0f", 4) << QByteArray(msg::TableRecordsDoNotFit.id)
        << "fejléce szerint 268435455 rekordja van, de ennyi nem fér el a fájl";
    QTest::newRow("no block size")
        << 0x05 << QByteArray("\x00", 1) << QByteArray(msg::TableImpossibleBlockSize.id)
        << "lehetetlen blokkméret";
    QTest::newRow("unknown version")
        << 0x39 << QByteArray("\x02", 1) << QByteArray(msg::TableUnknownVersion.id)
        << "ismeretlen fájlverzió";
    QTest::newRow("unknown field type")
        << 0x78 << QByteArray("\x30", 1) << QByteArray(msg::TableUnknownFieldType.id)
        << "1. mező típusa ismeretlen";
    QTest::newRow("field longer than record")
        << 0x79 << QByteArray("\x09", 1) << QByteArray(msg::TableBadFieldSize.id)
        << "1. mező hossza hibás";
    QTest::newRow("index file, not a table")
        << 0x04 << QByteArray("\x01", 1) << QByteArray(msg::TableNotDataFile.id) << "nem adattábla";
    QTest::newRow("header cut") << 0x40 << QByteArray()
                                << QByteArray(msg::TableShorterThanHeader.id)
                                << "rövidebb egy fejlécnél";
    QTest::newRow("unknown code page")
        << 0x6A << QByteArray("\x0f\x27", 2) << QByteArray(msg::TableCodePageUnknown.id)
        << "a(z) 9999-es kódlapon vannak";
}

void ParadoxWritten::structuralDamageIsNamed() {
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, kind);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    std::vector<QuestionRecord> many;
    // Sample row 2 has no picture and a memo of exactly 100 characters, which fits in the record,
    // so the table can be read without a blob file. Twenty such memos take 2000 bytes, more than
    // one 1 KiB block holds, which guarantees the second block that the negative offsets aim at.
    for (int i = 0; i < 20; ++i)
        many.push_back(sampleQuestions()[2]);
    PxTableOptions options;
    options.blockSizeKiB = 1;
    writeQuestionTable(db, many, options, false);
    QFile f(db);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray data = f.readAll();
    // Bytes 2 and 3 hold the header length, low byte first. The quint8 casts keep bytes above 0x7F
    // from becoming negative numbers.
    const int headerSize = quint8(data[2]) | quint8(data[3]) << 8;
    // Data blocks follow the header, so the second one starts one 1 KiB block after it: with a
    // header of 2048 bytes that is 3072. This has to agree with blockSizeKiB above.
    const int at = offset >= 0 ? offset : headerSize + 1024;
    if (bytes.isEmpty())
        data.truncate(at);
    else
        data.replace(at, bytes.size(), bytes);
    try {
        // Parsing from memory with no blob data means that all of this damage has to be caught
        // while the table is being opened, before any field is read.
        paradox::Table::fromBytes(data, {}, QStringLiteral("KVZ5.DB"), 0);
        QFAIL("the damaged table opened");
    } catch (const TableError& e) {
        // The id pins down which check refused the table, so another check failing first is not
        // mistaken for the right one. The text checks below cover the wording the user sees.
        QCOMPARE(QByteArray(e.kind().id), kind);
        QCOMPARE(e.values().value(0), QStringLiteral("KVZ5.DB"));
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        QVERIFY(e.message().startsWith(QStringLiteral("A(z) „KVZ5.DB” tábla ")));
    }
}

void ParadoxWritten::oneVersionWhateverHappensOnDisk_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow(".MB cut short") << "cut MB";
    QTest::newRow(".MB deleted") << "delete MB";
    QTest::newRow("both deleted") << "delete both";
    QTest::newRow(".MB renamed away") << "rename MB";
    QTest::newRow("another bank copied over both") << "copy other";
    QTest::newRow("another bank renamed over both") << "rename other";
    QTest::newRow("another .MB written in place") << "overwrite MB";
}

// From the moment the table opens, every value comes from the files as they were then: a bank
// replaced during the lesson never mixes its texts or pictures into the questions being judged.
void ParadoxWritten::oneVersionWhateverHappensOnDisk() {
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    const QString mb = dir.filePath(QStringLiteral("KVZ5.MB"));
    writeQuestionTable(db, sampleQuestions(), 852, true);
    // Another version of the bank: every text and picture different, the layout alike.
    std::vector<QuestionRecord> other = sampleQuestions();
    for (QuestionRecord& r : other) {
        // The replacement keeps each memo's length, so a value wrongly taken from the new file
        // would still look well formed and only its content would give it away.
        r.memo = r.memo.isEmpty() ? QString() : QString(r.memo.size(), QChar(u'Z'));
        r.kep = r.kep.isEmpty() ? QByteArray() : withPictureHeader(tinyBmp(5, 4, 0xff0000));
    }
    const QString otherDir = dir.filePath(QStringLiteral("masik"));
    QDir().mkpath(otherDir);
    writeQuestionTable(otherDir + QStringLiteral("/KVZ5.DB"), other, 852, true);

    Tabla tabla([&] { return openFile(db); });
    tabla.open();
    // Holds the values read straight after opening, while the files are still untouched; the
    // second pass is compared with these.
    std::vector<std::pair<QString, QByteArray>> before;
    for (std::int32_t i = 0; i < tabla.recordCount(); ++i, tabla.next())
        before.emplace_back(tabla.memoText(), tabla.picture());

    const auto replace = [&](const QString& name, bool rename) {
        const QString from = otherDir + QLatin1Char('/') + name;
        const QString to = dir.filePath(name);
        // QFile::copy and QFile::rename refuse to overwrite an existing file, so the old one has
        // to go first.
        QFile::remove(to);
        QVERIFY(rename ? QFile::rename(from, to) : QFile::copy(from, to));
    };
    if (change == QLatin1String("cut MB")) {
        QVERIFY(QFile::resize(mb, 4096));
    } else if (change == QLatin1String("delete MB")) {
        QVERIFY(QFile::remove(mb));
    } else if (change == QLatin1String("delete both")) {
        QVERIFY(QFile::remove(mb) && QFile::remove(db));
    } else if (change == QLatin1String("rename MB")) {
        QVERIFY(QFile::rename(mb, mb + QStringLiteral(".regi")));
    } else if (change.endsWith(QLatin1String("other"))) {
        replace(QStringLiteral("KVZ5.DB"), change.startsWith(QLatin1String("rename")));
        replace(QStringLiteral("KVZ5.MB"), change.startsWith(QLatin1String("rename")));
    } else if (change == QLatin1String("overwrite MB")) {
        QFile in(otherDir + QStringLiteral("/KVZ5.MB"));
        QFile out(mb);
        // ReadWrite does not truncate, so the new bytes land in the very file the table was opened
        // from. Deleting or renaming leaves an already open file's content intact on Unix; this
        // change would reach a reader still holding the file open or mapped.
        QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadWrite));
        out.write(in.readAll()); // the same file, its bytes replaced where they stand
    }

    tabla.first();
    for (std::int32_t i = 0; i < tabla.recordCount(); ++i, tabla.next()) {
        QCOMPARE(tabla.memoText(), before[std::size_t(i)].first);
        QCOMPARE(tabla.picture(), before[std::size_t(i)].second);
    }
    tabla.first();
    tabla.moveBy(1);
    // Szoveg is not among the saved values, so it is checked against sample row 1 directly.
    QCOMPARE(tabla.readText(QuestionField::Szoveg), QStringLiteral("Kőszeg"));
}

void ParadoxWritten::blobFileOfAnotherVersionIsRefused_data() {
    QTest::addColumn<QString>("blobFile");
    // %1 stands for the path of the .DB and %2 for that of the .MB; the test fills both in.
    QTest::addColumn<QString>("expected");
    QTest::newRow("another bank's .MB") << "other"
                                        << "nem a(z) „%1” táblához tartozik, vagy sérült: a(z) ";
    QTest::newRow("the .MB cut short")
        << "cut"
        << "nem a(z) „%1” táblához tartozik, vagy sérült: a(z) 1. rekord „Kép”";
    QTest::newRow("a text file as .MB")
        << "text"
        << "nem a(z) „%1” táblához tartozik, vagy sérült: nem kezdődik memófájl";
    QTest::newRow("no .MB") << "none"
                            << "A(z) „%1” tábla memó- és képfájlja („%2”) hiányzik";
}

// A .DB and a .MB that do not belong together are refused when the table opens, naming both:
// a pupil must never read one bank's question while being judged by another's answer.
void ParadoxWritten::blobFileOfAnotherVersionIsRefused() {
    QFETCH(QString, blobFile);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    const QString mb = dir.filePath(QStringLiteral("KVZ5.MB"));
    writeQuestionTable(db, sampleQuestions(), 852, true);
    if (blobFile == QLatin1String("other")) {
        std::vector<QuestionRecord> other = sampleQuestions();
        // The same records in reverse order give a well-formed .MB whose blobs are not where this
        // .DB points: its first record has the 3 by 2 picture, while the other bank began with the
        // 40 by 30 one.
        std::reverse(other.begin(), other.end());
        const QString otherDb = dir.filePath(QStringLiteral("masik/KVZ5.DB"));
        QDir().mkpath(QFileInfo(otherDb).path());
        writeQuestionTable(otherDb, other, 852, true);
        QVERIFY(QFile::remove(mb));
        QVERIFY(QFile::copy(dir.filePath(QStringLiteral("masik/KVZ5.MB")), mb));
    } else if (blobFile == QLatin1String("cut")) {
        // Leaves the first 4096-byte block and 100 bytes of the next, so the file still begins as
        // a blob file and the refusal has to come from record 1's picture.
        QVERIFY(QFile::resize(mb, 4096 + 100));
    } else if (blobFile == QLatin1String("text")) {
        QFile f(mb);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(20000, 'x'));
    } else {
        QVERIFY(QFile::remove(mb));
    }
    // Declared outside the try so that active() can be asked after the refusal: a failed open must
    // leave the table inactive.
    Tabla tabla([&] { return openFile(db); });
    try {
        tabla.open();
        QFAIL("a table opened with a blob file that is not its own");
    } catch (const TableError& e) {
        QVERIFY2(e.message().contains(expected.arg(db, mb)), qPrintable(e.message()));
        // When the .MB is absent the message begins with the table and names the blob file second,
        // so this opening applies only to the other rows.
        if (blobFile != QLatin1String("none"))
            QVERIFY(e.message().startsWith(QStringLiteral("A(z) „%1” memó- és képfájl").arg(mb)));
    }
    QVERIFY(!tabla.active());
}

void ParadoxWritten::onlyWhatTheHeaderPromisesIsRead() {
    // A table followed by gigabytes of something else: the header says how much is the table's,
    // and only that is read.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    writeQuestionTable(db, sampleQuestions(), 852, true);
    // 5 GiB, or 5368709120 bytes. The cast comes before the shift because the result does not fit
    // in a 32-bit int.
    const qint64 tail = qint64(5) << 30;
    QVERIFY(QFile::resize(db, QFileInfo(db).size() + tail)); // sparse: no disk is used
    // ru_maxrss is the peak memory of the process, counted in KiB on Linux, so the limit below is
    // 64 MiB. Taking it just before and after opening shows how far the peak rose; reading the
    // tail into memory would raise it by gigabytes.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    Tabla tabla([&] { return openFile(db); });
    tabla.open();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    QCOMPARE(tabla.recordCount(), 5);
    QCOMPARE(tabla.memoText(), QStringLiteral("Rövid kérdés: ő vagy ű?"));
    QVERIFY2(after.ru_maxrss - before.ru_maxrss < 64 * 1024,
             qPrintable(QString::number(after.ru_maxrss - before.ru_maxrss)));
}

void ParadoxWritten::shortLastBlobBlockIsRead() {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("valasz.db"));
    const QString mb = dir.filePath(QStringLiteral("valasz.mb"));
    const QByteArray picture = withPictureHeader(tinyBmp(60, 50)); // too big to share a block
    writeQuestionTable(db, {rec(4.0, QStringLiteral("kérdés"), 1.0, QString(), 1.0, picture)}, 852,
                       true);
    std::int64_t end = 0;
    {
        // Opened in its own scope so that the table is released before its blob file is resized.
        const auto t = paradox::Table::open(db, mb, 0);
        const paradox::BlobRef ref = t->blobRef(0, 5);
        QCOMPARE(ref.place, paradox::BlobPlace::SingleBlock);
        // The blob's data begins 9 bytes after mbOffset, so this is the first position past it.
        end = std::int64_t(ref.mbOffset) + 9 + ref.size;
    }
    // Two conditions for a meaningful cut: the file must reach the end of the blob, or resize
    // would extend it, and that end must not fall on a 4096-byte boundary, or the last block would
    // still be whole.
    QVERIFY(QFileInfo(mb).size() >= end);
    QVERIFY(end % 4096 != 0);
    QVERIFY(QFile::resize(mb, end)); // the last block ends with its blob, short of 4 KiB
    Tabla tabla([&] { return openFile(db); });
    tabla.open();
    QCOMPARE(tabla.picture(), stripPictureHeader(picture));
}

void ParadoxWritten::nothingIsWrittenBesideTheTable() {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    writeQuestionTable(db, sampleQuestions(), 852, true);
    // Hidden files are listed as well, so a lock or temporary file whose name starts with a dot
    // would be noticed.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QDateTime dbTime = QFileInfo(db).lastModified();
    {
        // The inner scope destroys the table before the directory is compared, so anything left
        // behind on closing counts too.
        Tabla tabla([&] { return openFile(db); });
        tabla.open();
        readEverything(tabla);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(QFileInfo(db).lastModified(), dbTime);
}

// Runs the tests under a QCoreApplication, so they need no display. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(ParadoxWritten)
#include "tst_paradox_written.moc"
