// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank's reading commands over a damaged table: what can be read is rescued, what cannot is
// named by record and field.
#include "KerdesbankRun.h"
#include "PxFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kviz::testsupport::kerdesbank;
using kviz::testsupport::Run;

class TstKerdesbankRescue : public QObject {
    Q_OBJECT

private slots:
    void damagedValueIsNamedAndTheRestRescued();
};

// One unreadable value (a NaN topic in record 1) is named by record and field; `check` checks
// the rest (and says the header names no code page) and `export` writes every question, that
// value left empty, so nothing else is lost.
void TstKerdesbankRescue::damagedValueIsNamedAndTheRestRescued() {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KVZ5.DB"));
    std::vector<kviz::QuestionRecord> records;
    for (int i = 0; i < 3; ++i)
        records.push_back(
            {4.0, QStringLiteral("Kérdés %1").arg(i), 1.0, {}, i == 0 ? 12345.0 : 1.0, {}});
    kviz::testsupport::PxTableOptions options;
    options.codepageInHeader = false; // and said to be so
    kviz::testsupport::writeQuestionTable(db, records, options);
    QVERIFY(kviz::testsupport::storeNaNInPlaceOf(db, 12345));
    const QString named = QStringLiteral("1. kérdés, „Témakör”: ");

    Run r = kerdesbank({QStringLiteral("check"), db});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.contains(QStringLiteral("hiba: ") + named), qPrintable(r.out + r.err));
    QVERIFY2(
        r.out.contains(QStringLiteral("figyelmeztetés: a tábla fejléce nem nevez meg kódlapot, "
                                      "ezért a programok a(z) 852-es kódlappal olvassák")),
        qPrintable(r.out));

    const QString out = dir.filePath(QStringLiteral("ki.csv"));
    r = kerdesbank({QStringLiteral("export"), db, out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("hiba: ") + named), qPrintable(r.err));
    QFile csv(out);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.size(), 5); // the header, three questions and the last line's end
    // Témakör, Kérdés, Válaszlehetőségek száma, Helyes válasz, ...: the topic left empty.
    QVERIFY2(lines[1].startsWith(";\"Kérdés 0\";4;\"A\";\"\";"), lines[1].constData());
    QVERIFY2(lines[3].startsWith("1;\"Kérdés 2\";4;\"A\";\"\";"), lines[3].constData());
}

QTEST_GUILESS_MAIN(TstKerdesbankRescue)
#include "tst_kerdesbank_rescue.moc"
