// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the question table: the alias files in their order, the alias's folder, the table
// file without regard to case, and a clear message for each way this can fail.
#include "AliasConfig.h"
#include "ErrorKindData.h"
#include "ParadoxQuestionSource.h"
#include "PxFixture.h"
#include "QuestionTableOpener.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <sys/stat.h>

using namespace kviz;
using namespace kviz::testsupport;

namespace {

// Makes the parent folders first, so a test can name a file in a folder that does not exist yet,
// and replaces whatever an earlier call wrote there. A failed QVERIFY leaves just this helper: the
// test is marked as failed but the caller runs on.
void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Gives the message of the TableError that f throws, or an empty string when f returns normally,
// so an empty result means success. An exception of an unrelated type passes through and fails the
// test.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TableError& e) {
        return e.message();
    }
    return {};
}

// Unlike errorOf, keeps a copy of the error itself, so a test can compare its kind and values
// after the handler has ended; nullopt means that nothing was thrown.
std::optional<Error> caught(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

// Renders an inner message to text, because an error about a faulty file carries its cause as an
// already rendered value. Calls nest: a bad line's cause becomes the third value of the line
// message, which becomes the second value of the file message.
QString cause(const ErrorKind& kind, const QStringList& values = {}) {
    return render(kind, values);
}

} // namespace

// The tests steer the alias search from outside, by environment variables and by files in one
// temporary folder. Both outlive a single test function, so init() puts them back before each data
// row and no test depends on what another left.
class AliasTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Names a place in the temporary folder without creating anything there.
    QString path(const QString& rel) const { return dir_.filePath(rel); }

private slots:
    // Qt Test calls this before each test function and again before each of its data rows.
    void init() {
        QVERIFY(dir_.isValid());
        // Removes the temporary folder itself along with its content, hence the mkpath that
        // follows.
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        // The user's and the system's configuration folders are moved into the temporary folder,
        // so an alias file of the machine running the test cannot decide a result.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("home"))));
        // A colon separates the entries and the earlier one takes precedence: sys1 before sys2.
        qputenv("XDG_CONFIG_DIRS",
                QFile::encodeName(path(QStringLiteral("sys1")) + QLatin1Char(':') +
                                  path(QStringLiteral("sys2"))));
        // A row that set the variable leaves it set for the whole process. Unset is the neutral
        // state; set but empty is an error of its own.
        qunsetenv("KVIZ_ALIASES");
    }

    void filesAreConsultedInOrder_data();
    void filesAreConsultedInOrder();
    void entryIsReadAsWritten();
    void fileFormsAreHonoured_data();
    void fileFormsAreHonoured();
    void eachFailureHasItsOwnMessage_data();
    void eachFailureHasItsOwnMessage();
    void optionalAliasMayBeAbsent();
    void tableIsFoundWithoutRegardToCase();
    void filesArePairedDeterministically_data();
    void filesArePairedDeterministically();
    void folderAndCodePageFaultsAreNamed_data();
    void folderAndCodePageFaultsAreNamed();
    void aliasCodePageServesTablesWithoutOne();
};

// Each row leaves out the winner of the row before, so the next place in the order has to take
// over.
void AliasTest::filesAreConsultedInOrder_data() {
    QTest::addColumn<QStringList>("existing"); // which files exist, each defining the alias
    QTest::addColumn<QString>("winner");
    QTest::newRow("KVIZ_ALIASES first") << QStringList{"env", "home", "sys1"} << "env";
    QTest::newRow("config home next") << QStringList{"home", "sys1", "sys2"} << "home";
    QTest::newRow("config dirs in order") << QStringList{"sys1", "sys2"} << "sys1";
    QTest::newRow("a later config dir") << QStringList{"sys2"} << "sys2";
}

