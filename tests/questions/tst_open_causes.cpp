// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParadoxQuestionSource.h"
#include "PxFixture.h"
#include "SystemErrors.h"
#include "SystemFixtures.h"
#include "TableError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kviz;
using namespace kviz::testsupport;

namespace {

// A Unix socket bound at `path`, as a server leaves one (it stays while the test runs).
bool listeningSocket(const QString& path) {
    // The socket is only bound here: bind() is what creates the file at the path, and that file is
    // all the "db socket" case needs.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // A name that fills sun_path is refused too, since the zeroed structure must keep at least one
    // zero byte after the copied name. With the 108 bytes Linux gives sun_path, 107 is the longest
    // name that passes.
    if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

} // namespace

// Why a question table cannot be read is said in Hungarian words with the file it concerns:
// never the system's English text, never "not found" for a file that is there but closed.
class OpenCausesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot's "_data" partner first and then runs the slot once per row. The two
    // are paired by name alone, so a renamed test must take its partner along.
    void causesAreHungarianWords_data();
    void causesAreHungarianWords();
    void noCauseIsTheSystemsEnglish();
    void windowsCodesSayTheSameWords_data();
    void windowsCodesSayTheSameWords();
    void tableThatCannotBeReadSaysWhy_data();
    void tableThatCannotBeReadSaysWhy();
    void shortOfMemoryNamesTheTable();
    void missingBlobFileIsNamedInTheTablesCase();
};

void OpenCausesTest::causesAreHungarianWords_data() {
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("words");
    QTest::newRow("no right") << EACCES << "nincs jogosultság a hozzáféréshez";
    QTest::newRow("not found") << ENOENT << "nem létezik";
    QTest::newRow("disk full") << ENOSPC << "betelt a lemez";
    // A full quota has its own errno but must give the same words as a full disk.
    QTest::newRow("quota full") << EDQUOT << "betelt a lemez";
    QTest::newRow("no such device") << ENODEV << "nincs ilyen eszköz";
    QTest::newRow("read-only disk") << EROFS << "a lemez csak olvasható";
    QTest::newRow("input/output error")
        << EIO << "a lemez vagy a hálózat olvasási/írási hibát jelzett";
    QTest::newRow("network share gone") << ESTALE << "a hálózati meghajtó nem érhető el";
    QTest::newRow("out of memory") << ENOMEM << "nincs elég memória";
    // A number without words of its own must still appear in the text, so that it can be reported.
    QTest::newRow("unknown to us") << 4242 << "ismeretlen rendszerhiba (4242. számú)";
}

void OpenCausesTest::causesAreHungarianWords() {
    QFETCH(int, cause);
    QFETCH(QString, words);
    QCOMPARE(systemCause(cause), words);
}

void OpenCausesTest::noCauseIsTheSystemsEnglish() {
    // Linux numbers its errors from 1 to 133 on the common architectures. The gaps in that range
    // (41 is one) are tried as well: they too must give words, and not strerror's.
    for (int cause = 1; cause < 134; ++cause) {
        const QString words = systemCause(cause);
        const QString english = QString::fromLocal8Bit(std::strerror(cause));
        // The English text may not appear even as a part of the Hungarian sentence, in whatever
        // case it is written.
        QVERIFY2(!words.isEmpty() && !words.contains(english, Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("%1: %2").arg(cause).arg(words)));
    }
}

