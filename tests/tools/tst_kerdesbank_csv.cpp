// Question banks as CSV: what spreadsheets write is read, damage is named, and export followed by
// import gives the same bank.
#include "BankError.h"
#include "ParadoxQuestionSource.h"
#include "ParadoxWriter.h"
#include "PxFixture.h"
#include "QuestionCsv.h"
#include "Tabla.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kviz;
using namespace kviz::bank;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kMemo1 = QStringLiteral("Melyik a „kettő”?\nA) egy\nB) \"kettő\"; C) három, D) négy");

} // namespace

class TstKerdesbankCsv : public QObject {
    Q_OBJECT

private slots:
    void readsWhatSpreadsheetsWrite_data();
    void readsWhatSpreadsheetsWrite();
    void damagedCsvIsNamed_data();
    void damagedCsvIsNamed();
    void exportThenImportGivesTheSameBank_data();
    void exportThenImportGivesTheSameBank();
    void sampleBanksSurviveTheRoundTrip_data();
    void sampleBanksSurviveTheRoundTrip();
};

void TstKerdesbankCsv::readsWhatSpreadsheetsWrite_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("hasPicture");
    QTest::newRow("comma, LF")
        << QByteArray(
               "Válasz,Memo,Feladat,Szoveg,Tema,Kép\n"
               "4,\"Melyik a „kettő”?\nA) egy\nB) \"\"kettő\"\"; C) három, D) négy\",2,,1,a.bmp\n"
               "10,Írd be: ő,,\" őz \",2.5,\n")
        << true;
    QTest::newRow("semicolon, CRLF, byte-order mark, decimal comma")
        << QByteArray(
               "\xEF\xBB\xBFVálasz;Memo;Feladat;Szoveg;Tema;Kép\r\n"
               "4;\"Melyik a „kettő”?\nA) egy\nB) \"\"kettő\"\"; C) három, D) négy\";2;;1;a.bmp\r\n"
               "10;Írd be: ő;;\" őz \";2,5;\r\n")
        << true;
    QTest::newRow("columns in another order, blank rows at the end")
        << QByteArray(
               "Tema,Kép,Válasz,Szoveg,Feladat,Memo\n"
               "1,a.bmp,4,,2,\"Melyik a „kettő”?\nA) egy\nB) \"\"kettő\"\"; C) három, D) négy\"\n"
               "2.5,,10,\" őz \",,Írd be: ő\n"
               ",,,,,\n\n")
        << true;
    QTest::newRow("empty columns without a name")
        << QByteArray("Válasz,,Memo,Feladat,Szoveg,Tema,Kép,,\n"
                      "4,,\"Melyik a „kettő”?\nA) egy\nB) \"\"kettő\"\"; C) három, D) "
                      "négy\",2,,1,a.bmp,,\n"
                      "10,,Írd be: ő,,\" őz \",2.5,,,\n")
        << true;
    QTest::newRow("no picture column")
        << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema\n"
                      "4,\"Melyik a „kettő”?\nA) egy\nB) \"\"kettő\"\"; C) három, D) négy\",2,,1\n"
                      "10,Írd be: ő,,\" őz \",2.5\n")
        << false;
}

void TstKerdesbankCsv::readsWhatSpreadsheetsWrite() {
    QFETCH(QByteArray, csv);
    QFETCH(bool, hasPicture);
    QTemporaryDir dir;
    const QByteArray bmp = testsupport::tinyBmp();
    writeFile(dir.filePath(QStringLiteral("a.bmp")), bmp);
    writeFile(dir.filePath(QStringLiteral("bank.csv")), csv);

    const CsvBank bank = readQuestionCsv(dir.filePath(QStringLiteral("bank.csv")));
    QCOMPARE(bank.hasPicture, hasPicture);
    QCOMPARE(bank.records.size(), std::size_t(2));
    const QuestionRecord& letter = bank.records[0];
    QCOMPARE(letter.valasz, std::optional<double>(4));
    QCOMPARE(letter.memo, kMemo1);
    QCOMPARE(letter.feladat, std::optional<double>(2));
    QCOMPARE(letter.szoveg, QString());
    QCOMPARE(letter.tema, std::optional<double>(1));
    QCOMPARE(letter.kep, hasPicture ? bmp : QByteArray());
    const QuestionRecord& typed = bank.records[1];
    QCOMPARE(typed.valasz, std::optional<double>(10));
    QCOMPARE(typed.memo, QStringLiteral("Írd be: ő"));
    QCOMPARE(typed.feladat, std::nullopt);
    QCOMPARE(typed.szoveg, QStringLiteral(" őz ")); // spaces are part of the expected answer
    QCOMPARE(typed.tema, std::optional<double>(2.5));
    QVERIFY(typed.kep.isEmpty());
}