void AliasTest::filesAreConsultedInOrder() {
    QFETCH(QStringList, existing);
    QFETCH(QString, winner);
    const QString envFile = path(QStringLiteral("env/aliases.ini"));
    // Set just for the row that writes the file: a variable naming a missing file is an error and
    // would hide the places after it.
    if (existing.contains(QStringLiteral("env")))
        qputenv("KVIZ_ALIASES", QFile::encodeName(envFile));
    for (const QString& where : existing) {
        const QString file = where == QLatin1String("env")
                                 ? envFile
                                 : path(where + QStringLiteral("/kviz/aliases.ini"));
        // Each file gives the alias a folder named after its own place, so the result tells which
        // file was read. For "sys1" the entry is "path = sys1-kerdesek", which resolves to a
        // folder ending in sys1-kerdesek.
        writeText(file, "[konyvtar]\npath = " + where.toUtf8() + "-kerdesek\n");
    }
    const AliasLocation loc = resolveAlias(QStringLiteral("konyvtar"));
    QVERIFY2(loc.folder.endsWith(winner + QStringLiteral("-kerdesek")), qPrintable(loc.folder));
}

void AliasTest::fileFormsAreHonoured_data() {
    QTest::addColumn<QByteArray>("ini");
    const QString text = QStringLiteral("[konyvtar]\r\npath = ../../ötödik\r\ncodepage=852\r\n");
    // Both arrays start with their byte order mark; the loop then adds the text one code unit at a
    // time, so the zero bytes of plain letters are kept. For ö (U+00F6) lo is F6 and hi is 00:
    // little endian gets F6 00, big endian 00 F6.
    QByteArray utf16le("\xff\xfe");
    QByteArray utf16be("\xfe\xff");
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xff), hi = char(c.unicode() >> 8);
        utf16le.append(lo).append(hi);
        utf16be.append(hi).append(lo);
    }
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with BOM") << "\xef\xbb\xbf" + text.toUtf8();
    QTest::newRow("UTF-16LE with BOM (Notepad's Unicode)") << utf16le;
    QTest::newRow("UTF-16BE with BOM") << utf16be;
    QTest::newRow("section and keys in other case")
        << QByteArray("# kérdések\n[KONYVTAR]\nPath = ../../ötödik\nCodePage = 852\n");
    // The closing quotation mark ends the value, and what follows the semicolon is a comment. The
    // neighbouring sections check that the first one's path is not taken and that the last one
    // does not disturb the entry.
    QTest::newRow("quoted value, other sections around")
        << QByteArray("[masik]\npath = x\n[Konyvtar]\npath = \"../../ötödik\" ; mappa\n"
                      "codepage = 852\n[harmadik]\n");
}

// The rows write the same entry in different forms, so one expectation serves them: the folder
// ötödik and code page 852.
void AliasTest::fileFormsAreHonoured() {
    QFETCH(QByteArray, ini);
    writeText(path(QStringLiteral("home/kviz/aliases.ini")), ini);
    const AliasLocation loc = resolveAlias(QStringLiteral("konyvtar"));
    // A relative path counts from the alias file's folder: from home/kviz, "../../ötödik" leads to
    // ötödik directly in the temporary folder.
    QCOMPARE(loc.folder, QDir::cleanPath(path(QStringLiteral("ötödik"))));
    QCOMPARE(loc.codepage, 852);
}

void AliasTest::entryIsReadAsWritten() {
    const QString file = path(QStringLiteral("home/kviz/aliases.ini"));
    // The space inside the folder's name belongs to the value, while the spaces before the
    // semicolon do not. The second semicolon is already part of the comment.
    writeText(file, "; the school's question banks\n[konyvtar]\n"
                    "path = ../../bankok/ötödik osztály        ; a folder; relative to this file\n"
                    "codepage = 852            ; optional\n");
    const AliasLocation loc = resolveAlias(QStringLiteral("konyvtar"));
    QCOMPARE(loc.folder, QDir::cleanPath(path(QStringLiteral("bankok/ötödik osztály"))));
    QCOMPARE(loc.codepage, 852);
    QCOMPARE(loc.iniFile, file);

    // The same file is rewritten between two calls, so the second call must read it afresh. An
    // absolute path is kept as it is, and a missing code page is reported as 0.
    writeText(file, "[konyvtar]\npath = /srv/kerdesek\n");
    const AliasLocation absolute = resolveAlias(QStringLiteral("konyvtar"));
    QCOMPARE(absolute.folder, QStringLiteral("/srv/kerdesek"));
    QCOMPARE(absolute.codepage, 0);
}