// A file on a Windows machine fails with the same words as on Linux.
void OpenCausesTest::windowsCodesSayTheSameWords_data() {
    // Windows error codes are unsigned 32-bit numbers, and Qt Test demands that a value has
    // exactly its column's type: a plain 5 would be an int, hence the "u" after each code.
    QTest::addColumn<quint32>("code");
    QTest::addColumn<int>("sameAs");
    QTest::newRow("ERROR_ACCESS_DENIED") << 5u << EACCES;
    QTest::newRow("ERROR_FILE_NOT_FOUND") << 2u << ENOENT;
    QTest::newRow("ERROR_PATH_NOT_FOUND") << 3u << ENOENT;
    QTest::newRow("ERROR_DIRECTORY") << 267u << ENOTDIR;
    QTest::newRow("ERROR_DISK_FULL") << 112u << ENOSPC;
    QTest::newRow("ERROR_WRITE_PROTECT") << 19u << EROFS;
    QTest::newRow("ERROR_SHARING_VIOLATION") << 32u << EBUSY;
    QTest::newRow("ERROR_LOCK_VIOLATION") << 33u << EAGAIN;
    QTest::newRow("ERROR_BAD_NETPATH") << 53u << ESTALE;
    QTest::newRow("ERROR_NETNAME_DELETED") << 64u << ESTALE;
    QTest::newRow("ERROR_FILE_EXISTS") << 80u << EEXIST;
    QTest::newRow("ERROR_NOT_ENOUGH_MEMORY") << 8u << ENOMEM;
    // A Windows code without a counterpart keeps its own number: 4242 must come out as the same
    // "unknown error" sentence that errno 4242 gives.
    QTest::newRow("unknown to us") << 4242u << 4242;
}

void OpenCausesTest::windowsCodesSayTheSameWords() {
    QFETCH(quint32, code);
    QFETCH(int, sameAs);
    // The expected side is computed, not written out, so this holds the two functions to each
    // other. The wording itself is fixed by causesAreHungarianWords for the causes listed there.
    QCOMPARE(windowsCause(code), systemCause(sameAs));
}

void OpenCausesTest::tableThatCannotBeReadSaysWhy_data() {
    // A setup is two words: the first says which file is spoiled (db, mb or the folder), the last
    // how. The test takes them apart with startsWith and endsWith, so a new way of spoiling needs
    // a branch there; without one it falls through to the looping link.
    QTest::addColumn<QString>("setup");
    // {folder}, {db}, {mb}: the files as the message names them
    QTest::addColumn<QString>("expected");
    QTest::newRow("no right to list the folder")
        << "folder unlisted"
        << "A(z) „{folder}” mappa tartalma nem olvasható: nincs jogosultság a hozzáféréshez.";
    QTest::newRow("no right to read the table")
        << "db unreadable"
        << "A(z) „{db}” táblafájl nem nyitható meg olvasásra: nincs jogosultság a hozzáféréshez.";
    QTest::newRow("no right to read the .MB")
        << "mb unreadable"
        << "memó- és képfájlja („{mb}”) nem nyitható meg olvasásra: nincs jogosultság a "
           "hozzáféréshez.";
    QTest::newRow("the table is a folder")
        << "db folder"
        << "A(z) „{db}” táblafájl nem nyitható meg olvasásra: ez egy mappa, nem fájl.";
    QTest::newRow("the .MB is a folder")
        << "mb folder"
        << "memó- és képfájlja („{mb}”) nem nyitható meg olvasásra: ez egy mappa, nem fájl.";
    QTest::newRow("the table a link to nothing")
        << "db dangling"
        << "A(z) „{db}” táblafájl nem nyitható meg olvasásra: nem létezik.";
    QTest::newRow("the table a link that loops")
        << "db loop"
        << "A(z) „{db}” táblafájl nem nyitható meg olvasásra: a hivatkozások körbeérnek.";
    // None of these may hold the program: a FIFO without a writer would wait for ever.
    QTest::newRow("the table a FIFO")
        << "db fifo"
        << "A(z) „{db}” táblafájl nem nyitható meg olvasásra: nem közönséges fájl, hanem "
           "csővezeték (FIFO).";
    QTest::newRow("the .MB a FIFO")
        << "mb fifo"
        << "memó- és képfájlja („{mb}”) nem nyitható meg olvasásra: nem közönséges fájl, hanem "
           "csővezeték (FIFO).";
    QTest::newRow("the table a socket")
        << "db socket"
        << "A(z) „{db}” táblafájl nem nyitható meg olvasásra: nem közönséges fájl, hanem hálózati "
           "csatlakozó (socket).";
    QTest::newRow("the .MB empty")
        << "mb empty"
        << "A(z) „{mb}” memó- és képfájl üres, pedig a(z) „{db}” tábla értékei benne volnának.";
    QTest::newRow("the .MB a link to /dev/zero")
        << "mb device"
        << "memó- és képfájlja („{mb}”) nem nyitható meg olvasásra: nem közönséges fájl, hanem "
           "eszköz.";
}

