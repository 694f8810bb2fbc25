// SPDX-License-Identifier: GPL-3.0-or-later
// Question banks as CSV: what spreadsheets write is read, every problem is named where the
// spreadsheet shows it, and export followed by import gives the same bank.
#include "../support/TestFiles.h"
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

#include <numeric>

using namespace kviz;
using namespace kviz::bank;
using kviz::testsupport::fileContents;
using kviz::testsupport::writeFile;

namespace {

// Holds what a CSV reader can stumble on: line breaks, straight quotes, a semicolon and a comma
// inside one cell. The Hungarian quotes exist in code page 1250 but not in 852, so tests that
// expect this text back unchanged have to ask for 1250.
const QString kMemo1 = QStringLiteral("Melyik a „kettő”?\nA) egy\nB) \"kettő\"; C) három, D) négy");

// Comparing the finished sentences checks row, column and wording at once, and a failed QCOMPARE
// prints the first sentence that differs.
QStringList described(const std::vector<CsvProblem>& problems) {
    QStringList out;
    for (const CsvProblem& p : problems)
        out << describe(p);
    return out;
}

// A stored picture may have a header in front of the BMP data, which QImage would not recognise.
// Naming the format means that anything but a BMP gives an empty size.
QSize storedSize(const QByteArray& blob) {
    return QImage::fromData(stripPictureHeader(blob), "BMP").size();
}

} // namespace

// No state is kept between tests. The common path is to write a file, read it with readQuestionCsv
// into a CsvBank, wrap that in a CsvQuestionSource, write a table from it and open the table
// again; some tests stop after the reading.
class TstKerdesbankCsv : public QObject {
    Q_OBJECT

private slots:
    void readsWhatSpreadsheetsWrite_data();
    void readsWhatSpreadsheetsWrite();
    void realWorldFilesBecomeTables_data();
    void realWorldFilesBecomeTables();
    void everyProblemIsNamedWhereTheSpreadsheetShowsIt_data();
    void everyProblemIsNamedWhereTheSpreadsheetShowsIt();
    void charactersTheCodePageLacks_data();
    void charactersTheCodePageLacks();
    void unreadableFileIsAnError();
    void exportThenImportGivesTheSameBank_data();
    void exportThenImportGivesTheSameBank();
    void sampleBanksSurviveTheRoundTrip_data();
    void sampleBanksSurviveTheRoundTrip();
};