void AliasTest::eachFailureHasItsOwnMessage_data() {
    // Content of the user's alias file ("DIR": a folder in its place, "LINK": a dangling link,
    // empty: none); an existing file in the wrong form is an error naming it, never passed over
    // for the next one (the sample banks beside the programs would be read instead). The values
    // after the kind: "FILE" stands for the alias file's path, "ENV" for the missing one's.
    QTest::addColumn<QByteArray>("ini");
    // "env" points KVIZ_ALIASES at a file that does not exist, "empty env" sets it to nothing, and
    // an empty setup leaves it unset.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<const ErrorKind*>("kind");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("alias not defined")
        << QByteArray("[masik]\npath = x\n") << "" << &msg::AliasNotDefined
        << QStringList{"FILE", "nincsilyen"};
    QTest::newRow("a folder in its place") << QByteArray("DIR") << "" << &msg::AliasFileUnreadable
                                           << QStringList{"FILE", "ez egy mappa, nem fájl"};
    QTest::newRow("a dangling link") << QByteArray("LINK") << "" << &msg::AliasFileUnreadable
                                     << QStringList{"FILE", "nem létezik"};
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so the kind of
    // file has to be known before it is read; otherwise the test would hang.
    QTest::newRow("a FIFO in its place")
        << QByteArray("FIFO") << "" << &msg::AliasFileUnreadable
        << QStringList{"FILE", "nem közönséges fájl, hanem csővezeték (FIFO)"};
    // The link leads to /dev/zero, which has no end: a reader that followed it and read up to the
    // end of the file would never finish.
    QTest::newRow("a link to a device") << QByteArray("DEVICE") << "" << &msg::AliasFileUnreadable
                                        << QStringList{"FILE", "nem közönséges fájl, hanem eszköz"};
    // The length is given because the content holds zero bytes, at which a plain C string would
    // end. The literal is broken after \x7f since the E that follows would be taken as another
    // hexadecimal digit. FF FE stands in the middle here, so it is no byte order mark.
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\x00\x00\x00\xff\xfe\x03",
                                          13)
                            << "" << &msg::AliasFileFaulty
                            << QStringList{"FILE", cause(msg::AliasFileNotText)};
    // 13 bytes for the section line, 8 for "path = x", then the NUL and the line end make 23;
    // without the length the array would stop before the NUL.
    QTest::newRow("NUL in UTF-8 text")
        << QByteArray("[nincsilyen]\npath = x\x00\n", 23) << "" << &msg::AliasFileFaulty
        << QStringList{"FILE", cause(msg::AliasFileHoldsNul)};
    // F6 is ö in Windows-1250 but occurs nowhere in valid UTF-8, so the file is refused instead of
    // being read with a wrong folder name. The literal is broken before "dik" because d is a
    // hexadecimal digit.
    QTest::newRow("Windows-1250 text")
        << QByteArray("[nincsilyen]\npath = \xf6"
                      "t\xf6"
                      "dik\n")
        << "" << &msg::AliasFileFaulty << QStringList{"FILE", cause(msg::AliasFileNotText)};
    QTest::newRow("a line that is neither section nor key")
        << QByteArray("[nincsilyen]\npath x\n") << "" << &msg::AliasFileFaulty
        << QStringList{"FILE",
                       cause(msg::AliasFileLine, {"2", "path x", cause(msg::AliasBadLine)})};
    QTest::newRow("an unclosed section")
        << QByteArray("[nincsilyen\npath = x\n") << "" << &msg::AliasFileFaulty
        << QStringList{"FILE", cause(msg::AliasFileLine,
                                     {"1", "[nincsilyen", cause(msg::AliasBadSectionTitle)})};
    // A title of nothing but spaces counts as empty.
    QTest::newRow("an empty section title")
        << QByteArray("[ ]\npath = x\n") << "" << &msg::AliasFileFaulty
        << QStringList{"FILE",
                       cause(msg::AliasFileLine, {"1", "[ ]", cause(msg::AliasEmptySectionTitle)})};
    QTest::newRow("the same section twice")
        << QByteArray("[nincsilyen]\npath = egyik\n\n[NincsIlyen]\npath = masik\n") << ""
        << &msg::AliasFileFaulty
        << QStringList{"FILE", cause(msg::AliasSectionRepeated, {"NincsIlyen", "1", "4"})};
    // No alias file was read, so the only value is the variable's name.
    QTest::newRow("KVIZ_ALIASES set but empty")
        << QByteArray() << "empty env" << &msg::AliasVariableEmpty << QStringList{"KVIZ_ALIASES"};
    QTest::newRow("KVIZ_ALIASES names no file")
        << QByteArray() << "env" << &msg::AliasFileMissing << QStringList{"KVIZ_ALIASES", "ENV"};
    // The section exists but gives no folder, which is a different error from an alias that is not
    // defined.
    QTest::newRow("no path") << QByteArray("[nincsilyen]\ncodepage = 852\n") << ""
                             << &msg::AliasWithoutPath << QStringList{"FILE", "nincsilyen"};
    // The path is in order, so the code page is the one thing left to complain about, and its
    // value is reported as written.
    QTest::newRow("bad code page")
        << QByteArray("[nincsilyen]\npath = x\ncodepage = latin2\n") << "" << &msg::AliasBadCodepage
        << QStringList{"FILE", "nincsilyen", "latin2"};
}

