// SPDX-License-Identifier: GPL-3.0-or-later
// The question tables `kerdesbank import` writes, read back by our reader and by pxlib.
#include "BankError.h"
#include "ParadoxQuestionSource.h"
#include "ParadoxWriter.h"
#include "PxFixture.h"
#include "PxReader.h"
#include "paradox/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <QtTest>
#include <sys/stat.h>

extern "C" {
#include <paradox.h>
}

using namespace kviz;
using namespace kviz::bank;

namespace {

QByteArray bigBmp() {
    return testsupport::tinyBmp(100, 60, 0x204080);
} // over 4 KiB

// Records that take every path of the writer: memos shorter than, as long as, longer than (shared
// .MB blocks, several of them) and far longer than (a block of its own) the 100-byte leader;
// accents; fractions and negatives; null values; a 25-character answer; pictures with and without
// the picture header, and larger than one .MB chunk; enough records for several data blocks.
std::vector<QuestionRecord> sampleRecords() {
    std::vector<QuestionRecord> r;
    r.push_back({4.0,
                 QStringLiteral("Melyik betű az ő és az ű?\r\nA) Ő\r\nB) Ű"),
                 2.0,
                 {},
                 1.0,
                 testsupport::tinyBmp()});
    r.push_back({10.0, QString(100, QChar(u'é')), std::nullopt,
                 QStringLiteral("árvíztűrő tükörfúrógép"), 2.0,
                 testsupport::withPictureHeader(testsupport::tinyBmp(5, 5, 0xff0000))});
    r.push_back(
        {4.5, QString(5000, QChar(u'Ő')) + QStringLiteral("vége"), 5.5, {}, -3.0, bigBmp()});
    r.push_back({std::nullopt, {}, 0.0, QStringLiteral("ÁÉÍÓÖŐÚÜŰáéíóöőúüű123456"), 0.0, {}});
    // Memos past the leader up to the 2 KiB that still share a .MB block, the boundaries among
    // them.
    QList<int> lengths{112, 2047, 2048};
    for (int i = 0; i < 30; ++i)
        lengths << 101 + 61 * i;
    for (int i = 0; i < lengths.size(); ++i)
        r.push_back({6.0,
                     QString(lengths[i], QChar(u'a' + i % 26)),
                     double(i % 6 + 1),
                     {},
                     double(i % 4 + 1),
                     {}});
    return r;
}

// pxlib aborts on a .MB whose size is a multiple of 4096, so it reads copies with a byte added.
struct PxlibTable {
    QTemporaryDir dir;
    pxdoc_t* doc = nullptr;
    ~PxlibTable() {
        if (doc) {
            PX_close(doc);
            PX_delete(doc);
        }
    }
};

std::unique_ptr<PxlibTable> openWithPxlib(const QString& dbPath) {
    auto t = std::make_unique<PxlibTable>();
    const QString db = t->dir.filePath(QStringLiteral("t.db"));
    const QString mb = t->dir.filePath(QStringLiteral("t.mb"));
    if (!QFile::copy(dbPath, db) || !QFile::copy(blobFilePath(dbPath), mb))
        return nullptr;
    QFile mbFile(mb);
    mbFile.open(QIODevice::Append);
    mbFile.write("\0", 1);
    mbFile.close();
    t->doc = PX_new();
    if (PX_open_file(t->doc, QFile::encodeName(db).constData()) < 0 ||
        PX_set_blob_file(t->doc, QFile::encodeName(mb).constData()) < 0)
        return nullptr;
    return t;
}

} // namespace

class TstKerdesbankWriter : public QObject {
    Q_OBJECT

private slots:
    void readBack_data();
    void readBack();
    void valuesThatCannotBeStored_data();
    void valuesThatCannotBeStored();
    void everySaveHasItsOwnModificationNumber_data();
    void everySaveHasItsOwnModificationNumber();
    void onlyRegularFilesAreReplaced_data();
    void onlyRegularFilesAreReplaced();
};

void TstKerdesbankWriter::readBack_data() {
    QTest::addColumn<int>("codepage");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("described");
    QTest::newRow("852 with pictures") << 852 << true << -1 << false;
    QTest::newRow("1250 with pictures") << 1250 << true << -1 << false;
    QTest::newRow("852 with pictures described") << 852 << true << -1 << true;
    QTest::newRow("852 without pictures") << 852 << false << -1 << false;
    QTest::newRow("empty table") << 852 << true << 0 << false;
}

