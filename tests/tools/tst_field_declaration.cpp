// SPDX-License-Identifier: GPL-3.0-or-later
// The question's fields are declared once: what `kerdesbank help` lists, the columns a
// spreadsheet export writes and the fields a written table has all follow that one list.
#include "Commands.h"
#include "ParadoxWriter.h"
#include "QuestionCsv.h"
#include "QuestionFields.h"
#include "paradox/ParadoxTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kviz;

namespace {

QuestionRecord described() {
    QuestionRecord r{4.0, QStringLiteral("Mi látható a képen?"), 2.0, {}, 1.0, {}};
    r.kepLeiras = QStringLiteral("Egy piros négyzet.");
    return r;
}

QStringList headersOf(const std::vector<DeclaredField>& fields) {
    QStringList headers;
    for (const DeclaredField& f : fields)
        headers << QString::fromUtf8(f.header);
    return headers;
}

} // namespace

class FieldDeclaration : public QObject {
    Q_OBJECT
private slots:
    void helpListsEveryColumnInOrder();
    void exportWritesTheDeclaredColumns_data();
    void exportWritesTheDeclaredColumns();
    void tableHasTheDeclaredLayout_data();
    void tableHasTheDeclaredLayout();
};

void FieldDeclaration::helpListsEveryColumnInOrder() {
    const QString help = kerdesbank::helpText();
    // Each column on a line of its own, its header first, in the order the export writes them.
    qsizetype last = -1;
    for (const QString& header : headersOf(sheetColumns(true))) {
        const qsizetype at = help.indexOf(QStringLiteral("\n    %1  ").arg(header));
        QVERIFY2(at > last, qPrintable(header));
        last = at;
    }
    QVERIFY(help.contains(QStringLiteral("\n    Kép leírása ")));
    // The typed answer's limit is the size its field is declared with.
    QVERIFY(help.contains(
        QStringLiteral("legfeljebb %1 karakter").arg(declaredField(QuestionField::Szoveg).size)));
}

void FieldDeclaration::exportWritesTheDeclaredColumns_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("CSV, grade 5") << "kerdesek.csv" << true;
    QTest::newRow("CSV, grade 7: no picture's columns") << "kerdesek.csv" << false;
    QTest::newRow("workbook, grade 5") << "kerdesek.xlsx" << true;
}

void FieldDeclaration::exportWritesTheDeclaredColumns() {
    QFETCH(QString, file);
    QFETCH(bool, withPicture);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    bank::writeQuestionCsv(path, MemoryQuestionSource({described()}), withPicture);
    const bank::CsvBank read = bank::readQuestionCsv(path);
    QVERIFY(read.problems.empty());
    // The header row, read back from either kind of file, is the declaration's, in its order.
    const std::vector<DeclaredField> columns = sheetColumns(withPicture);
    QCOMPARE(read.headers.size(), columns.size());
    for (const DeclaredField& c : columns)
        QCOMPARE(read.headers.at(c.field), QString::fromUtf8(c.header));
    if (file.endsWith(QLatin1String(".csv"))) {
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString first = QString::fromUtf8(csv.readLine()).remove(QChar(0xFEFF)).trimmed();
        QStringList quoted;
        const QStringList headers = headersOf(columns) << QStringLiteral("Sorszám");
        for (const QString& h : headers)
            quoted << QLatin1Char('"') + h + QLatin1Char('"');
        QCOMPARE(first.split(QLatin1Char(';')), quoted);
    }
    // Every value of the record comes back from its column.
    QCOMPARE(read.records.size(), std::size_t(1));
    QuestionRecord wanted = described();
    if (!withPicture)
        wanted.kepLeiras.clear();
    QCOMPARE(read.records.front(), wanted);
}

void FieldDeclaration::tableHasTheDeclaredLayout_data() {
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("withDescription");
    QTest::newRow("pictures, a description: every field") << true << true;
    QTest::newRow("pictures, no description: the optional field left out") << true << false;
    QTest::newRow("no pictures: neither picture field") << false << true;
}

void FieldDeclaration::tableHasTheDeclaredLayout() {
    QFETCH(bool, withPicture);
    QFETCH(bool, withDescription);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVZ5.DB"));
    QuestionRecord record = described();
    if (!withDescription)
        record.kepLeiras.clear();
    bank::QuestionTableOptions options;
    options.withPicture = withPicture;
    bank::writeQuestionTable(path, {record}, options);
    const auto table = paradox::Table::open(path, bank::blobFilePath(path), 0);

    std::vector<DeclaredField> expected;
    for (const DeclaredField& f : declaredQuestionFields(withPicture, true))
        if (!f.optional || withDescription)
            expected.push_back(f);
    const std::vector<paradox::Field>& fields = table->fields();
    QCOMPARE(fields.size(), expected.size());
    int offset = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DeclaredField& d = expected[i];
        const paradox::Field& f = fields[i];
        QCOMPARE(f.name, QString::fromUtf8(d.name));
        QCOMPARE(f.type, d.type);
        // A number has its own size; a memo or picture keeps its declared part in the record,
        // then the pointer to the .MB; a string its declared characters.
        const int size = d.type == paradox::FieldType::Number ? paradox::fixedSize(d.type)
                         : paradox::isBlobType(d.type)        ? d.size + paradox::blobPointer::kSize
                                                              : d.size;
        QCOMPARE(f.size, size);
        QCOMPARE(f.offset, offset);
        offset += size;
    }
    QCOMPARE(table->header().recordSize, offset);
}

QTEST_GUILESS_MAIN(FieldDeclaration)
#include "tst_field_declaration.moc"