void OpenCausesTest::tableThatCannotBeReadSaysWhy() {
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    // "nobody" must be able to reach the folder for the rights of what is inside to count.
    QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) | QFile::ExeOther);
    // The table sits in a folder of its own, so that the rights can be taken from it while the
    // temporary folder around it stays reachable.
    const QString folder = tmp.filePath(QStringLiteral("kerdesek"));
    QVERIFY(QDir().mkpath(folder));
    // Others get every right that reading needs, here and on both files below, whatever the umask
    // left out. The setup then takes one away, and that one alone can be the cause reported.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
    const QString db = folder + QStringLiteral("/KVZ5.DB");
    const QString mb = folder + QStringLiteral("/KVZ5.MB");
    // A memo longer than the record holds: the .MB is read.
    writeQuestionTable(
        db, {{4.0, QStringLiteral("Melyik a billentyűzet? ").repeated(6), 1.0, {}, 1.0, {}}});
    for (const QString& f : {db, mb})
        QFile::setPermissions(f, QFile::permissions(f) | QFile::ReadOther);

    // For "folder unlisted" this gives the .MB, which that branch leaves alone.
    const QString target = setup.startsWith(QLatin1String("db")) ? db : mb;
    if (setup == QLatin1String("folder unlisted")) {
        // Execute without read: a file inside can still be reached by its name, but the folder
        // cannot be listed. The owner loses the read right as well, because an ordinary user
        // running the test owns the folder.
        QVERIFY(
            QFile::setPermissions(folder, QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
    } else if (setup.endsWith(QLatin1String("unreadable"))) {
        // Nobody keeps the read right, not even the owner. Root would read the file all the same,
        // which is why the reading below is done as "nobody".
        QVERIFY(QFile::setPermissions(target, QFile::WriteOwner));
    } else if (setup.endsWith(QLatin1String("empty"))) {
        QVERIFY(QFile::resize(target, 0));
    } else {
        // The real file has to go first, since a folder, link, FIFO or socket cannot be created
        // under a name already taken. The last branch serves "db loop": the link points to itself,
        // so following it never reaches a file.
        QVERIFY(QFile::remove(target));
        if (setup.endsWith(QLatin1String("folder")))
            QVERIFY(QDir().mkdir(target));
        else if (setup.endsWith(QLatin1String("dangling")))
            QVERIFY(QFile::link(folder + QStringLiteral("/nincs.DB"), target));
        else if (setup.endsWith(QLatin1String("fifo")))
            QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0644) == 0);
        else if (setup.endsWith(QLatin1String("socket")))
            QVERIFY(listeningSocket(target));
        else if (setup.endsWith(QLatin1String("device")))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), target));
        else
            QVERIFY(QFile::link(target, target));
    }

    // Kept outside the block, so that the message is compared after the rights have been reset.
    QString message;
    {
        // Built only for the setups about rights; the others run as the user who started the test.
        // It ends with the block, before the folder's rights are given back.
        std::optional<AsUnprivileged> nobody;
        // "unread" covers both "db unreadable" and "mb unreadable".
        if (setup.contains(QLatin1String("unlisted")) || setup.contains(QLatin1String("unread")))
            nobody.emplace();
        if (nobody && !nobody->ok())
            QSKIP("rights cannot be tried: running as root, unable to switch to nobody");
        try {
            // Unless the search itself fails, it must return the table's path even when a dangling
            // link, a FIFO or a folder stands there. The reason is then given by the opening,
            // which can tell these apart. If neither call throws, the message stays empty and the
            // last check fails.
            const QString found = findTableFile(folder, QStringLiteral("KVZ5.DB"));
            QCOMPARE(found, db);
            openQuestionTableFile(found, 0, true);
        } catch (const TableError& e) {
            message = e.message();
        }
    }
    // Without its read right back, the folder could not be listed and QTemporaryDir could not
    // remove it. This comes before the check because a failing QVERIFY2 returns at once.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The temporary folder's name differs in each run, so the paths can be filled in only here.
    // QFETCH made a copy, and the row itself is not changed.
    expected.replace(QLatin1String("{folder}"), QDir::toNativeSeparators(folder))
        .replace(QLatin1String("{db}"), QDir::toNativeSeparators(db))
        .replace(QLatin1String("{mb}"), QDir::toNativeSeparators(mb));
    // Part of the message is enough: the rows about the .MB begin in the middle of a sentence.
    QVERIFY2(message.contains(expected), qPrintable(message));
}

