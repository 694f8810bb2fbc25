// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreMessages.h"
#include "Csv.h"

#include <QStringEncoder>
#include <QTest>

using namespace kviz;

// A sheet's rows as "row: cell|cell".
using Rows = QStringList;

// Checks both directions of the CSV code: reading a whole file of unknown encoding into numbered
// rows, and writing cells and lines that split back into the same text. It also covers the
// apostrophe that keeps a spreadsheet from taking a text as a formula. Reading a sheet keeps the
// rows before an error and says where it stopped, while splitting a single line yields either its
// cells or an error kind. The quoting and formula tests check each row in both directions, so a
// change to the writing side needs its match on the reading side.
class TstCsv : public QObject {
    Q_OBJECT
private slots:
    void readSheet_data();
    void readSheet();
    void cellQuoting_data();
    void cellQuoting();
    void splitLine_data();
    void splitLine();
    void formulaProtection_data();
    void formulaProtection();
};

void TstCsv::readSheet_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<Rows>("rows");
    // 0 means that the sheet was read to its end; sheet rows count from 1.
    QTest::addColumn<int>("stoppedAtRow");

    const QString text = QStringLiteral("Szoveg;Tema\r\nőz ;1\r\n");
    // The byte order mark is put in front by hand, and the expected "őz " shows that a space at
    // the end of a cell survives reading.
    QTest::newRow("UTF-16 big-endian with its mark")
        << QByteArray("\xFE\xFF") + QByteArray(QStringEncoder(QStringEncoder::Utf16BE).encode(text))
        << "UTF-16" << Rows{"1: Szoveg|Tema", "2: őz |1"} << 0;
    QTest::newRow("UTF-8 without a mark: a blank line and a cell over two lines are rows too")
        << QByteArray("a,b\n\n\"két\nsor\",2\nc,3\n") << "UTF-8"
        << Rows{"1: a|b", "3: két\nsor|2", "4: c|3"} << 0;
    // The file holds a followed by the combining acute accent U+0301; the cell must hold the
    // single character á, or equal-looking texts would compare as different.
    QTest::newRow("decomposed accents are composed")
        << QByteArray("a\xCC\x81;b\n") << "UTF-8" << Rows{"1: á|b"} << 0;
    QTest::newRow("Windows-1250 when not UTF-8")
        << QByteArray("\xF5z;\x80\n") << "Windows-1250" << Rows{"1: őz|€"} << 0;
    // One damaged byte in a UTF-8 file does not make the whole file Windows-1250.
    QTest::newRow("UTF-8 with one byte that is not: the file stays UTF-8")
        << QByteArray("Kérdés;Témakör\nő\xE9z;1\n") << "UTF-8"
        << Rows{"1: Kérdés|Témakör", "2: ő\uFFFDz|1"} << 0;
    // The mark alone settles the encoding, since the text has no valid accented letter to go by.
    // The literal is in two pieces because the "a" after \xBF would otherwise be read as another
    // hex digit.
    QTest::newRow("marked UTF-8 with a byte that is not, and no other letters")
        << QByteArray("\xEF\xBB\xBF"
                      "a;\xE9\n")
        << "UTF-8" << Rows{"1: a|\uFFFD"} << 0;
    // The open quote in row 2 swallows the rest of the file, so "2;y" never becomes a row. Row 1,
    // read before the error, is kept.
    QTest::newRow("a quote left open stops at its row")
        << QByteArray("a;b\n1;\"x\n2;y\n") << "UTF-8" << Rows{"1: a|b"} << 2;
}

void TstCsv::readSheet() {
    QFETCH(QByteArray, file);
    QFETCH(QString, encoding);
    QFETCH(Rows, rows);
    QFETCH(int, stoppedAtRow);
    const csv::Sheet sheet = csv::readSheet(file);
    QCOMPARE(sheet.decoded.encoding, encoding);
    Rows got;
    for (const csv::Row& row : sheet.rows)
        got << QStringLiteral("%1: %2")
                   .arg(row.sheetRow)
                   .arg(QStringList(row.cells.begin(), row.cells.end()).join(QLatin1Char('|')));
    QCOMPARE(got, rows);
    QCOMPARE(sheet.stoppedAtRow, stoppedAtRow);
    // Error kinds are compared by address. The check works both ways: bad quoting must be named
    // when reading stopped, and must not be named when it did not.
    QCOMPARE(sheet.stoppedBy == &msg::CsvBadQuoting, stoppedAtRow > 0);
}