// Each row is the same two questions in another layout, a lettered one with a picture and a typed
// one, so a single set of expectations serves all of them. Inside a quoted cell a quote is written
// twice.
void TstKerdesbankCsv::readsWhatSpreadsheetsWrite_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("hasPicture");
    QTest::newRow("comma, LF")
        << QByteArray(
               "Válasz,Memo,Feladat,Szoveg,Tema,Kép\n"
               "4,\"Melyik a „kettő”?\nA) egy\nB) \"\"kettő\"\"; C) három, D) négy\",2,,1,a.bmp\n"
               "10,Írd be: ő,,\" őz \",2.5,\n")
        << true;
    // With the semicolon as separator, 2,5 can stand unquoted as a decimal number. The rows end in
    // CRLF while the breaks inside the memo are plain LF, so the two must not be confused.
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
    // A column without a header is accepted as long as it stays empty. As soon as a cell in it
    // holds something, that becomes a problem, as the „H” column shows in the next data set.
    QTest::newRow("empty columns without a name")
        << QByteArray("Válasz,,Memo,Feladat,Szoveg,Tema,Kép,,\n"
                      "4,,\"Melyik a „kettő”?\nA) egy\nB) \"\"kettő\"\"; C) három, D) "
                      "négy\",2,,1,a.bmp,,\n"
                      "10,,Írd be: ő,,\" őz \",2.5,,,\n")
        << true;
    // The lower-case b has to come out as 2, the same as the number in the other layouts.
    QTest::newRow("the headers a teacher reads, the right answer as a letter")
        << QByteArray(
               "Témakör;Kérdés;Válaszlehetőségek száma;Helyes válasz;Beírandó válasz;Kép\n"
               "1;\"Melyik a „kettő”?\nA) egy\nB) \"\"kettő\"\"; C) három, D) négy\";4;b;;a.bmp\n"
               "2,5;Írd be: ő;10;;\" őz \";\n")
        << true;
    // A missing picture column is no problem but a fact about the bank: hasPicture turns false and
    // the picture field reads as empty.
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

    // Code page 1250 is given because the default would turn the Hungarian quotes of the memo into
    // plain ones, and the comparison with kMemo1 would fail.
    const CsvBank bank = readQuestionCsv(dir.filePath(QStringLiteral("bank.csv")), 1250);
    QCOMPARE(bank.hasPicture, hasPicture);
    QCOMPARE(bank.records.size(), std::size_t(2));
    const QuestionRecord& letter = bank.records[0];
    QCOMPARE(letter.valasz, std::optional<double>(4));
    QCOMPARE(letter.memo, kMemo1);
    QCOMPARE(letter.feladat, std::optional<double>(2));
    QCOMPARE(letter.szoveg, QString());
    QCOMPARE(letter.tema, std::optional<double>(1));
    // A small BMP needs no conversion, so it must come back byte for byte.
    QCOMPARE(CsvQuestionSource(bank, pictureViewSize(olvenarProfile())).blob(0, QuestionField::Kep),
             hasPicture ? bmp : QByteArray());
    const QuestionRecord& typed = bank.records[1];
    QCOMPARE(typed.valasz, std::optional<double>(10));
    QCOMPARE(typed.memo, QStringLiteral("Írd be: ő"));
    // An empty cell is no value at all, which is different from 0; later the difference decides
    // whether the table gets a blank field.
    QCOMPARE(typed.feladat, std::nullopt);
    QCOMPARE(typed.szoveg, QStringLiteral(" őz ")); // spaces are part of the expected answer
    QCOMPARE(typed.tema, std::optional<double>(2.5));
    // The list of picture files runs parallel to the records, so a question without a picture
    // still has its empty entry.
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
        // The cell is taken by value because quoting changes it, while the caller's rows are used
        // again for other files. With a semicolon as separator, a "b"; c becomes "a ""b""; c", and
        // a cell without special characters stays bare.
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
    // The rows hold raw bytes, not text, because recognising the encoding is part of what is
    // tested. The notes column lists what the reader has to tell the teacher, and an empty list
    // means that it must stay silent.
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QStringList>("notes");

    const QStringList header{"Válasz", "Memo", "Feladat", "Szoveg", "Tema", "Kép"};
    // The picture names differ in case from the files which the test writes, such as alma.png for
    // Alma.PNG. The topic 2,0 is quoted when commas separate the cells and must be read as 2
    // either way. The semicolon in the last question forces quotes in the semicolon file.
    const QList<QStringList> questions{
        {"4", kPieMemo, "1", "", "1", "alma.png"},
        {"10", "Hány lába van a póknak? Írd be betűvel!", "", "nyolc", "2,0", "KORTE.JPG"},
        {"5", "Mi látszik a képen; melyik a jó?", "2", "", "3", "Szilva.gif"}};
    const QChar semicolon(u';'), comma(u','), tab(u'\t');
    const QString crlf = QStringLiteral("\r\n");

    // Bytes without a mark that are not valid UTF-8 leave the encoding to be guessed, so the
    // reader has to say which one it took.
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
    // The encoder writes no byte-order mark by default, so the little-endian one is put in front
    // by hand; the reader needs it to recognise UTF-16.
    QTest::newRow("Excel's Unicode text: UTF-16, tabs")
        << QByteArray("\xFF\xFE") +
               QByteArray(
                   QStringEncoder(QStringEncoder::Utf16LE)
                       .encode(spreadsheetText(QList<QStringList>{header} + questions, tab, crlf)))
        << "UTF-16" << QStringList();
    // The remark is added to the first question only. The other two rows stay one cell shorter
    // than the header, which must not count as a problem.
    QList<QStringList> noted = questions;
    noted[0] << QStringLiteral("ezt Péter írta");
    // Headers are matched without regard to case or accents. The seventh column is unknown and is
    // therefore named by its letter, G, and left out; having a header makes it a note and not an
    // error.
    QTest::newRow("headers in other case, without accents, an extra column, LF")
        << spreadsheetText(QList<QStringList>{QStringList{"VALASZ", "memo", "FELADAT", "Szöveg",
                                                          "TÉMA", "kep", "Megjegyzés"}} +
                               noted,
                           semicolon, QStringLiteral("\n"))
               .toUtf8()
        << "UTF-8"
        << QStringList{QStringLiteral("A(z) „Megjegyzés” oszlop (G) kimarad: a kérdésbank nem tart "
                                      "ilyen adatot.")};
}