void TstKerdesbankCsv::damagedCsvIsNamed_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("expected");
    const QByteArray header("Válasz,Memo,Feladat,Szoveg,Tema,Kép\n");
    QTest::newRow("empty file") << QByteArray() << QStringList{QStringLiteral("üres")};
    QTest::newRow("quoted memo never closed")
        << header + "4,\"Melyik?\nA) egy,1,,1,\n"
        << QStringList{QStringLiteral("hibás"), QStringLiteral("idézőjel")};
    QTest::newRow("text after a closing quote")
        << header + "4,ok,1,,1,\n4,\"Melyik\"? A) egy,1,,1,\n"
        << QStringList{QStringLiteral("3. sorában"), QStringLiteral("idézőjel")};
    QTest::newRow("not UTF-8") << header + "4,Mi ez? \xF5,1,,1,\n"
                               << QStringList{QStringLiteral("UTF-8"), QStringLiteral("2. sor")};
    QTest::newRow("unknown column")
        << QByteArray("Valasz,Memo,Feladat,Szoveg,Tema\n4,x,1,,1\n")
        << QStringList{QStringLiteral("ismeretlen"), QStringLiteral("„Valasz”")};
    QTest::newRow("missing column")
        << QByteArray("Válasz,Memo,Feladat,Szoveg\n4,x,1,\n")
        << QStringList{QStringLiteral("hiányzik"), QStringLiteral("„Tema”")};
    QTest::newRow("column twice") << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema,Tema\n")
                                  << QStringList{QStringLiteral("kétszer"),
                                                 QStringLiteral("„Tema”")};
    QTest::newRow("number that is no number")
        << header + "4,x,1,,1,\nnégy,x,1,,1,\n"
        << QStringList{QStringLiteral("3. sorában"), QStringLiteral("2. rekord"),
                       QStringLiteral("„Válasz”"), QStringLiteral("„négy”")};
    QTest::newRow("row shorter than the header")
        << header + "4,x,1\n"
        << QStringList{QStringLiteral("2. sorában"), QStringLiteral("kevesebb")};
    QTest::newRow("row longer than the header")
        << header + "4,x,1,,1,,valami\n"
        << QStringList{QStringLiteral("2. sorában"), QStringLiteral("több")};
    QTest::newRow("data under a column without a name")
        << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema,,Kép\n4,x,1,,1,,\n4,x,1,,1,valami,\n")
        << QStringList{QStringLiteral("3. sorában"), QStringLiteral("6. oszlopban")};
    QTest::newRow("picture file missing")
        << header + "4,x,1,,1,nincs.bmp\n"
        << QStringList{QStringLiteral("„Kép”"), QStringLiteral("nincs.bmp"),
                       QStringLiteral("1. rekord")};
    QTest::newRow("picture outside the folder")
        << header + "4,x,1,,1,../titok.bmp\n"
        << QStringList{QStringLiteral("„Kép”"), QStringLiteral("../titok.bmp"),
                       QStringLiteral("mappájában")};
    QTest::newRow("picture by absolute path")
        << header + "4,x,1,,1,/etc/passwd\n"
        << QStringList{QStringLiteral("„Kép”"), QStringLiteral("mappájában")};
}

void TstKerdesbankCsv::damagedCsvIsNamed() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("bank"));
    writeFile(dir.filePath(QStringLiteral("titok.bmp")), testsupport::tinyBmp());
    const QString path = dir.filePath(QStringLiteral("bank/bank.csv"));
    writeFile(path, csv);
    try {
        readQuestionCsv(path);
        QFAIL("the CSV should have been refused");
    } catch (const BankError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("bank.csv")), qPrintable(e.message()));
        for (const QString& part : expected)
            QVERIFY2(e.message().contains(part), qPrintable(e.message()));
    }
}

