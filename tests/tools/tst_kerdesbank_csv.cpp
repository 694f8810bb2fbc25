// Question banks as CSV: what spreadsheets write is read, every problem is named where the
// spreadsheet shows it, and export followed by import gives the same bank.
#include "BankError.h"
#include "CodePage.h"
#include "ParadoxQuestionSource.h"
#include "ParadoxWriter.h"
#include "PictureConversion.h"
#include "PictureFiles.h"
#include "Profile.h"
#include "PxFixture.h"
#include "QuestionCsv.h"
#include "Tabla.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringEncoder>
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

QStringList described(const std::vector<CsvProblem>& problems) {
    QStringList out;
    for (const CsvProblem& p : problems)
        out << describe(p);
    return out;
}

QSize storedSize(const QByteArray& blob) {
    return QImage::fromData(stripPictureHeader(blob), "BMP").size();
}

} // namespace

class TstKerdesbankCsv : public QObject {
    Q_OBJECT

private slots:
    void readsWhatSpreadsheetsWrite_data();
    void readsWhatSpreadsheetsWrite();
    void realWorldFilesBecomeTables_data();
    void realWorldFilesBecomeTables();
    void everyProblemIsNamedWhereTheSpreadsheetShowsIt_data();
    void everyProblemIsNamedWhereTheSpreadsheetShowsIt();
    void missingCharactersAreListedTogether_data();
    void missingCharactersAreListedTogether();
    void unreadableFileIsAnError();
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
    QCOMPARE(CsvQuestionSource(bank, pictureViewSize(olvenarProfile())).blob(0, QuestionField::Kep),
             hasPicture ? bmp : QByteArray());
    const QuestionRecord& typed = bank.records[1];
    QCOMPARE(typed.valasz, std::optional<double>(10));
    QCOMPARE(typed.memo, QStringLiteral("Írd be: ő"));
    QCOMPARE(typed.feladat, std::nullopt);
    QCOMPARE(typed.szoveg, QStringLiteral(" őz ")); // spaces are part of the expected answer
    QCOMPARE(typed.tema, std::optional<double>(2.5));
    QVERIFY(bank.pictureFiles[1].isEmpty());
    QVERIFY(bank.problems.empty());
}

namespace {

// A spreadsheet's rows as it saves them: cells quoted where they hold the separator, a quote or
// a line break; `rowEnd` after every row, line breaks inside a cell left as they are.
QString spreadsheetText(const QList<QStringList>& rows, QChar separator, const QString& rowEnd) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (QString cell : row) {
            if (cell.contains(separator) || cell.contains(QLatin1Char('"')) ||
                cell.contains(QLatin1Char('\n')))
                cell = QLatin1Char('"') + cell.replace(QLatin1String("\""), QLatin1String("\"\"")) +
                       QLatin1Char('"');
            cells << cell;
        }
        text += cells.join(separator) + rowEnd;
    }
    return text;
}

const QString kPieMemo =
    QStringLiteral("Melyik gyümölcs piros?\nA) alma\nB) körte\nC) szilva\nD) őszibarack");

} // namespace