// A machine short of memory while a table is read: the message names the table, not only the
// shortage. The address space is limited to a little over what the test already uses, so the
// table's large picture cannot be read in.
void OpenCausesTest::shortOfMemoryNamesTheTable() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than any limit leaves");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // GCC announces the sanitizer with a macro, Clang through __has_feature. That test needs an
    // #if of its own, since a compiler without __has_feature could not parse it in the #elif.
    QSKIP("the address sanitizer reserves more address space than any limit leaves");
#endif
#endif
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("KVZ5.DB"));
    // 16 MiB against the 2 MiB of room left below: the picture is eight times too large to be read
    // in.
    const QByteArray big(16 * 1024 * 1024, '\x5a');
    writeQuestionTable(db, {{4.0, QStringLiteral("Melyik képen van egér?"), 1.0, {}, 1.0, big}});

    QFile statm(QStringLiteral("/proc/self/statm"));
    QVERIFY(statm.open(QIODevice::ReadOnly));
    // The first number in statm is the whole address space in pages, which is what RLIMIT_AS
    // limits; 25000 pages of 4096 bytes would be 102400000 bytes. It is measured after the table
    // is written, so that what the writing left behind counts as used.
    const rlim_t used = statm.readAll().split(' ').front().toULongLong() *
                        static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    rlimit before{};
    QVERIFY(::getrlimit(RLIMIT_AS, &before) == 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    rlimit tight = before;
    tight.rlim_cur = used + 2 * 1024 * 1024;
    QVERIFY(::setrlimit(RLIMIT_AS, &tight) == 0);
    QString message;
    try {
        openQuestionTableFile(db, 0, true);
    } catch (const TableError& e) {
        // The text is only stored here. Comparing needs memory of its own and waits until the
        // limit is lifted.
        message = e.message();
    }
    ::setrlimit(RLIMIT_AS, &before);
    // The whole message is compared, so an empty one, left when nothing was thrown, fails too.
    QCOMPARE(message, QStringLiteral("A(z) „%1” kérdéstábla beolvasásához nincs elég memória. "
                                     "Zárjon be más programokat, majd indítsa újra a programot.")
                          .arg(QDir::toNativeSeparators(db)));
}

// Grade 7's "valasz.db" without its .MB: the file to copy beside it is "valasz.mb".
void OpenCausesTest::missingBlobFileIsNamedInTheTablesCase() {
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("valasz.db"));
    writeQuestionTable(db, {{4.0, QStringLiteral("Melyik?"), 1.0, {}, 1.0, {}}}, 852, false);
    // The check on remove() also proves that the .MB had been written under this lower-case name.
    QVERIFY(QFile::remove(tmp.filePath(QStringLiteral("valasz.mb"))));
    try {
        openQuestionTableFile(db, 0, false);
        QFAIL("a table without its .MB was opened");
    } catch (const TableError& e) {
        // The values that fill in the message, in order: first the table, then the file to copy.
        // Where the disk tells cases apart, "valasz.MB" would be another file.
        QCOMPARE(e.values(),
                 (QStringList{QDir::toNativeSeparators(db), QDir::toNativeSeparators(tmp.filePath(
                                                                QStringLiteral("valasz.mb")))}));
    }
}

// Runs on a QCoreApplication, so no display is needed. The .moc is included because the Q_OBJECT
// class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(OpenCausesTest)
#include "tst_open_causes.moc"