void TstKerdesbankCsv::realWorldFilesBecomeTables() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, encoding);
    QFETCH(QStringList, notes);
    QTemporaryDir dir;
    // Each extension is in another case than in the CSV, so on a file system that tells case apart
    // the reader has to look for the name itself.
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
    // The notes are searched for a part only, since the full sentence may say more; the sizes were
    // compared before, so the index is valid for both lists.
    for (qsizetype i = 0; i < notes.size(); ++i)
        QVERIFY2(bank.notes[i].contains(notes[i]), qPrintable(bank.notes[i]));
    // The first memo spans five lines of the file, yet the next question is still in row 3, as the
    // spreadsheet shows it.
    QCOMPARE(bank.sheetRows, (std::vector<int>{2, 3, 4}));

    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    // The source is given the size of Olvenar's picture view, and the pictures are brought to that
    // size on their way into the table.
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
    // Both large pictures are 4:3, so the height is the limit: 800 × 215 / 600 = 286.67, cut to
    // 286. Fitting the width of 343 would need a height of 257, which is too much.
    QCOMPARE(storedSize(back->blob(1, QuestionField::Kep)), QSize(286, 215));
    // A picture that already fits is not enlarged.
    QCOMPARE(storedSize(back->blob(2, QuestionField::Kep)), QSize(100, 50));
}