// The same three questions as teachers' spreadsheets save them; each file is imported and the
// table read back.
void TstKerdesbankCsv::realWorldFilesBecomeTables_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QStringList>("notes");

    const QStringList header{"Válasz", "Memo", "Feladat", "Szoveg", "Tema", "Kép"};
    const QList<QStringList> questions{
        {"4", kPieMemo, "1", "", "1", "alma.png"},
        {"10", "Hány lába van a póknak? Írd be betűvel!", "", "nyolc", "2,0", "KORTE.JPG"},
        {"5", "Mi látszik a képen; melyik a jó?", "2", "", "3", "Szilva.gif"}};
    const QChar semicolon(u';'), comma(u','), tab(u'\t');
    const QString crlf = QStringLiteral("\r\n");

    QTest::newRow("Hungarian Excel: semicolons, Windows-1250, no mark")
        << CodePage::forNumber(1250)->encode(
               spreadsheetText(QList<QStringList>{header} + questions, semicolon, crlf), {})
        << "Windows-1250"
        << QStringList{
               QStringLiteral("Windows-1250 (közép-európai Windows) kódolásúként olvastam")};
    QTest::newRow("UTF-8 with a mark and CRLF, commas")
        << QByteArray("\xEF\xBB\xBF") +
               spreadsheetText(QList<QStringList>{header} + questions, comma, crlf).toUtf8()
        << "UTF-8" << QStringList();
    QTest::newRow("Excel's Unicode text: UTF-16, tabs")
        << QByteArray("\xFF\xFE") +
               QByteArray(
                   QStringEncoder(QStringEncoder::Utf16LE)
                       .encode(spreadsheetText(QList<QStringList>{header} + questions, tab, crlf)))
        << "UTF-16" << QStringList();
    QList<QStringList> noted = questions;
    noted[0] << QStringLiteral("ezt Péter írta");
    QTest::newRow("headers in other case, without accents, an extra column, LF")
        << spreadsheetText(QList<QStringList>{QStringList{"VALASZ", "memo", "FELADAT", "Szöveg",
                                                          "TÉMA", "kep", "Megjegyzés"}} +
                               noted,
                           semicolon, QStringLiteral("\n"))
               .toUtf8()
        << "UTF-8"
        << QStringList{QStringLiteral("A(z) „Megjegyzés” oszlop (G) kimarad: a kérdéstáblának "
                                      "nincs ilyen mezője.")};
}

void TstKerdesbankCsv::realWorldFilesBecomeTables() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, encoding);
    QFETCH(QStringList, notes);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("Alma.PNG")),
              test::pictureFile("png", {800, 600}, Qt::red));
    writeFile(dir.filePath(QStringLiteral("korte.jpg")),
              test::pictureFile("jpeg", {4000, 3000}, Qt::yellow));
    writeFile(dir.filePath(QStringLiteral("szilva.GIF")),
              test::pictureFile("gif", {100, 50}, Qt::blue));
    const QString path = dir.filePath(QStringLiteral("kerdesek.csv"));
    writeFile(path, csv);

    const CsvBank bank = readQuestionCsv(path);
    QCOMPARE(described(bank.problems), QStringList());
    QCOMPARE(bank.encoding, encoding);
    QCOMPARE(bank.notes.size(), notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i)
        QVERIFY2(bank.notes[i].contains(notes[i]), qPrintable(bank.notes[i]));
    QCOMPARE(bank.sheetRows, (std::vector<int>{2, 3, 4}));

    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    writeQuestionTable(db, CsvQuestionSource(bank, pictureViewSize(olvenarProfile())));
    const auto back = openQuestionTableFile(db, 0, true);
    QCOMPARE(back->recordCount(), 3);
    QCOMPARE(back->text(0, QuestionField::Memo), kPieMemo);
    QCOMPARE(back->number(1, QuestionField::Valasz), std::optional<double>(10));
    QCOMPARE(back->text(1, QuestionField::Szoveg), QStringLiteral("nyolc"));
    QCOMPARE(back->number(1, QuestionField::Tema), std::optional<double>(2));
    QCOMPARE(back->text(2, QuestionField::Memo),
             QStringLiteral("Mi látszik a képen; melyik a jó?"));
    QCOMPARE(back->number(2, QuestionField::Feladat), std::optional<double>(2));
    // Every picture in the picture view of Olvenar (343×215), proportions kept.
    QCOMPARE(storedSize(back->blob(0, QuestionField::Kep)), QSize(286, 215));
    QCOMPARE(storedSize(back->blob(1, QuestionField::Kep)), QSize(286, 215));
    QCOMPARE(storedSize(back->blob(2, QuestionField::Kep)), QSize(100, 50));
}