void TstKerdesbankCsv::exportThenImportGivesTheSameBank_data() {
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("grades 5 and 6, with pictures") << true;
    QTest::newRow("grade 7, without pictures") << false;
}

// The table comes from pxlib, so the round trip does not rest on our own writer alone.
namespace {

void compareTables(const QuestionSource& back, const QuestionSource& source) {
    QCOMPARE(back.recordCount(), source.recordCount());
    for (int row = 0; row < source.recordCount(); ++row) {
        for (QuestionField f : {QuestionField::Valasz, QuestionField::Feladat, QuestionField::Tema})
            QCOMPARE(back.number(row, f), source.number(row, f));
        for (QuestionField f : {QuestionField::Memo, QuestionField::Szoveg})
            QCOMPARE(back.text(row, f), source.text(row, f));
        QCOMPARE(stripPictureHeader(back.blob(row, QuestionField::Kep)),
                 stripPictureHeader(source.blob(row, QuestionField::Kep)));
    }
}

} // namespace

void TstKerdesbankCsv::exportThenImportGivesTheSameBank() {
    QFETCH(bool, withPicture);
    const QByteArray bmp = testsupport::tinyBmp(7, 3, 0x123456);
    const std::vector<QuestionRecord> records{
        {4.0, kMemo1, 2.0, {}, 1.0, testsupport::withPictureHeader(bmp)},
        {10.0, QStringLiteral(" Írd be, mi ez; „ő”\r\nsor ") + QString(300, QChar(u'x')),
         std::nullopt, QStringLiteral(" őz, \"ű\" "), 2.0, bmp},
        {5.5, {}, 4.5, {}, std::nullopt, {}},
    };
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("eredeti.DB"));
    testsupport::writeQuestionTable(original, records, 1250, withPicture);
    const auto source = openQuestionTableFile(original, 0, withPicture);

    const QString csvPath = dir.filePath(QStringLiteral("kerdesek.csv"));
    writeQuestionCsv(csvPath, *source, withPicture);
    const QByteArray csv = readFile(csvPath);
    QVERIFY(csv.startsWith(withPicture ? "\xEF\xBB\xBFVálasz,Memo,Feladat,Szoveg,Tema,Kép\r\n"
                                       : "\xEF\xBB\xBFVálasz,Memo,Feladat,Szoveg,Tema\r\n"));
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("kerdesek_0001.bmp"))), withPicture);
    if (withPicture)
        QCOMPARE(readFile(dir.filePath(QStringLiteral("kerdesek_0002.bmp"))), bmp);

    const CsvBank bank = readQuestionCsv(csvPath);
    QCOMPARE(bank.hasPicture, withPicture);
    QuestionTableOptions options;
    options.codepage = 1250; // it holds the Hungarian quotation marks
    options.withPicture = withPicture;
    const QString again = dir.filePath(QStringLiteral("ujra.DB"));
    writeQuestionTable(again, bank.records, options);
    const auto back = openQuestionTableFile(again, 0, withPicture);

    compareTables(*back, *source);
}

void TstKerdesbankCsv::sampleBanksSurviveTheRoundTrip_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("withPicture");
    const QString dir = qEnvironmentVariable("KVIZ_BANK_DIR");
    for (const auto& [name, picture] :
         {std::pair{"KVZ5.DB", true}, std::pair{"komp.DB", true}, std::pair{"valasz.db", false}})
        if (QFile::exists(dir + QLatin1Char('/') + QLatin1String(name)))
            QTest::newRow(name) << dir + QLatin1Char('/') + QLatin1String(name) << picture;
}

// The bundled banks' real texts and pictures, exported and imported again.
void TstKerdesbankCsv::sampleBanksSurviveTheRoundTrip() {
    QFETCH(QString, table);
    QFETCH(bool, withPicture);
    const auto source = openQuestionTableFile(table, 0, withPicture);
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("bank.csv"));
    writeQuestionCsv(csvPath, *source, withPicture);
    const CsvBank bank = readQuestionCsv(csvPath);
    QuestionTableOptions options;
    options.withPicture = withPicture;
    const QString again = dir.filePath(QStringLiteral("BANK.DB"));
    writeQuestionTable(again, bank.records, options);
    compareTables(*openQuestionTableFile(again, 0, withPicture), *source);
}

QTEST_GUILESS_MAIN(TstKerdesbankCsv)
#include "tst_kerdesbank_csv.moc"