// Every value comes back exactly, from our reader and from pxlib alike.
void TstKerdesbankWriter::readBack() {
    QFETCH(int, codepage);
    QFETCH(bool, withPicture);
    QFETCH(int, count);
    QFETCH(bool, described);
    std::vector<QuestionRecord> records = sampleRecords();
    if (count >= 0)
        records.resize(static_cast<std::size_t>(count));
    // Descriptions within the record's 40 bytes, past them into the .MB, and none.
    if (described) {
        records[0].kepLeiras = QStringLiteral("Két betű: Ő és Ű");
        records[1].kepLeiras = QStringLiteral("Piros négyzet. ") + QString(200, QChar(u'ő'));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVZ5.DB"));
    QuestionTableOptions options;
    options.codepage = codepage;
    options.withPicture = withPicture;
    writeQuestionTable(path, records, options);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("KVZ5.MB"))));

    // Our reader.
    const auto ours = openQuestionTableFile(path, 437, withPicture);
    QCOMPARE(ours->recordCount(), static_cast<int>(records.size()));
    for (int row = 0; row < ours->recordCount(); ++row) {
        const QuestionRecord& r = records[static_cast<std::size_t>(row)];
        QCOMPARE(ours->number(row, QuestionField::Valasz), r.valasz);
        QCOMPARE(ours->text(row, QuestionField::Memo), r.memo);
        QCOMPARE(ours->number(row, QuestionField::Feladat), r.feladat);
        QCOMPARE(ours->text(row, QuestionField::Szoveg), r.szoveg);
        QCOMPARE(ours->number(row, QuestionField::Tema), r.tema);
        if (withPicture)
            QCOMPARE(ours->blob(row, QuestionField::Kep), withPictureHeader(r.kep));
        QCOMPARE(ours->text(row, QuestionField::KepLeiras), r.kepLeiras);
    }

    // pxlib.
    const auto px = openWithPxlib(path);
    QVERIFY(px);
    pxdoc_t* doc = px->doc;
    float cp = 0;
    PX_get_value(doc, "codepage", &cp);
    QCOMPARE(int(cp), codepage);
    QCOMPARE(PX_get_num_records(doc), static_cast<int>(records.size()));
    const QStringList names{QStringLiteral("Válasz"),   QStringLiteral("Memo"),
                            QStringLiteral("Feladat"),  QStringLiteral("Szoveg"),
                            QStringLiteral("Tema"),     QStringLiteral("Kép"),
                            QStringLiteral("KepLeiras")};
    const QList<char> types{pxfNumber, pxfMemoBLOb, pxfNumber,  pxfAlpha,
                            pxfNumber, pxfGraphic,  pxfMemoBLOb};
    const QList<int> sizes{8, 110, 8, 25, 8, 10, 50};
    // The description's field only where a picture is described.
    const int fieldCount = withPicture ? (described ? 7 : 6) : 5;
    QCOMPARE(PX_get_num_fields(doc), fieldCount);
    for (int f = 0; f < fieldCount; ++f) {
        const pxfield_t* field = PX_get_field(doc, f);
        QCOMPARE(testsupport::decodeFromCodepage(field->px_fname, codepage), names[f]);
        QCOMPARE(field->px_ftype, types[f]);
        QCOMPARE(field->px_flen, sizes[f]);
    }
    const std::vector<QuestionRecord> read =
        testsupport::readQuestionTableWithPxlib(path, codepage, withPicture);
    QCOMPARE(read.size(), records.size());
    for (std::size_t row = 0; row < records.size(); ++row) {
        const QuestionRecord& r = records[row];
        QCOMPARE(read[row].valasz, r.valasz);
        QCOMPARE(read[row].memo, r.memo);
        QCOMPARE(read[row].feladat, r.feladat);
        QCOMPARE(read[row].szoveg, r.szoveg);
        QCOMPARE(read[row].tema, r.tema);
        if (withPicture)
            QCOMPARE(read[row].kep, withPictureHeader(r.kep));
        QCOMPARE(read[row].kepLeiras, r.kepLeiras);
    }
}

void TstKerdesbankWriter::valuesThatCannotBeStored_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("answer of 26 characters")
        << 2 << QStringLiteral("Szoveg") << QString(26, QChar(u'a'))
        << QStringList{QStringLiteral("3. kérdés"), QStringLiteral("„Szoveg”"),
                       QStringLiteral("26")};
    QTest::newRow("character outside the code page")
        << 0 << QStringLiteral("Memo") << QStringLiteral("Ára 5 €")
        << QStringList{QStringLiteral("1. kérdés"), QStringLiteral("„Memo”"), QStringLiteral("€"),
                       QStringLiteral("CP852")};
    QTest::newRow("number that is not finite")
        << 1 << QStringLiteral("Válasz") << QStringLiteral("inf")
        << QStringList{QStringLiteral("2. kérdés"), QStringLiteral("„Válasz”")};
}