void TstKerdesbankCsv::everyProblemIsNamedWhereTheSpreadsheetShowsIt_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("problems"); // "@" stands for the CSV's folder

    QTest::newRow("several problems at once")
        << QByteArray("Valasz;Memo;Feladat;Szoveg;Tema;Kep;Megjegyzés\r\n"
                      "4;Jó kérdés;1;;1;;\r\n"
                      "négy;Mi ez?;1;;1;;\r\n"
                      "\r\n"
                      "4;Kérdés;1;;2;nincs.png;\r\n"
                      "4;\"Több\r\nsoros\";x;;1;szoveg.png;\r\n"
                      "4;Kérdés;1;harminc karakter hosszú szöveg;1;;\r\n"
                      "4;Kérdés;1;;1;;;valami\r\n")
        << QStringList{
               QStringLiteral("3. sor, „Valasz” oszlop: nem szám: „négy”."),
               QStringLiteral("5. sor, „Kep” oszlop: a(z) „nincs.png” képfájl nem található a(z) "
                              "„@” mappában."),
               QStringLiteral("6. sor, „Feladat” oszlop: nem szám: „x”."),
               QStringLiteral("6. sor, „Kep” oszlop: „szoveg.png”: nem kép, vagy nem PNG, JPEG, "
                              "GIF vagy BMP formátumú."),
               QStringLiteral("7. sor, „Szoveg” oszlop: 30 karakter hosszú, de legfeljebb 25 fér "
                              "el a táblában."),
               QStringLiteral("8. sor, „H” oszlop: adat áll egy oszlopban, amelynek nincs neve a "
                              "fejlécben („valami”).")};
    // The answer box takes 25 characters as the pupil types them: 25 "ő" fit, and what does not
    // fit is named here with the other problems, before any table is written.
    QTest::newRow("typed answer longer than the answer box")
        << QByteArray("Válasz;Memo;Feladat;Szoveg;Tema\r\n"
                      "10;Írd be!;;huszonöt karakternél hosszabb;1\r\n"
                      "10;Írd be!;;őőőőőőőőőőőőőőőőőőőőőőőőő;1\r\n"
                      "4;Kérdés;x;;1\r\n")
        << QStringList{QStringLiteral("2. sor, „Szoveg” oszlop: a várt válasz 29 karakter hosszú, "
                                      "de legfeljebb 25 karaktert lehet beírni."),
                       QStringLiteral("4. sor, „Feladat” oszlop: nem szám: „x”.")};
    QTest::newRow("header without the needed fields, a field twice")
        << QByteArray("Válasz,Memo,Szöveg,Tema,szoveg\n4,x,,1,\n")
        << QStringList{QStringLiteral("1. sor, „szoveg” oszlop: a(z) „Szoveg” mező másodszor is "
                                      "szerepel (először a(z) C oszlopban)."),
                       QStringLiteral("1. sor: a fejlécből hiányzik: „Feladat”. A mezők: Válasz, "
                                      "Memo, Feladat, Szoveg, Tema és (5. és 6. osztálynak) Kép; "
                                      "kis- és nagybetű, ékezet nem számít.")};
    QTest::newRow("quote never closed: its row, then nothing more can be read")
        << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema\n4,ok,1,,1\n4,\"rossz\"x,1,,1\n4,ok,1,,1\n")
        << QStringList{QStringLiteral(
               "3. sor: hibás idézőjelezés (egy idézőjeles mező nincs lezárva, vagy a záró "
               "idézőjel után nem mezőhatár következik); a fájl további sorai ezért nem "
               "olvashatók.")};
    QTest::newRow("empty file") << QByteArray()
                                << QStringList{
                                       QStringLiteral("A fájl üres: a fejlécsor is hiányzik.")};
    QTest::newRow("picture outside the CSV's folder")
        << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema,Kép\n4,x,1,,1,../titok.bmp\n"
                      "4,x,1,,1,/etc/passwd\n")
        << QStringList{QStringLiteral("2. sor, „Kép” oszlop: „../titok.bmp”: csak a CSV-fájl "
                                      "mappájában (vagy alatta) lévő képfájlt nevezhet meg."),
                       QStringLiteral("3. sor, „Kép” oszlop: „/etc/passwd”: csak a CSV-fájl "
                                      "mappájában (vagy alatta) lévő képfájlt nevezhet meg.")};
}

void TstKerdesbankCsv::everyProblemIsNamedWhereTheSpreadsheetShowsIt() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, problems);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("bank"));
    writeFile(dir.filePath(QStringLiteral("titok.bmp")), testsupport::tinyBmp());
    writeFile(dir.filePath(QStringLiteral("bank/szoveg.png")), "Ez nem kép.");
    const QString path = dir.filePath(QStringLiteral("bank/bank.csv"));
    writeFile(path, csv);
    for (QString& p : problems)
        p.replace(QLatin1Char('@'), QDir::toNativeSeparators(dir.filePath(QStringLiteral("bank"))));
    QCOMPARE(described(readQuestionCsv(path).problems), problems);
}

