// SPDX-License-Identifier: GPL-3.0-or-later
// Two saves of a bank never pair: the editor's backup renamed back beside the newer .MB (one file
// renamed, the layout the same, only the right letters differ) is refused by each program, by
// `kerdesbank check` and by the editor, never read as a mix of the two versions.
#include "BankFiles.h"
#include "DriverProcess.h"
#include "KerdesbankRun.h"
#include "Paths.h"
#include "Profile.h"
#include "PxFixture.h"
#include "SafeSave.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QTest>

using namespace kviz;
using namespace kviz::drivertest;

namespace {

// One version of the bank: the same question texts as the other, only the options' order and so
// the right letter swapped. The memos are longer than the record's leader, so they live in the .MB.
std::vector<QuestionRecord> version(int right, bool withPicture) {
    const QString options = right == 1 ? QStringLiteral("A) billentyűzet\r\nB) monitor")
                                       : QStringLiteral("A) monitor\r\nB) billentyűzet");
    std::vector<QuestionRecord> records;
    for (int i = 0; i < 4; ++i) {
        QuestionRecord r;
        r.valasz = 2;
        r.feladat = right;
        r.tema = 1;
        r.memo = QStringLiteral("%1. kérdés. Melyik eszközzel visz be adatot a számítógépbe? "
                                "Gondolja végig, mire való a két eszköz.\r\n")
                     .arg(i + 1) +
                 options;
        if (withPicture)
            r.kep = testsupport::tinyBmp(3 + i, 2);
        records.push_back(r);
    }
    return records;
}

} // namespace

class BankVersionsTest : public QObject {
    Q_OBJECT
private slots:
    void backupRenamedBackIsRefused_data();
    void backupRenamedBackIsRefused();
};

void BankVersionsTest::backupRenamedBackIsRefused_data() {
    QTest::addColumn<QString>("program");
    for (const Profile* p : allProfiles())
        QTest::newRow(qPrintable(p->program)) << p->program;
}

void BankVersionsTest::backupRenamedBackIsRefused() {
    QFETCH(QString, program);
    const Profile& profile = *profileByProgram(program);
    DriverWorkspace ws;
    ws.writeAliases();
    const QString db = QDir(ws.tableFolder()).filePath(profile.tableFile);
    bank::QuestionTableOptions options;
    options.withPicture = profile.hasPicture;
    editor::saveBankSafely(db, version(1, profile.hasPicture), options);
    editor::saveBankSafely(db, version(2, profile.hasPicture), options);
    // Each save on its own is sound: the new bank, and the old one kept as the backup.
    QCOMPARE(editor::loadBank(db).records.front().feladat, 2.0);
    QCOMPARE(editor::loadBank(editor::backupPathOf(db)).records.front().feladat, 1.0);

    QVERIFY(QFile::remove(db));
    QVERIFY(QFile::rename(editor::backupPathOf(db), db));
    const QFileInfo mb(bank::blobFilePath(db));
    QVERIFY(mb.exists());

    // The editor.
    try {
        editor::loadBank(db);
        QFAIL("the editor opened a .DB with the .MB of another save");
    } catch (const TableError& e) {
        QVERIFY2(e.is(msg::BlobOfOtherVersion), qPrintable(e.message()));
        QCOMPARE(e.values().mid(0, 2), QStringList({shownPath(mb.filePath()), shownPath(db)}));
    }

    // kerdesbank check.
    const testsupport::Run check = testsupport::kerdesbank(
        {QStringLiteral("check"), db, QStringLiteral("--program"), program});
    QVERIFY2(check.exitCode > 0, qPrintable(check.out + check.err));
    QVERIFY2((check.out + check.err).contains(QStringLiteral("más változatból való")),
             qPrintable(check.out + check.err));

    // The program: the table stays closed, nothing is asked or scored.
    const DriverResult r =
        ws.run(program, QStringLiteral("click tema1\nrandom 0\nclick start\nclick a\nstate\n"));
    QCOMPARE(r.messages().size(), 1);
    QVERIFY2(r.messages().front().contains(QStringLiteral("más változatból való")),
             qPrintable(r.messages().join(QLatin1Char('\n'))));
    QCOMPARE(r.lastState()[QStringLiteral("table")][QStringLiteral("open")], QJsonValue(false));
    QCOMPARE(r.lastState()[QStringLiteral("quiz")][QStringLiteral("points")], QJsonValue(0));
    QCOMPARE(r.lastState()[QStringLiteral("quiz")][QStringLiteral("questionNo")], QJsonValue(0));
}

QTEST_GUILESS_MAIN(BankVersionsTest)
#include "tst_bank_versions.moc"