void TstKerdesbankCsv::everyProblemIsNamedWhereTheSpreadsheetShowsIt_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>(
        "problems"); // "@" stands for the CSV's folder, "%" for its parent

    const QString outside =
        QStringLiteral("csak a fájl mappájában (vagy alatta) lévő képfájlt nevezhet meg.");
    // Row 4 is blank and skipped but still counted, and the cell with a line break in row 6 counts
    // as one row, so the later numbers are right only if both are handled. Rows 6 and 11 have two
    // problems each, listed in column order. In row 7 the text has 30 characters, 30 - 25 = 5 too
    // many, and the lower-case e of row 10 is named as E and answered with 5.
    QTest::newRow("several problems at once")
        << QByteArray("Valasz;Memo;Feladat;Szoveg;Tema;Kep;Megjegyzés\r\n"
                      "4;Jó kérdés;1;;1;;\r\n"
                      "négy;Mi ez?;1;;1;;\r\n"
                      "\r\n"
                      "4;Kérdés;1;;2;nincs.png;\r\n"
                      "4;\"Több\r\nsoros\";x;;1;szoveg.png;\r\n"
                      "4;Kérdés;1;harminc karakter hosszú szöveg;1;;\r\n"
                      "4;Kérdés;1;;1;;;valami\r\n"
                      "4;Kérdés;B;;1;;\r\n"
                      "5;Kérdés;e;;1;;\r\n"
                      "4;Kérdés;1;;téma;link.bmp;\r\n")
        << QStringList{
               QStringLiteral("3. sor, „Valasz” oszlop: „négy” nem szám: a válaszlehetőségek "
                              "száma betűs kérdésnél 4, 5 vagy 6, beírandó válasznál 10."),
               QStringLiteral("5. sor, „Kep” oszlop: a(z) „nincs.png” képfájl nem található a(z) "
                              "„@” mappában."),
               QStringLiteral("6. sor, „Feladat” oszlop: „x” nem a helyes válasz száma: ide 1 = "
                              "A, 2 = B, … 6 = F kerül."),
               QStringLiteral("6. sor, „Kep” oszlop: „szoveg.png”: nem kép, vagy nem PNG, JPEG, "
                              "GIF vagy BMP formátumú."),
               QStringLiteral("7. sor, „Szoveg” oszlop: 30 karakter hosszú, 5 karakterrel több, "
                              "mint amennyi elfér (legfeljebb 25)."),
               QStringLiteral("8. sor, „H” oszlop: adat áll egy oszlopban, amelynek nincs neve a "
                              "fejlécben („valami”)."),
               QStringLiteral("9. sor, „Feladat” oszlop: a helyes válasz betűje: írjon 2-t a B "
                              "helyett (vagy nevezze az oszlopot „Helyes válasz”-nak, ott a betű "
                              "is jó)."),
               QStringLiteral("10. sor, „Feladat” oszlop: a helyes válasz betűje: írjon 5-öt az "
                              "E helyett (vagy nevezze az oszlopot „Helyes válasz”-nak, ott a "
                              "betű is jó)."),
               QStringLiteral("11. sor, „Tema” oszlop: „téma” nem szám: ide a témakör száma "
                              "kerül."),
               QStringLiteral("11. sor, „Kep” oszlop: „link.bmp” a fájl mappáján kívüli fájlra "
                              "mutat („%/titok.bmp”): csak a mappában (vagy alatta) lévő "
                              "képfájlt nevezhet meg.")};
    // Rows 2 and 4 are accepted: D and 3 are two ways of writing a right answer. G is one letter
    // past F, so it is refused although it is a letter.
    QTest::newRow("under the plain header a letter is the right answer; other text is not")
        << QByteArray("Témakör;Kérdés;Válaszlehetőségek száma;Helyes válasz;Beírandó válasz\n"
                      "1;Kérdés;4;D;\n"
                      "1;Kérdés;4;G;\n"
                      "1;Kérdés;4;3;\n")
        << QStringList{QStringLiteral("3. sor, „Helyes válasz” oszlop: „G” nem a helyes válasz: "
                                      "ide a betűje (A–F) vagy a száma (1 = A, 2 = B, … 6 = F) "
                                      "kerül.")};
    // The answer box takes 25 characters as the pupil types them: 25 "ő" fit, and what does not
    // fit is named here with the other problems, before any table is written.
    QTest::newRow("typed answer longer than the answer box")
        << QByteArray("Válasz;Memo;Feladat;Szoveg;Tema\r\n"
                      "10;Írd be!;;huszonöt karakternél hosszabb;1\r\n"
                      "10;Írd be!;;őőőőőőőőőőőőőőőőőőőőőőőőő;1\r\n"
                      "4;Kérdés;x;;1\r\n")
        << QStringList{QStringLiteral("2. sor, „Szoveg” oszlop: a várt válasz 29 karakter hosszú, "
                                      "de legfeljebb 25 karaktert lehet beírni."),
                       QStringLiteral("4. sor, „Feladat” oszlop: „x” nem a helyes válasz száma: "
                                      "ide 1 = A, 2 = B, … 6 = F kerül.")};
    // „Szöveg” and „beírandó válasz” are two names for one column, so the second is reported as a
    // repetition of C. Once the header is unusable, the data row below it is not judged at all.
    QTest::newRow("header without the needed columns, a column twice")
        << QByteArray("Válasz,Kérdés,Szöveg,Tema,beírandó válasz\n4,x,,1,\n")
        << QStringList{
               QStringLiteral("1. sor, „beírandó válasz” oszlop: a(z) „Beírandó válasz” "
                              "oszlop másodszor is szerepel (először a(z) C oszlopban)."),
               QStringLiteral(
                   "1. sor: a fejlécből hiányzik: „Helyes válasz”. Az "
                   "oszlopok: Témakör, Kérdés, Válaszlehetőségek száma, Helyes "
                   "válasz, Beírandó válasz és (az 5. és 6. osztály "
                   "programjának) Kép és Kép leírása; a korábbi exportok nevei (Tema, Memo, "
                   "Válasz, Feladat, Szoveg) is jók. A kis- és nagybetű, az "
                   "ékezet nem számít.")};
    // After a broken quote it cannot be known where the next row begins, so the reader stops
    // there; the good last row gives neither a record to rely on nor a message.
    QTest::newRow("quote never closed: its row, then nothing more can be read")
        << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema\n4,ok,1,,1\n4,\"rossz\"x,1,,1\n4,ok,1,,1\n")
        << QStringList{QStringLiteral(
               "3. sor: hibás idézőjelezés (egy idézőjeles mező nincs lezárva, vagy a záró "
               "idézőjel után nem mezőhatár következik); a fájl további sorai ezért nem "
               "olvashatók.")};
    // An empty file opens well, so it is a problem in the list; only a file that cannot be opened
    // throws, as unreadableFileIsAnError shows.
    QTest::newRow("empty file") << QByteArray()
                                << QStringList{
                                       QStringLiteral("A fájl üres: a fejlécsor is hiányzik.")};
    // Two pictures whose names differ only in case are named as pictures; the exact name of
    // either is still taken.
    QTest::newRow("pictures differing only in case")
        << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema,Kép\n4,x,1,,1,kep.bmp\n4,x,1,,1,Kep.bmp\n")
        << QStringList{QStringLiteral("2. sor, „Kép” oszlop: a(z) „@” mappában több kép is van, "
                                      "amelyek neve csak a kis- és nagybetűkben különbözik: "
                                      "„KEP.bmp”, „Kep.bmp”. Írja a képet pontosan a fájl "
                                      "nevével, vagy nevezze át, törölje, amelyik nem kell.")};
    // The test does write titok.bmp one folder up, so the first refusal is about where the picture
    // lies, not about its absence. The absolute path is turned down with the same sentence.
    QTest::newRow("picture outside the CSV's folder")
        << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema,Kép\n4,x,1,,1,../titok.bmp\n"
                      "4,x,1,,1,/etc/passwd\n")
        << QStringList{QStringLiteral("2. sor, „Kép” oszlop: „../titok.bmp”: ") + outside,
                       QStringLiteral("3. sor, „Kép” oszlop: „/etc/passwd”: ") + outside};
    // A NUL or another control character shows as a box in every program.
    QTest::newRow("control characters in a text")
        << QByteArray("Válasz,Memo,Feladat,Szoveg,Tema\n4,\"a#b\",1,,1\n10,x,,\"a\x01\",1\n"
                      "4,\"két\tsor\r\nrendben\",1,,1\n")
               .replace('#', QByteArray(1, '\0'))
        << QStringList{
               QStringLiteral("2. sor, „Memo” oszlop: a szövegben vezérlőkarakter áll (NUL, "
                              "0 kódú): a programok nem tudják megjeleníteni. Törölje."),
               QStringLiteral("3. sor, „Szoveg” oszlop: a szövegben vezérlőkarakter áll "
                              "(1 kódú): a programok nem tudják megjeleníteni. Törölje.")};
    // One byte out of place in a UTF-8 file is named where it stands; the rest is read as UTF-8.
    QTest::newRow("a byte that is not UTF-8")
        << QByteArray("Válasz;Memo;Feladat;Szoveg;Tema\n4;Melyik a kettő?;2;;1\n"
                      "10;Írd be: \xF5z;;őz;1\n")
        << QStringList{QStringLiteral("3. sor, „Memo” oszlop: olyan bájt áll benne, amely nem "
                                      "UTF-8 (a fájl többi része az): a helyén „\uFFFD” jelenne "
                                      "meg. Írja be újra ezt a szöveget, és mentse a fájlt "
                                      "UTF-8-ként.")};
}

