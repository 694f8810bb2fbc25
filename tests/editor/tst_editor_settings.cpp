// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor remembers stays under the keys it has always had, so that a new version keeps
// a teacher's window, recent banks and results folder; the recent banks keep the latest first.
#include "EditorSettings.h"

#include <QStandardPaths>
#include <QTest>

using namespace kviz::editor;

// Checks stored settings from both sides: values written through EditorSettings are read with a
// plain QSettings under literal key names, and values put there raw are read back through
// EditorSettings. A changed key name therefore fails here even if the class still agrees with
// itself. The tests share one store, named once in initTestCase and emptied by init before each
// test, so neither depends on the other's leftovers.
class TstEditorSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void eachUnderItsKey();
    void recentBanksLatestFirstOnceAtMostEight();
};

void TstEditorSettings::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("kviz-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_editor_settings"));
}

void TstEditorSettings::init() {
    QSettings().clear();
}

void TstEditorSettings::eachUnderItsKey() {
    {
        // The inner block destroys the writer before the raw read, so the checks see what outlives
        // the object.
        EditorSettings s;
        s.setWindowGeometry("place");
        s.setWindowLayout("layout");
        s.setResultsFolder(QStringLiteral("/srv/kviz/eredmenyek"));
        s.rememberBank(QStringLiteral("/srv/kerdesek/KVZ5.DB"));
    }
    QSettings raw;
    QCOMPARE(raw.value(QStringLiteral("ablak/hely")).toByteArray(), QByteArray("place"));
    QCOMPARE(raw.value(QStringLiteral("ablak/elrendezes")).toByteArray(), QByteArray("layout"));
    QCOMPARE(raw.value(QStringLiteral("eredmenyek/mappa")).toString(),
             QStringLiteral("/srv/kviz/eredmenyek"));
    QCOMPARE(raw.value(QStringLiteral("legutobbiak")).toStringList(),
             QStringList{QStringLiteral("/srv/kerdesek/KVZ5.DB")});

    // What an earlier version left is read back.
    raw.setValue(QStringLiteral("ablak/hely"), QByteArray("earlier place"));
    raw.setValue(QStringLiteral("legutobbiak"), QStringList{QStringLiteral("/a.DB")});
    // Pending raw writes go to storage before the reader is made.
    raw.sync();
    const EditorSettings s;
    QCOMPARE(s.windowGeometry(), QByteArray("earlier place"));
    QCOMPARE(s.recentBanks(), QStringList{QStringLiteral("/a.DB")});
}

void TstEditorSettings::recentBanksLatestFirstOnceAtMostEight() {
    EditorSettings s;
    for (int i = 1; i <= 10; ++i)
        s.rememberBank(QStringLiteral("/b%1.DB").arg(i));
    // After ten banks the list holds b10 down to b3. Remembering b5 again moves it to the front
    // without a second entry, so b3 is not pushed out.
    s.rememberBank(QStringLiteral("/b5.DB"));
    const QStringList expected{"/b5.DB", "/b10.DB", "/b9.DB", "/b8.DB",
                               "/b7.DB", "/b6.DB",  "/b4.DB", "/b3.DB"};
    QCOMPARE(s.recentBanks(), expected);
    // A second object must give the same order, so the list cannot live only in s.
    QCOMPARE(EditorSettings().recentBanks(), expected);
}

QTEST_APPLESS_MAIN(TstEditorSettings)
#include "tst_editor_settings.moc"