void TstCsv::cellQuoting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("cell");

    QTest::newRow("plain") << "Válasz" << QByteArray("Válasz");
    QTest::newRow("separator") << "a;b" << QByteArray("\"a;b\"");
    // Each inner quote is doubled and the whole cell is quoted, so the text's final quote becomes
    // three: two for itself and one that closes the cell.
    QTest::newRow("quote doubled") << "a \"b\"" << QByteArray("\"a \"\"b\"\"\"");
    QTest::newRow("line break") << "a\r\nb" << QByteArray("\"a\r\nb\"");
    QTest::newRow("space at an end") << "nyolc " << QByteArray("\"nyolc \"");
    // Only the separator in use forces quotes. This test writes with a semicolon, so a comma stays
    // bare.
    QTest::newRow("the other separator") << "a,b" << QByteArray("a,b");
}

void TstCsv::cellQuoting() {
    QFETCH(QString, text);
    QFETCH(QByteArray, cell);
    QCOMPARE(csv::cell(text, ';'), cell);
    // The text is written twice so that it must survive both before a separator and at the end of
    // the line. chopped(2) takes off the two-byte line end, because splitLine expects a line
    // without it. The expected variant holds the cells, which is the successful outcome.
    QCOMPARE(csv::splitLine(csv::line({text, text}, ';').chopped(2), ';'),
             (std::variant<std::vector<QByteArray>, const ErrorKind*>(
                 std::vector<QByteArray>{text.toUtf8(), text.toUtf8()})));
}

void TstCsv::splitLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("kind");

    QTest::newRow("quote left open") << QByteArray("a;\"b") << msg::CsvLineBadQuoting.id;
    QTest::newRow("text after a closing quote")
        << QByteArray("\"a\"b;c") << msg::CsvLineBadQuoting.id;
    // The break stands outside quotes. Inside a quoted cell it is allowed, as the "line break" row
    // of cellQuoting shows.
    QTest::newRow("a line break inside") << QByteArray("a;b\nc") << msg::CsvLineBreakInside.id;
}

void TstCsv::splitLine() {
    QFETCH(QByteArray, line);
    QFETCH(QString, kind);
    const auto split = csv::splitLine(line, ';');
    // Must come before std::get, which throws when the variant holds cells instead of an error
    // kind.
    QVERIFY(std::holds_alternative<const ErrorKind*>(split));
    QCOMPARE(QString::fromUtf8(std::get<const ErrorKind*>(split)->id), kind);
}

void TstCsv::formulaProtection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a live link") << "=HYPERLINK(\"http://x\")"
                                 << "'=HYPERLINK(\"http://x\")";
    QTest::newRow("plus") << "+1"
                          << "'+1";
    QTest::newRow("minus") << "-5"
                           << "'-5";
    QTest::newRow("at") << "@SUM(A1)"
                        << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx"
                         << "'\tx";
    QTest::newRow("carriage return") << "\rx"
                                     << "'\rx";
    // A text that already looks protected keeps its own apostrophe through the round trip.
    QTest::newRow("an apostrophe of the teacher's") << "'=x"
                                                    << "''=x";
    // An apostrophe alone is no reason for protection. Before an ordinary letter it is left as it
    // is in both directions.
    QTest::newRow("plain apostrophe") << "'ok"
                                      << "'ok";
    QTest::newRow("formula sign inside") << "a=b"
                                         << "a=b";
    QTest::newRow("empty") << ""
                           << "";
}

void TstCsv::formulaProtection() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(csv::protectedText(text), stored);
    QCOMPARE(csv::unprotectedText(stored), text);
}

QTEST_APPLESS_MAIN(TstCsv)
#include "tst_csv.moc"
