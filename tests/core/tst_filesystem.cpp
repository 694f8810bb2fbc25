// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreMessages.h"
#include "FileSystem.h"
#include "RegularFile.h"
#include "SystemErrors.h"
#include "SystemFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace kviz;

// The same behaviour from the Linux and the Windows side of the seam: this test runs on both.
class TestFileSystem : public QObject {
    Q_OBJECT
private slots:
    void init();
    void whatIsAtAPath_data();
    void whatIsAtAPath();
    void listingAFolder();
    void secondNameIsTheSameFile();
    void removingANameThatIsNotThereIsNoFailure();
    void openTableMayBeRemovedAndStaysAsItWas();
    void replacingAFile();
    void writableFolder();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();

private:
    QString path(const QString& name) const { return QDir(dir_->path()).filePath(name); }
    // Returns void because QVERIFY and QCOMPARE leave a function with a bare return; on failure
    // they leave this helper, not the test that called it. The file is closed when f goes out of
    // scope, so the bytes are on disk before the caller goes on.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // Owns the folder on disk: replacing or destroying the object deletes the folder with
    // everything in it.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Qt Test calls init() by its name before each test function and each data row. Every test thus
// starts from a fresh folder with an empty "mappa" and a five-byte KVZ5.DB, and may delete or
// replace them freely.
void TestFileSystem::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("mappa")));
    write(QStringLiteral("KVZ5.DB"), "tabla");
}

void TestFileSystem::whatIsAtAPath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("missing");
    QTest::newRow("file") << "KVZ5.DB" << true << false << false;
    QTest::newRow("folder") << "mappa" << true << true << false;
    QTest::newRow("nothing") << "nincs.DB" << false << false << true;
    // A missing parent folder counts as missing too, the same as a missing file in a folder that
    // exists.
    QTest::newRow("in a folder that is not there") << "nincs/KVZ5.DB" << false << false << true;
}

void TestFileSystem::whatIsAtAPath() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, folder);
    QFETCH(bool, missing);
    // No link is involved in these rows, so following links or not must give the same answer.
    for (const bool followLinks : {true, false}) {
        const PathState state = examine(path(name), followLinks);
        QCOMPARE(state.exists(), exists);
        QCOMPARE(state.folder, folder);
        if (!exists) {
            // failure is read only when nothing exists at the path; that is when it must be
            // filled, with words that can be shown.
            QCOMPARE(state.failure->missing(), missing);
            QVERIFY(!state.failure->words().isEmpty());
        }
    }
}

// listFolder returns no value on success and fills the names through its second argument, as bare
// names without the folder.
void TestFileSystem::listingAFolder() {
    write(QStringLiteral("mappa/Kérdés.MB"), "");
    write(QStringLiteral("mappa/valasz.db"), "");
    QStringList names;
    QCOMPARE(listFolder(path(QStringLiteral("mappa")), names), std::nullopt);
    // Folder listings come in no fixed order, so they are sorted before the comparison.
    names.sort();
    QCOMPARE(names, (QStringList{"Kérdés.MB", "valasz.db"}));

    QStringList none;
    const std::optional<SystemFailure> missing = listFolder(path(QStringLiteral("nincs")), none);
    QVERIFY(missing && missing->missing());
    // A file where the folder should be is a failure, and not "missing".
    const std::optional<SystemFailure> file = listFolder(path(QStringLiteral("KVZ5.DB")), none);
    QVERIFY(file && !file->missing());
    // Neither failed listing may leave names behind in the output list.
    QVERIFY(none.isEmpty());
}

void TestFileSystem::secondNameIsTheSameFile() {
    const QString table = path(QStringLiteral("KVZ5.DB"));
    const QString backup = path(QStringLiteral("KVZ5.elozo.DB"));
    // Holds the same bytes as KVZ5.DB, so the comparison below shows that identity belongs to the
    // file and not to its content.
    write(QStringLiteral("masik.DB"), "tabla");
    QCOMPARE(addName(table, backup), std::nullopt);
    // Checked first because two empty results would compare as equal and let the next line pass
    // for nothing.
    QVERIFY(identityOf(table).has_value());
    QCOMPARE(identityOf(backup), identityOf(table));
    QVERIFY(identityOf(path(QStringLiteral("masik.DB"))) != identityOf(table));
    QCOMPARE(identityOf(path(QStringLiteral("nincs.DB"))), std::nullopt);
    // A name that is taken is not taken over.
    QVERIFY(addName(path(QStringLiteral("masik.DB")), backup).has_value());
}