void TstKerdesbankCsv::everyProblemIsNamedWhereTheSpreadsheetShowsIt() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, problems);
    QTemporaryDir dir;
    // The CSV goes one level below the temporary folder, so that a file outside its own folder can
    // still be inside what the test cleans up.
    QDir(dir.path()).mkdir(QStringLiteral("bank"));
    writeFile(dir.filePath(QStringLiteral("titok.bmp")), testsupport::tinyBmp());
    writeFile(dir.filePath(QStringLiteral("bank/szoveg.png")), "Ez nem kép.");
    // These two names differ only in case, so the row about them needs a file system that keeps
    // them as two files. That row asks for kep.bmp, which matches neither exactly, and then for
    // Kep.bmp, which matches one.
    writeFile(dir.filePath(QStringLiteral("bank/Kep.bmp")), testsupport::tinyBmp());
    writeFile(dir.filePath(QStringLiteral("bank/KEP.bmp")), testsupport::tinyBmp());
    // The link lies inside the CSV's folder while its target does not. A check of the name alone
    // would accept it, so the target has to be resolved.
    QVERIFY(
        QFile::link(QStringLiteral("../titok.bmp"), dir.filePath(QStringLiteral("bank/link.bmp"))));
    const QString path = dir.filePath(QStringLiteral("bank/bank.csv"));
    writeFile(path, csv);
    for (QString& p : problems) // "%": the folder above it
        p.replace(QLatin1Char('@'), QDir::toNativeSeparators(dir.filePath(QStringLiteral("bank"))))
            .replace(QLatin1Char('%'), QDir::toNativeSeparators(dir.path()));
    // The whole list is compared, so an additional, missing or reordered problem fails the test as
    // well.
    QCOMPARE(described(readQuestionCsv(path).problems), problems);
}