void TstKerdesbankCsv::missingCharactersAreListedTogether_data() {
    QTest::addColumn<QByteArray>("lastRow");
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QString>("problem");
    QTest::newRow("852 lacks them, 1250 has them all")
        << QByteArray("4;Ő ű;1;;1\n") << 852
        << QStringLiteral("A CP852 kódlapban nincs helye ezeknek a karaktereknek: „„” (2. sor "
                          "Memo, 3. sor Memo); „”” (2. sor Memo, 3. sor Memo); „€” (3. sor "
                          "Szoveg). A --codepage 1250 mindet le tudja írni (a programok ezt is "
                          "olvassák); vagy cserélje le őket.");
    QTest::newRow("no code page has the smiley")
        << QByteArray("4;Ő ű ☺;1;;1\n") << 1250
        << QStringLiteral("A CP1250 kódlapban nincs helye ezeknek a karaktereknek: „☺” (4. sor "
                          "Memo). Cserélje le őket olyanra, amely a kódlapban megvan.");
    QTest::newRow("852 lacks the quotes and the smiley: no code page helps")
        << QByteArray("4;Ő ű ☺;1;;1\n") << 852
        << QStringLiteral("A CP852 kódlapban nincs helye ezeknek a karaktereknek: „„” (2. sor "
                          "Memo, 3. sor Memo); „”” (2. sor Memo, 3. sor Memo); „€” (3. sor "
                          "Szoveg); „☺” (4. sor Memo). Cserélje le őket olyanra, amely a "
                          "kódlapban megvan.");
}

void TstKerdesbankCsv::missingCharactersAreListedTogether() {
    QFETCH(QByteArray, lastRow);
    QFETCH(int, codepage);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bank.csv"));
    writeFile(path, "Válasz;Memo;Feladat;Szoveg;Tema\n"
                    "4;Melyik a „jó”?;1;;1\n"
                    "10;Mennyi az „ára”?;;5 €;1\n" +
                        lastRow);
    const std::optional<CsvProblem> found = codePageProblem(readQuestionCsv(path), codepage);
    QVERIFY(found);
    QCOMPARE(describe(*found), problem);
}

void TstKerdesbankCsv::unreadableFileIsAnError() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nincs.csv"));
    try {
        readQuestionCsv(path);
        QFAIL("a missing file should have been refused");
    } catch (const BankError& e) {
        QCOMPARE(e.message(), QStringLiteral("A(z) „%1” CSV-fájl nem nyitható meg: nem létezik.")
                                  .arg(QDir::toNativeSeparators(path)));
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
        for (QuestionField f :
             {QuestionField::Memo, QuestionField::Szoveg, QuestionField::KepLeiras})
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
    QVERIFY(csv.startsWith(withPicture
                               ? "\xEF\xBB\xBFVálasz;Memo;Feladat;Szoveg;Tema;Kép;Kép leírása\r\n"
                               : "\xEF\xBB\xBFVálasz;Memo;Feladat;Szoveg;Tema\r\n"));
    QVERIFY(csv.contains("\r\n5,5;;4,5;;")); // decimal commas beside semicolons
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("kerdesek_0001.bmp"))), withPicture);
    if (withPicture)
        QCOMPARE(readFile(dir.filePath(QStringLiteral("kerdesek_0002.bmp"))), bmp);

    const CsvBank bank = readQuestionCsv(csvPath);
    QCOMPARE(bank.hasPicture, withPicture);
    QuestionTableOptions options;
    options.codepage = 1250; // it holds the Hungarian quotation marks
    options.withPicture = withPicture;
    const QString again = dir.filePath(QStringLiteral("ujra.DB"));
    writeQuestionTable(again, CsvQuestionSource(bank, pictureViewSize(olvenarProfile())), options);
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
    writeQuestionTable(again, CsvQuestionSource(bank, pictureViewSize(olvenarProfile())), options);
    compareTables(*openQuestionTableFile(again, 0, withPicture), *source);
}

QTEST_MAIN(TstKerdesbankCsv)
#include "tst_kerdesbank_csv.moc"