void AliasTest::eachFailureHasItsOwnMessage() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, setup);
    QFETCH(const ErrorKind*, kind);
    QFETCH(QStringList, values);
    const QString file = path(QStringLiteral("home/kviz/aliases.ini"));
    if (ini == "DIR") {
        // The folder takes the very name of the alias file.
        QDir().mkpath(file);
    } else if (ini == "LINK") {
        QDir().mkpath(QFileInfo(file).path());
        // Nothing creates sehol.ini, so the link's target is missing.
        QVERIFY(QFile::link(path(QStringLiteral("sehol.ini")), file));
    } else if (ini == "FIFO") {
        QDir().mkpath(QFileInfo(file).path());
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0644) == 0);
    } else if (ini == "DEVICE") {
        QDir().mkpath(QFileInfo(file).path());
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    } else if (!ini.isEmpty()) {
        writeText(file, ini);
    }
    // A file defining the alias later in the order must not stand in for the faulty one.
    writeText(path(QStringLiteral("sys1/kviz/aliases.ini")), "[nincsilyen]\npath = x\n");
    // These rows have no alias file of the user, but the one under sys1 would serve if the
    // variable's fault were passed over.
    if (setup == QLatin1String("env"))
        qputenv("KVIZ_ALIASES", QFile::encodeName(path(QStringLiteral("nincs.ini"))));
    if (setup == QLatin1String("empty env"))
        qputenv("KVIZ_ALIASES", QByteArray());
    // Succeeding is a failure here: had the search gone on to sys1, resolveAlias would return and
    // no error would be caught.
    const std::optional<Error> error = caught([] { resolveAlias(QStringLiteral("nincsilyen")); });
    QVERIFY(error);
    QVERIFY2(error->is(*kind), error->kind().id);
    // The rows are built before the paths are of use to them, so the placeholders are filled in
    // here. The anchors limit the replacement to a value that is exactly FILE or ENV; text that
    // merely contains the word stays.
    values.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), file);
    values.replaceInStrings(QRegularExpression(QStringLiteral("^ENV$")),
                            path(QStringLiteral("nincs.ini")));
    QCOMPARE(error->values(), values);
    // With the variable set, the error is about the variable and not about the user's file, so
    // that path is looked for in the other rows alone.
    if (setup.isEmpty())
        QVERIFY2(error->message().contains(QStringLiteral("„") + file + QStringLiteral("”")),
                 qPrintable(error->message()));
}