// A Word paragraph pasted into a spreadsheet: its typographic punctuation becomes plain where the
// code page lacks it, each kind noted once with every place; any other character the code page
// lacks is a problem of each cell it stands in.
void TstKerdesbankCsv::charactersTheCodePageLacks_data() {
    // Rows 2 and 3 of the file are fixed in the test and hold the punctuation, the no-break space
    // and the euro sign; only the fourth row and the code page vary.
    QTest::addColumn<QByteArray>("lastRow");
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QString>("plainMemo"); // of row 2

    const QString quotes = QStringLiteral(
        "„„” (alsó idézőjel) helyett „\"” áll (a tábla kódlapjában nincs ilyen): 2. sor „Memo”, "
        "3. sor „Memo”.");
    const QString closing = QStringLiteral(
        "„”” (felső idézőjel) helyett „\"” áll (a tábla kódlapjában nincs ilyen): 2. sor „Memo”, "
        "3. sor „Memo”.");
    const QString dash = QStringLiteral("„–” (nagykötőjel) helyett „-” áll (a tábla kódlapjában "
                                        "nincs ilyen): 2. sor „Memo”.");
    const QString ellipsis = QStringLiteral("„…” (három pont) helyett „...” áll (a tábla "
                                            "kódlapjában nincs ilyen): 2. sor „Memo”.");
    // This note gives no code page as its reason, unlike the others: the no-break space is
    // replaced even under 1250, which has that character.
    const QString space = QStringLiteral("nem törhető szóköz helyett szóköz áll: 3. sor „Szoveg”.");
    const QString euro = QStringLiteral("3. sor, „Szoveg” oszlop: a tábla 852-es (DOS) kódlapja "
                                        "nem tudja leírni: „€”. Cserélje le, vagy törölje.");
    // The suggestion of 1250 is made because the euro is the only character left over, and 1250
    // has it. The letters Ő and ű of the last row exist in both code pages and cause no remark.
    QTest::newRow("852: punctuation made plain, the euro named, 1250 suggested")
        << QByteArray("4;Ő ű;1;;1\n") << 852 << QStringList{euro}
        << QStringList{quotes,
                       closing,
                       dash,
                       ellipsis,
                       space,
                       QStringLiteral("Az itt nem leírható karaktereket a(z) 1250-es (Windows) "
                                      "kódlap mind le tudja írni; a programok az ilyen táblát is "
                                      "olvassák.")}
        << QStringLiteral("Melyik a \"jó\" - vagy...?");
    // The smiley stands twice in its cell but is named once. Code page 1250 lacks it as well, so
    // the suggestion has to disappear from the notes.
    QTest::newRow("852: the smiley too, so no code page helps")
        << QByteArray("4;Ő ☺ ű ☺;1;;1\n") << 852
        << QStringList{euro, QStringLiteral("4. sor, „Memo” oszlop: a tábla 852-es (DOS) kódlapja "
                                            "nem tudja leírni: „☺”. Cserélje le, vagy törölje.")}
        << QStringList{quotes, closing, dash, ellipsis, space}
        << QStringLiteral("Melyik a \"jó\" - vagy...?");
    QTest::newRow("1250 holds the punctuation: only the look-alike space goes")
        << QByteArray("4;Ő ű;1;;1\n") << 1250 << QStringList() << QStringList{space}
        << QStringLiteral("Melyik a „jó” – vagy…?");
}

void TstKerdesbankCsv::charactersTheCodePageLacks() {
    QFETCH(QByteArray, lastRow);
    QFETCH(int, codepage);
    QFETCH(QStringList, problems);
    QFETCH(QStringList, notes);
    QFETCH(QString, plainMemo);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bank.csv"));
    // The two bytes C2 A0 are the no-break space in UTF-8, written as escapes because in the
    // source it would look like an ordinary one.
    writeFile(path, "Válasz;Memo;Feladat;Szoveg;Tema\n"
                    "4;Melyik a „jó” – vagy…?;1;;1\n"
                    "10;Mennyi az „ára”?;;5\xC2\xA0€;1\n" +
                        lastRow);
    const CsvBank bank = readQuestionCsv(path, codepage);
    // Problems do not keep the bank from being returned, so its records can be compared below even
    // though the table must not be written from it.
    QCOMPARE(described(bank.problems), problems);
    QCOMPARE(bank.notes, notes);
    QCOMPARE(bank.records[0].memo, plainMemo);
    // The space has become an ordinary one, while the euro stays in the text: a replacement is
    // made only where a plain form exists.
    QCOMPARE(bank.records[1].szoveg, QStringLiteral("5 €"));
}

void TstKerdesbankCsv::unreadableFileIsAnError() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nincs.csv"));
    try {
        // A file that cannot be opened has no rows to name, so it is reported by an exception and
        // not in the list of problems. Getting past this call is the failure.
        readQuestionCsv(path);
        QFAIL("a missing file should have been refused");
    } catch (const BankError& e) {
        QCOMPARE(e.message(), QStringLiteral("A(z) „%1” CSV-fájl nem nyitható meg: nem létezik.")
                                  .arg(QDir::toNativeSeparators(path)));
    }
}

// The extension alone chooses the format; the test takes the same path for CSV and workbook up to
// the few checks that apply to one of them.
void TstKerdesbankCsv::exportThenImportGivesTheSameBank_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("CSV, grades 5 and 6, with pictures") << "kerdesek.csv" << true;
    QTest::newRow("CSV, grade 7, without pictures") << "kerdesek.csv" << false;
    QTest::newRow("workbook, grades 5 and 6, with pictures") << "kerdesek.xlsx" << true;
    QTest::newRow("workbook, grade 7, without pictures") << "kerdesek.xlsx" << false;
}