void TestFileSystem::removingANameThatIsNotThereIsNoFailure() {
    // The first name was never there and the second is; both calls report success, since in both
    // cases the name is gone afterwards.
    QCOMPARE(removeName(path(QStringLiteral("nincs.DB"))), std::nullopt);
    QCOMPARE(removeName(path(QStringLiteral("KVZ5.DB"))), std::nullopt);
    QVERIFY(!examine(path(QStringLiteral("KVZ5.DB")), true).exists());
}

// A teacher removes the old bank while a pupil's program has the table open: the program keeps
// reading the table it opened.
void TestFileSystem::openTableMayBeRemovedAndStaysAsItWas() {
    QFile open(path(QStringLiteral("KVZ5.DB")));
    // -1 stands for a file that is not open. It differs from 0, which an empty file could have.
    QCOMPARE(stampOf(open).size, -1);
    QCOMPARE(openForSharedReading(open), std::nullopt);
    QCOMPARE(stampOf(open).size, 5);
    // The order matters: the name is removed while the file is open and before anything is read,
    // so the five bytes must come through the open handle.
    QCOMPARE(removeName(path(QStringLiteral("KVZ5.DB"))), std::nullopt);
    QCOMPARE(open.readAll(), QByteArray("tabla"));

    QFile folder(path(QStringLiteral("mappa")));
    const std::optional<SystemFailure> failure = openForSharedReading(folder);
    // A folder is refused with a failure that is not "missing", so a caller can tell a wrong kind
    // of thing from an absent one.
    QVERIFY(failure && !failure->missing());
    QFile nothing(path(QStringLiteral("nincs.DB")));
    const std::optional<SystemFailure> none = openForSharedReading(nothing);
    QVERIFY(none && none->missing());
}

void TestFileSystem::replacingAFile() {
    write(QStringLiteral("uj.DB"), "az uj tabla");
    // The first path is the new content and the second the name it takes over. The old KVZ5.DB
    // need not be removed beforehand.
    QCOMPARE(replaceWith(path(QStringLiteral("uj.DB")), path(QStringLiteral("KVZ5.DB"))),
             std::nullopt);
    QFile replaced(path(QStringLiteral("KVZ5.DB")));
    QVERIFY(replaced.open(QIODevice::ReadOnly));
    QCOMPARE(replaced.readAll(), QByteArray("az uj tabla"));
    // The source name is used up by the replacement: the file is moved, not copied.
    QVERIFY(!examine(path(QStringLiteral("uj.DB")), true).exists());
    // With the source gone, the same call must now report a failure, which is the filled optional
    // that QVERIFY sees as true.
    QVERIFY(replaceWith(path(QStringLiteral("uj.DB")), path(QStringLiteral("KVZ5.DB"))));
}

void TestFileSystem::writableFolder() {
    QCOMPARE(mayWriteInto(path(QStringLiteral("mappa"))), std::nullopt);
    const std::optional<SystemFailure> missing = mayWriteInto(path(QStringLiteral("nincs")));
    QVERIFY(missing && missing->missing());
}

void TestFileSystem::onlyRegularFilesAreRead_data() {
    QTest::addColumn<QString>("name");
    // An empty cause marks the row whose file must open; the other rows give the exact words
    // expected.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("missing");
    QTest::newRow("a file") << "KVZ5.DB" << QString() << false;
    QTest::newRow("a folder") << "mappa" << systemCause(EISDIR) << false;
    // "@null" is a marker, not a file name. The test swaps it for the system's own null device,
    // whose path differs between Linux and Windows.
    QTest::newRow("the null device") << "@null" << render(msg::FileIsDevice, {}) << false;
    QTest::newRow("nothing") << "nincs.DB" << systemCause(ENOENT) << true;
}

// A table, a picture or an alias file is opened only when it is a file on a disk: a device in its
// place would be read for ever, or as an empty file. Both systems say why in the same words.
void TestFileSystem::onlyRegularFilesAreRead() {
    QFETCH(QString, name);
    QFETCH(QString, cause);
    QFETCH(bool, missing);
    const QString at = name == QLatin1String("@null") ? testsupport::nullDevice() : path(name);
    QFile file(at);
    const std::optional<OpenFailure> failure = openRegularFile(file);
    QCOMPARE(failure.has_value(), !cause.isEmpty());
    if (failure) {
        QCOMPARE(failure->cause, cause);
        QCOMPARE(failure->missing, missing);
        // A refused file must be left closed, so the caller has nothing to clean up.
        QVERIFY(!file.isOpen());
    } else {
        QCOMPARE(file.readAll(), QByteArray("tabla"));
    }
    // What is there, without opening it: missing is no such case.
    QCOMPARE(notRegularFile(at),
             missing || cause.isEmpty() ? std::optional<QString>() : std::optional<QString>(cause));
}

QTEST_APPLESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