// An optional alias may lack its section, and the answer is then nullopt. A damaged file or a
// section without a path still throws, so a mistyped setting is not taken for a missing one.
void AliasTest::optionalAliasMayBeAbsent() {
    const QString file = path(QStringLiteral("home/kviz/aliases.ini"));
    // The sample file beside the executable defines no such alias.
    QVERIFY(!findOptionalAlias(QStringLiteral("nincsilyen")));
    writeText(file, "[konyvtar]\npath = x\n");
    QVERIFY(!findOptionalAlias(QStringLiteral("eredmenyek")));
    // Both the section and the key are written in another case than the one asked for.
    writeText(file, "[konyvtar]\npath = x\n[Eredmenyek]\nPATH = /srv/eredmenyek\n");
    const std::optional<AliasLocation> found = findOptionalAlias(QStringLiteral("eredmenyek"));
    QVERIFY(found);
    QCOMPARE(found->folder, QStringLiteral("/srv/eredmenyek"));
    // Faults of the file itself are still faults.
    writeText(file, "[eredmenyek]\n\x01\x02\n");
    QVERIFY(errorOf([] {
                findOptionalAlias(QStringLiteral("eredmenyek"));
            }).contains(QStringLiteral("aliasfájl hibás")));
    // The section is there, so the alias counts as defined and its missing folder is an error.
    writeText(file, "[eredmenyek]\ncodepage = 852\n");
    QVERIFY(errorOf([] {
                findOptionalAlias(QStringLiteral("eredmenyek"));
            }).contains(QStringLiteral("hiányzik a mappa")));
}

void AliasTest::tableIsFoundWithoutRegardToCase() {
    const QString folder = path(QStringLiteral("kerdesek"));
    QDir().mkpath(folder);
    writeText(path(QStringLiteral("home/kviz/aliases.ini")), "[konyvtar]\npath = ../../kerdesek\n");
    writeQuestionTable(folder + QStringLiteral("/VALASZ.DB"),
                       {{10.0,
                         QStringLiteral("Hol van a Balaton?"),
                         std::nullopt,
                         QStringLiteral("Dunántúl"),
                         1.0,
                         {}}},
                       852, false);
    // The writer put the .MB file beside the table under the same stem. After the renaming the
    // asked name, the table and its .MB file have three different spellings: valasz, VALASZ and
    // Valasz.
    QVERIFY(QFile::rename(folder + QStringLiteral("/VALASZ.MB"),
                          folder + QStringLiteral("/Valasz.mb")));

    Tabla tabla(questionTableOpener(QStringLiteral("valasz.db"), false));
    tabla.open();
    // In this table the text field holds the answer and the memo the question; reading the memo
    // also shows that the renamed .MB file was paired with the table.
    QCOMPARE(tabla.readText(QuestionField::Szoveg), QStringLiteral("Dunántúl"));
    QCOMPARE(tabla.memoText(), QStringLiteral("Hol van a Balaton?"));

    // Each failure of the opener names what is wrong; the table stays closed.
    const QString noTable =
        errorOf([] { Tabla(questionTableOpener(QStringLiteral("KVZ5.DB"), true)).open(); });
    QVERIFY2(noTable.contains(QStringLiteral("„KVZ5.DB” kérdéstábla nem található")),
             qPrintable(noTable));
    QVERIFY(noTable.contains(folder));

    // The table itself can still be found, so the message has to be about its missing partner.
    QVERIFY(QFile::remove(folder + QStringLiteral("/Valasz.mb")));
    const QString noMb =
        errorOf([] { Tabla(questionTableOpener(QStringLiteral("valasz.db"), false)).open(); });
    QVERIFY2(noMb.contains(QStringLiteral("memó- és képfájlja")) &&
                 noMb.contains(QStringLiteral("hiányzik")),
             qPrintable(noMb));

    QVERIFY(QDir(folder).removeRecursively());
    // Building the table object must not look for the folder yet: it stands outside errorOf, and
    // the error is expected from open().
    Tabla closed(questionTableOpener(QStringLiteral("valasz.db"), false));
    const QString noFolder = errorOf([&] { closed.open(); });
    QVERIFY2(noFolder.contains(QStringLiteral("„konyvtar” alias mappája")) &&
                 noFolder.contains(folder),
             qPrintable(noFolder));
    QVERIFY(!closed.active());

    // Neither folder exists, yet the candidates are listed: the list names the places searched,
    // not the files found. With KVIZ_ALIASES unset, the user's file comes first.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("ures"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path(QStringLiteral("ures2"))));
    const QString candidates = aliasFileCandidates().join(QLatin1Char('|'));
    QVERIFY(candidates.startsWith(path(QStringLiteral("ures/kviz/aliases.ini"))));
    QVERIFY(candidates.contains(path(QStringLiteral("ures2/kviz/aliases.ini"))));
}