// The table comes from pxlib, so the round trip does not rest on our own writer alone.
namespace {

// A QCOMPARE that fails here returns from this function only, not from the test that called it.
// Both callers use it as their last step, so nothing runs on after a difference.
void compareTables(const QuestionSource& back, const QuestionSource& source) {
    QCOMPARE(back.recordCount(), source.recordCount());
    for (int row = 0; row < source.recordCount(); ++row) {
        // The values are optional, so a blank field must come back blank; a 0 in its place counts
        // as a difference.
        for (QuestionField f : {QuestionField::Valasz, QuestionField::Feladat, QuestionField::Tema})
            QCOMPARE(back.number(row, f), source.number(row, f));
        for (QuestionField f :
             {QuestionField::Memo, QuestionField::Szoveg, QuestionField::KepLeiras})
            QCOMPARE(back.text(row, f), source.text(row, f));
        // The header in front of the BMP data may be present on one side only, as the first two
        // records of the round trip show, so just the pictures themselves are compared.
        QCOMPARE(stripPictureHeader(back.blob(row, QuestionField::Kep)),
                 stripPictureHeader(source.blob(row, QuestionField::Kep)));
    }
}

} // namespace

// What spreadsheets damage on a double click: answers that look like numbers or dates, and texts
// that look like formulas.
void TstKerdesbankCsv::exportThenImportGivesTheSameBank() {
    QFETCH(QString, file);
    QFETCH(bool, withPicture);
    const QByteArray bmp = testsupport::tinyBmp(7, 3, 0x123456);
    // Every record has its own trap. The first picture has a header and the second none. The third
    // record has fractions and blanks: 4.5 is no letter and has to stay a number. The others have
    // texts beginning with =, @, +, an apostrophe or a tab, and answers such as 0101, 3-4 and 1e5,
    // which a spreadsheet would turn into numbers or dates.
    const std::vector<QuestionRecord> records{
        {4.0, kMemo1, 2.0, {}, 1.0, testsupport::withPictureHeader(bmp)},
        {10.0, QStringLiteral(" Írd be, mi ez; „ő”\r\nsor ") + QString(300, QChar(u'x')),
         std::nullopt, QStringLiteral(" őz, \"ű\" "), 2.0, bmp},
        {5.5, {}, 4.5, {}, std::nullopt, {}},
        {10.0,
         QStringLiteral("=HYPERLINK(\"http://példa.hu\")"),
         std::nullopt,
         QStringLiteral("0101"),
         1.0,
         {}},
        {10.0, QStringLiteral("@SUM(A1)"), std::nullopt, QStringLiteral("3-4"), 2.0, {}},
        {10.0, QStringLiteral("+1"), std::nullopt, QStringLiteral("1e5"), 3.0, {}},
        {10.0, QStringLiteral("'=nem képlet"), std::nullopt, QStringLiteral("2024.03.15"), 4.0, {}},
        {4.0, QStringLiteral("\tbehúzva"), 6.0, QStringLiteral("-5"), 4.0, {}},
    };
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("eredeti.DB"));
    testsupport::writeQuestionTable(original, records, 1250, withPicture);
    const auto source = openQuestionTableFile(original, 0, withPicture);

    const QString path = dir.filePath(file);
    writeQuestionCsv(path, *source, withPicture);
    // A workbook is a packed file, so its text cannot be searched like that of a CSV; it is tested
    // by reading it back.
    if (!isWorkbook(path)) {
        const QByteArray csv = fileContents(path);
        // Every text quoted, so a spreadsheet's text import splitting at commas too keeps each
        // cell whole; the record number last.
        QVERIFY(csv.startsWith(withPicture
                                   ? "\xEF\xBB\xBF\"Témakör\";\"Kérdés\";\"Válaszlehetőségek "
                                     "száma\";\"Helyes válasz\";\"Beírandó "
                                     "válasz\";\"Kép\";\"Kép leírása\";\"Sorszám\"\r\n"
                                   : "\xEF\xBB\xBF\"Témakör\";\"Kérdés\";\"Válaszlehetőségek "
                                     "száma\";\"Helyes válasz\";\"Beírandó "
                                     "válasz\";\"Sorszám\"\r\n"));
        // This is the third record: no topic, an empty quoted memo, then 5.5 and 4.5. The second
        // number stays a number, since only whole answers have a letter.
        QVERIFY(csv.contains("\r\n;\"\";5,5;4,5;")); // decimal commas beside semicolons
        QVERIFY(csv.contains(";\"B\";"));            // the right answer's letter
        // A typed question's right letter stays empty.
        QVERIFY(csv.contains("\r\n1;\"'=HYPERLINK(\"\"http://példa.hu\"\")\";10;\"\";\"0101\""));
        // A text that already begins with an apostrophe gets another one. The import takes one
        // off, so without this the teacher's own apostrophe would be lost.
        QVERIFY(csv.contains(";\"''=nem képlet\";"));
        // The minus sign could start a formula as well, so even this short answer gets the
        // apostrophe.
        QVERIFY(csv.contains(";\"'-5\""));
        QVERIFY(csv.contains(";4\r\n")); // the fourth question's record number
    }
    // The pictures are put beside the export under its base name, and without the picture column
    // no such file may appear.
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("kerdesek_0001.bmp"))), withPicture);
    if (withPicture)
        QCOMPARE(fileContents(dir.filePath(QStringLiteral("kerdesek_0002.bmp"))), bmp);

    const CsvBank bank = readQuestionCsv(path, 1250); // 1250 holds the Hungarian quotes
    // A typed answer written as a date is worth a look in a CSV; nothing else is said.
    const QStringList said = described(bank.problems);
    // The date is in the seventh record, hence row 8. A CSV cannot tell whether a spreadsheet has
    // already changed the cell, so the reader warns; in a workbook the cell is stored as text and
    // there is no doubt.
    if (isWorkbook(path)) {
        QCOMPARE(said, QStringList());
    } else {
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].startsWith(QStringLiteral("8. sor, „Beírandó válasz” oszlop: "
                                                   "„2024.03.15” úgy néz ki, mint egy dátum")),
                 qPrintable(said[0]));
        QVERIFY(bank.problems[0].warning);
    }
    // The record number column was found, so the bank knows each question's place in the table
    // that was exported.
    QVERIFY(bank.numbered);
    // The expected numbers are 1 to 8, one for each record in the order written.
    std::vector<int> numbers(records.size());
    std::iota(numbers.begin(), numbers.end(), 1);
    QCOMPARE(bank.recordNumbers, numbers);
    QCOMPARE(bank.hasPicture, withPicture);
    // The new table gets the same code page and the same columns as the first, so that a
    // difference found below comes from the export or the import and not from the settings.
    QuestionTableOptions options;
    options.codepage = 1250;
    options.withPicture = withPicture;
    const QString again = dir.filePath(QStringLiteral("ujra.DB"));
    writeQuestionTable(again, CsvQuestionSource(bank, pictureViewSize(olvenarProfile())), options);
    const auto back = openQuestionTableFile(again, 0, withPicture);

    compareTables(*back, *source);
}