// A value that does not fit names its record and field, and the table already there stays as
// it was, with no half-written file beside it.
void TstKerdesbankWriter::valuesThatCannotBeStored() {
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("komp.DB"));
    std::vector<QuestionRecord> records = sampleRecords();
    writeQuestionTable(path, records);
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = before.readAll();
    before.close();

    QuestionRecord& r = records[static_cast<std::size_t>(row)];
    if (field == QLatin1String("Szoveg"))
        r.szoveg = value;
    else if (field == QLatin1String("Memo"))
        r.memo = value;
    else
        r.valasz = value.toDouble();
    try {
        writeQuestionTable(path, records);
        QFAIL("the write should have failed");
    } catch (const BankError& e) {
        for (const QString& part : expected)
            QVERIFY2(e.message().contains(part), qPrintable(e.message()));
    }
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), oldBytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("komp.DB"), QStringLiteral("komp.MB")}));
}

namespace {

// The modification numbers a written table carries: its .MB's header's, then each stored value's
// in its pointer, which the reader has checked against the value's block.
QList<int> modificationsOf(const QString& dbPath) {
    QFile mb(blobFilePath(dbPath));
    if (!mb.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = mb.read(5);
    QList<int> numbers{qFromLittleEndian<quint16>(head.constData() + 3)};
    const auto table = paradox::Table::open(dbPath, blobFilePath(dbPath), 852);
    for (int row = 0; row < table->recordCount(); ++row)
        for (int field : {1, 5}) {
            const paradox::BlobRef ref = table->blobRef(row, field);
            if (ref.place == paradox::BlobPlace::SubAllocated ||
                ref.place == paradox::BlobPlace::SingleBlock)
                numbers << ref.modification;
        }
    return numbers;
}

} // namespace

void TstKerdesbankWriter::everySaveHasItsOwnModificationNumber_data() {
    QTest::addColumn<int>("before"); // the old .MB header's number; -1: no old table
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("expected");
    QTest::newRow("a new table") << -1 << 1 << 1;
    QTest::newRow("saved over itself twice") << -1 << 3 << 3;
    QTest::newRow("over a table of number 41") << 41 << 1 << 42;
    QTest::newRow("the 16-bit number wraps round, past 0") << 0xFFFF << 1 << 1;
}

// Each save gives every stored value and the .MB one number, one greater than the old table's:
// the files of two saves never pair.
void TstKerdesbankWriter::everySaveHasItsOwnModificationNumber() {
    QFETCH(int, before);
    QFETCH(int, saves);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVZ5.DB"));
    std::vector<QuestionRecord> records(3);
    records[0] = {4.0, QString(300, QChar(u'a')), 1.0, {}, 1.0, testsupport::tinyBmp()};
    records[1] = {4.0, QStringLiteral("rövid"), 1.0, {}, 1.0, bigBmp()};
    records[2] = {4.0, QString(3000, QChar(u'b')), 1.0, {}, 1.0, {}};
    if (before >= 0) {
        writeQuestionTable(path, records);
        QFile mb(blobFilePath(path));
        QVERIFY(mb.open(QIODevice::ReadWrite) && mb.seek(3));
        const char number[2] = {char(before & 0xFF), char(before >> 8)};
        QVERIFY(mb.write(number, 2) == 2);
    }
    for (int i = 0; i < saves; ++i)
        writeQuestionTable(path, records);
    // The header, then the long memo, both pictures and the longest memo; "rövid" stays in its
    // record.
    QCOMPARE(modificationsOf(path), QList<int>(5, expected));
}

void TstKerdesbankWriter::onlyRegularFilesAreReplaced_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::newRow("the .DB a FIFO") << "KVZ5.DB"
                                    << "fifo"
                                    << "csővezeték (FIFO)";
    QTest::newRow("the .MB a link to /dev/null") << "KVZ5.MB"
                                                 << "device"
                                                 << "eszköz";
}

// A device, FIFO or socket with the table's name is never replaced by the new table.
void TstKerdesbankWriter::onlyRegularFilesAreReplaced() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    try {
        writeQuestionTable(dir.filePath(QStringLiteral("KVZ5.DB")), sampleRecords());
        QFAIL("a table was written over what is no regular file");
    } catch (const BankError& e) {
        QVERIFY2(e.is(msg::FileNotWritable), qPrintable(e.message()));
        QCOMPARE(e.values().value(1), QStringLiteral("nem közönséges fájl, hanem ") + cause);
    }
    QFileInfo after(path);
    QVERIFY(kind == QLatin1String("fifo") ? !after.isFile() && after.exists() : after.isSymLink());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 1);
}

QTEST_GUILESS_MAIN(TstKerdesbankWriter)
#include "tst_kerdesbank_writer.moc"