// The rows need a file system that tells upper and lower case apart. An exact name wins, a single
// match in other case is accepted, and several such matches are an error instead of a choice by
// chance.
void AliasTest::filesArePairedDeterministically_data() {
    QTest::addColumn<QStringList>("files"); // what the folder holds
    QTest::addColumn<QString>("asked");     // the table the program asks for
    QTest::addColumn<QString>("table");     // the table file found ("" when an error)
    QTest::addColumn<QString>("blob");      // its blob file, or the error's names
    QTest::newRow("a stray upper-case .MB beside the table's own")
        << QStringList{"valasz.db", "valasz.mb", "VALASZ.MB"} << "valasz.db"
        << "valasz.db"
        << "valasz.mb";
    // The partner follows the spelling of the table found, not of the name asked for: VALASZ.DB
    // takes VALASZ.MB although valasz.mb matches the request letter for letter.
    QTest::newRow("the exact .MB first")
        << QStringList{"VALASZ.DB", "VALASZ.MB", "valasz.mb"} << "valasz.db"
        << "VALASZ.DB"
        << "VALASZ.MB";
    QTest::newRow("one match without regard to case")
        << QStringList{"Valasz.Db", "vAlAsZ.mB"} << "valasz.db"
        << "Valasz.Db"
        << "vAlAsZ.mB";
    QTest::newRow("the table by its exact name")
        << QStringList{"KVZ5.DB", "kvz5.db", "KVZ5.MB"} << "KVZ5.DB"
        << "KVZ5.DB"
        << "KVZ5.MB";
    // Neither file has the exact name asked for, so neither is preferred. The message lists them
    // in a fixed order, capitals first, whatever order the folder gives.
    QTest::newRow("two tables differing in case")
        << QStringList{"Kvz5.db", "kvz5.DB"} << "KVZ5.DB"
        << ""
        << "több tábla is van, amelyek neve csak a kis- és nagybetűkben különbözik: "
           "„Kvz5.db”, „kvz5.DB”";
    // The table is found exactly, so its name stays in the third column; the ambiguity arises in
    // the second step, at the .MB file.
    QTest::newRow("two .MB files differing in case")
        << QStringList{"komp.DB", "Komp.mb", "KOMP.mb"} << "komp.DB"
        << "komp.DB"
        << "több memó- és képfájl is van, amelyek neve csak a kis- és nagybetűkben különbözik: "
           "„KOMP.mb”, „Komp.mb”";
}

void AliasTest::filesArePairedDeterministically() {
    QFETCH(QStringList, files);
    QFETCH(QString, asked);
    QFETCH(QString, table);
    QFETCH(QString, blob);
    const QString folder = path(QStringLiteral("kerdesek"));
    // The files are empty, since the pairing goes by their names alone.
    for (const QString& f : files)
        writeText(folder + QLatin1Char('/') + f, "");
    QString found;
    QString error = errorOf([&] { found = findTableFile(folder, asked); });
    // The second search starts from the table path just found and then overwrites it with the .MB
    // file's path. It is left out when the row expects the table search itself to fail.
    if (!table.isEmpty() && error.isEmpty())
        error = errorOf([&] { found = findBlobFile(found); });
    // An expected text beginning with "több" marks an error row; it has no file to compare, so the
    // test ends after checking the message.
    if (blob.startsWith(QStringLiteral("több"))) {
        QVERIFY2(error.contains(blob), qPrintable(error));
        QVERIFY(error.contains(folder));
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(found).fileName(), blob);
    // found now holds the .MB file's path, so the table is looked up once more for its own name.
    QCOMPARE(QFileInfo(findTableFile(folder, asked)).fileName(), table);
}