void TstKerdesbankCsv::sampleBanksSurviveTheRoundTrip_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QString>("file");
    // The folder of the banks comes from the environment, and rows are added just for the tables
    // found there.
    const QString dir = qEnvironmentVariable("KVIZ_BANK_DIR");
    // Each table is tried as CSV and as workbook, so all three give six rows. The flag says
    // whether the table has a picture column, and it has to agree with the file, because it is
    // used for opening, exporting and writing.
    for (const auto& [name, picture] :
         {std::pair{"KVZ5.DB", true}, std::pair{"komp.DB", true}, std::pair{"valasz.db", false}})
        if (QFile::exists(dir + QLatin1Char('/') + QLatin1String(name)))
            for (const char* format : {"csv", "xlsx"})
                QTest::addRow("%s as %s", name, format)
                    << dir + QLatin1Char('/') + QLatin1String(name) << picture
                    << QStringLiteral("bank.%1").arg(QLatin1String(format));
}

// The bundled banks' real texts and pictures, exported and imported again.
void TstKerdesbankCsv::sampleBanksSurviveTheRoundTrip() {
    QFETCH(QString, table);
    QFETCH(bool, withPicture);
    QFETCH(QString, file);
    const auto source = openQuestionTableFile(table, 0, withPicture);
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(file);
    // The pictures are written next to the file, where the reading below looks for them.
    writeQuestionCsv(csvPath, *source, withPicture);
    // No code page is named, so the texts have to survive with the default one, as they would for
    // a teacher who sets nothing.
    const CsvBank bank = readQuestionCsv(csvPath);
    QuestionTableOptions options;
    options.withPicture = withPicture;
    const QString again = dir.filePath(QStringLiteral("BANK.DB"));
    // The pictures pass through the same fitting as imported ones, so the comparison also shows
    // that those already stored in a bank are not changed by it.
    writeQuestionTable(again, CsvQuestionSource(bank, pictureViewSize(olvenarProfile())), options);
    compareTables(*openQuestionTableFile(again, 0, withPicture), *source);
}

// Unlike the command line tests, this program reads and draws pictures itself, so it starts the
// fuller application object when Qt's graphics module is in use.
QTEST_MAIN(TstKerdesbankCsv)
#include "tst_kerdesbank_csv.moc"