void AliasTest::folderAndCodePageFaultsAreNamed_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected"); // {folder}, {file}: the alias's folder and file
    QTest::newRow("no folder") << QByteArray("path = ../../kerdesek\n") << ""
                               << "„konyvtar” alias mappája („{folder}”) nem létezik";
    QTest::newRow("a file, not a folder")
        << QByteArray("path = ../../kerdesek\n") << "file"
        << "„konyvtar” alias mappája („{folder}”) nem mappa, hanem fájl";
    // kerdesek is a file here, so the path cannot go on below it; this is told apart from a folder
    // that does not exist.
    QTest::newRow("a path through a file")
        << QByteArray("path = ../../kerdesek/alatta\n") << "file"
        << "„konyvtar” alias mappája („{folder}/alatta”) az útvonal egyik része nem mappa";
    QTest::newRow("a looping link")
        << QByteArray("path = ../../kerdesek\n") << "loop"
        << "„konyvtar” alias mappája („{folder}”) a hivatkozások körbeérnek";
    // The folder exists but holds no table, so the unknown code page must be noticed before the
    // table is searched for; otherwise the message would be about a missing table.
    QTest::newRow("the alias's code page unknown")
        << QByteArray("path = ../../kerdesek\ncodepage = 9999\n") << "folder"
        << "A(z) „{file}” aliasfájl „[konyvtar]” szakaszában megadott 9999-es kódlapot a rendszer "
           "nem ismeri";
}

// Each way the alias's folder or code page is unusable is named with its cause and where it was
// set, never reported as a missing table or blamed on the table.
void AliasTest::folderAndCodePageFaultsAreNamed() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    const QString folder = path(QStringLiteral("kerdesek"));
    const QString file = path(QStringLiteral("home/kviz/aliases.ini"));
    // The rows hold just the keys; the section title is added here.
    writeText(file, "[konyvtar]\n" + ini);
    if (setup == QLatin1String("file"))
        writeText(folder, "nem mappa");
    else if (setup == QLatin1String("loop"))
        QVERIFY(QFile::link(folder, folder));
    else if (setup == QLatin1String("folder"))
        QDir().mkpath(folder);
    const QString message =
        errorOf([] { Tabla(questionTableOpener(QStringLiteral("KVZ5.DB"), true)).open(); });
    // The paths are known only at run time. In the row with "{folder}/alatta" the replacement
    // gives the full path of kerdesek followed by /alatta.
    expected.replace(QStringLiteral("{folder}"), folder).replace(QStringLiteral("{file}"), file);
    QVERIFY2(message.contains(expected), qPrintable(message));
}

void AliasTest::aliasCodePageServesTablesWithoutOne() {
    const QString folder = path(QStringLiteral("kerdesek"));
    QDir().mkpath(folder);
    const QString ini = path(QStringLiteral("home/kviz/aliases.ini"));
    const QString text = QStringLiteral("Győr, Sopron, Kőszeg");
    // Writes the table and the alias file anew at each call, then returns the text as read back.
    // The first argument is the code page the table is written in, the second the alias file's
    // code page line, empty for none.
    const auto readWith = [&](int codepage, const QByteArray& aliasLine) {
        PxTableOptions options;
        options.codepage = codepage;
        // The table does not state its code page, so the reader depends on the alias or on the
        // default.
        options.codepageInHeader = false;
        writeQuestionTable(folder + QStringLiteral("/komp.DB"),
                           {{4.0, QStringLiteral("Kérdés"), 1.0, text, 1.0, {}}}, options, true);
        writeText(ini, "[konyvtar]\npath = ../../kerdesek\n" + aliasLine);
        Tabla tabla(questionTableOpener(QStringLiteral("komp.DB"), true));
        tabla.open();
        return tabla.readText(QuestionField::Szoveg);
    };
    // The alias's code page serves a Windows table; without it 852 serves, the Hungarian DOS
    // code page, and the Windows table's field names tell that it is not theirs.
    QCOMPARE(readWith(1250, "codepage = 1250\n"), text);
    // The text returned does not matter here: open() is expected to throw before anything is read.
    // The letter ő shows the difference, being F5 in 1250 but 8B in 852.
    const std::optional<Error> garbled = caught([&] { readWith(1250, ""); });
    QVERIFY(garbled && garbled->is(msg::FieldNamesGarbled));
    QCOMPARE(readWith(852, ""), text);
}

QTEST_GUILESS_MAIN(AliasTest)
#include "tst_alias.moc"
