// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package as a school machine receives it: built by dpkg-buildpackage (the package_build
// test, into KVIZ_DEB_DIR; or taken from KVIZ_DEB), unpacked into a scratch root, its files,
// control data, menu entries and AppStream data checked, and each installed program started from
// the scratch root with the package's own defaults until it shows a question of the bundled bank.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& args,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
        int timeoutMs = 120000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not finish: %1 %2").arg(program, args.join(QLatin1Char(' ')));
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The pupils' programs, and every program with a menu entry.
const QStringList kPrograms{QStringLiteral("Olvenar"), QStringLiteral("kompetencia"),
                            QStringLiteral("Kestrane")};
const QStringList kMenuPrograms = kPrograms + QStringList{QStringLiteral("kerdesszerkeszto")};

} // namespace

class PackageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileList_data();
    void fileList();
    void nothingElseInBin();
    void controlData();
    void lintianFindsNoErrors();
    void desktopAndMetainfoValidate_data();
    void desktopAndMetainfoValidate();
    void examplePointsAtBundledBanks();
    void versionAndHelpWithoutWindow_data();
    void versionAndHelpWithoutWindow();
    void installedProgramShowsBundledQuestion_data();
    void installedProgramShowsBundledQuestion();
    void installedEditorShowsBundledQuestion();

private:
    QString installed(const QString& path) const { return root_.filePath(path); }
    QProcessEnvironment programEnvironment() const;
    // Runs an installed program with the probe; it prints "memo: …" or "error: …".
    Run probe(const QString& program, const QStringList& arguments, const QString& clicks) const;
    // Whether the probe printed a question of the bank built from `csv` (relative to the sources).
    static bool isQuestionOf(const QString& probeOutput, const QString& csv);

    QTemporaryDir work_;
    QString deb_;
    QDir root_;
};

void PackageTest::initTestCase() {
    QVERIFY(work_.isValid());
    deb_ = qEnvironmentVariable("KVIZ_DEB");
    if (deb_.isEmpty()) {
        const QDir out(qEnvironmentVariable("KVIZ_DEB_DIR"));
        const QStringList debs = out.entryList({QStringLiteral("kviz_*.deb")});
        QVERIFY2(debs.size() == 1,
                 qPrintable(out.path() + QStringLiteral(": ") + debs.join(QLatin1Char(' '))));
        deb_ = out.filePath(debs.first());
    }
    root_ = QDir(work_.filePath(QStringLiteral("root")));
    const Run unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root_.path()});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.err));
}

void PackageTest::fileList_data() {
    QTest::addColumn<QString>("path");
    const QStringList fixed{
        QStringLiteral("usr/bin/kerdesbank"),
        QStringLiteral("usr/share/man/hu/man1/kerdesbank.1.gz"),
        QStringLiteral("usr/share/man/man1/kerdesbank.1.gz"),
        QStringLiteral("usr/share/kviz/aliases.ini"),
        QStringLiteral("usr/share/doc/kviz/examples/aliases.ini"),
        QStringLiteral("usr/share/kviz/kerdesek/KVZ5.DB"),
        QStringLiteral("usr/share/kviz/kerdesek/KVZ5.MB"),
        QStringLiteral("usr/share/kviz/kerdesek/komp.DB"),
        QStringLiteral("usr/share/kviz/kerdesek/komp.MB"),
        QStringLiteral("usr/share/kviz/kerdesek/valasz.db"),
        QStringLiteral("usr/share/kviz/kerdesek/valasz.mb"),
        QStringLiteral("usr/share/doc/kviz/copyright"),
        QStringLiteral("usr/share/doc/kviz/changelog.Debian.gz"),
    };
    for (const QString& path : fixed)
        QTest::newRow(qPrintable(path)) << path;
    for (const QString& program : kMenuPrograms) {
        const QString id = QStringLiteral("hu.kviz.") + program;
        QStringList paths{QStringLiteral("usr/bin/") + program,
                          QStringLiteral("usr/share/man/hu/man1/%1.1.gz").arg(program),
                          QStringLiteral("usr/share/man/man1/%1.1.gz").arg(program),
                          QStringLiteral("usr/share/applications/%1.desktop").arg(id),
                          QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(id),
                          QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(id)};
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            paths << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
        for (const QString& path : paths)
            QTest::newRow(qPrintable(path)) << path;
    }
}

void PackageTest::fileList() {
    QFETCH(QString, path);
    const QFileInfo info(installed(path));
    QVERIFY2(info.isFile(), qPrintable(path));
    QVERIFY2(info.size() > 0, qPrintable(path));
    if (path.startsWith(QLatin1String("usr/bin/")))
        QVERIFY(info.isExecutable());
    if (path.endsWith(QLatin1String(".png"))) {
        // The size in the folder's name is the picture's size.
        const QString size = path.section(QLatin1Char('/'), 4, 4);
        QImage icon(info.filePath());
        QCOMPARE(QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height()), size);
    }
}

void PackageTest::nothingElseInBin() {
    // The test tools (quiz-driver, the picture drawers, the tests) stay in the build.
    QStringList bins = QDir(installed(QStringLiteral("usr/bin"))).entryList(QDir::Files);
    bins.sort();
    QStringList expected = kMenuPrograms + QStringList{QStringLiteral("kerdesbank")};
    expected.sort();
    QCOMPARE(bins, expected);
}

void PackageTest::controlData() {
    // No setting of the machine is a file of the package, so an upgrade never stops at a question.
    const Run conffiles = run(QStringLiteral("dpkg-deb"),
                              {QStringLiteral("--info"), deb_, QStringLiteral("conffiles")});
    QVERIFY2(conffiles.exitCode != 0 && conffiles.out.trimmed().isEmpty(),
             qPrintable(conffiles.out));
    const QStringList etc = QDir(installed(QStringLiteral("etc/xdg/kviz"))).entryList(QDir::Files);
    QVERIFY2(etc.isEmpty(), qPrintable(etc.join(QLatin1Char(' '))));

    // The version and the revision are the changelog's.
    const Run version = run(QStringLiteral("dpkg-deb"),
                            {QStringLiteral("--field"), deb_, QStringLiteral("Version")});
    const Run changelog =
        run(QStringLiteral("dpkg-parsechangelog"),
            {QStringLiteral("-l"),
             qEnvironmentVariable("KVIZ_SOURCE_DIR") + QStringLiteral("/debian/changelog"),
             QStringLiteral("-S"), QStringLiteral("Version")});
    QCOMPARE(version.out.trimmed(), changelog.out.trimmed());

    const Run depends = run(QStringLiteral("dpkg-deb"),
                            {QStringLiteral("--field"), deb_, QStringLiteral("Depends")});
    QVERIFY2(depends.exitCode == 0, qPrintable(depends.err));
    // From the binaries (shlibdeps), and the fonts and Qt texts the windows load at run time.
    for (const char* package : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "fonts-wine",
                                "fonts-liberation2", "fonts-dejavu-core", "qt6-translations-l10n"})
        QVERIFY2(depends.out.contains(QLatin1String(package)), qPrintable(depends.out));
}

void PackageTest::lintianFindsNoErrors() {
    const Run lintian = run(QStringLiteral("lintian"),
                            {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb_});
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.out + lintian.err));
}

void PackageTest::desktopAndMetainfoValidate_data() {
    QTest::addColumn<QString>("program");
    for (const QString& program : kMenuPrograms)
        QTest::newRow(qPrintable(program)) << program;
}

void PackageTest::desktopAndMetainfoValidate() {
    QFETCH(QString, program);
    const QString id = QStringLiteral("hu.kviz.") + program;
    const QString desktop = installed(QStringLiteral("usr/share/applications/%1.desktop").arg(id));
    const Run desktopCheck = run(QStringLiteral("desktop-file-validate"), {desktop});
    QVERIFY2(desktopCheck.exitCode == 0 && desktopCheck.out.isEmpty(),
             qPrintable(desktopCheck.out + desktopCheck.err));

    const QString metainfo =
        installed(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(id));
    const Run metainfoCheck =
        run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    QVERIFY2(metainfoCheck.exitCode == 0, qPrintable(metainfoCheck.out + metainfoCheck.err));

    // The entry starts the installed program, shows its own icon, and a dock knows the program's
    // window (Qt names the X window class after the executable) as the entry's.
    const QString entry = readText(desktop);
    static const QRegularExpression exec(QStringLiteral("\nExec=(\\S+)"));
    QCOMPARE(exec.match(entry).captured(1), program);
    QVERIFY(entry.contains(QStringLiteral("\nIcon=%1\n").arg(id)));
    QVERIFY(entry.contains(QStringLiteral("\nStartupWMClass=%1\n").arg(program)));
    // Every screenshot the metainfo names is one of docs/screenshots.
    static const QRegularExpression image(QStringLiteral("<image>[^<]*/([^/<]+)</image>"));
    for (const auto& m : image.globalMatch(readText(metainfo)))
        QVERIFY2(QFile::exists(qEnvironmentVariable("KVIZ_SOURCE_DIR") +
                               QStringLiteral("/docs/screenshots/") + m.captured(1)),
                 qPrintable(m.captured(1)));
}

void PackageTest::examplePointsAtBundledBanks() {
    // The example a technician copies to /etc/xdg/kviz/aliases.ini works as it stands.
    const QString conf =
        readText(installed(QStringLiteral("usr/share/doc/kviz/examples/aliases.ini")));
    static const QRegularExpression path(QStringLiteral("^path\\s*=\\s*(\\S+)\\s*$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = path.match(conf);
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1), QStringLiteral("/usr/share/kviz/kerdesek"));
    QVERIFY(conf.contains(QLatin1String("\n[konyvtar]\n")));
    // The comments show a technician where the file goes, a network folder and the code page.
    for (const char* word : {"/etc/xdg/kviz/aliases.ini", "cifs", "nfs", "codepage", "852", "1250"})
        QVERIFY2(conf.contains(QLatin1String(word)), word);
}

QProcessEnvironment PackageTest::programEnvironment() const {
    // Nothing of the user's or the machine's own configuration: the installed program finds the
    // package's defaults beside it (../share/kviz/aliases.ini).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KVIZ_ALIASES"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), work_.filePath(QStringLiteral("home-config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), work_.filePath(QStringLiteral("xdg")));
    return env;
}

void PackageTest::versionAndHelpWithoutWindow_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Olvenar --version") << QStringLiteral("Olvenar") << QStringLiteral("--version")
                                       << QStringLiteral("Olvenar 1.0: számítástechnika-kvíz az "
                                                         "5. osztálynak");
    QTest::newRow("Kestrane --version") << QStringLiteral("Kestrane") << QStringLiteral("--version")
                                        << QStringLiteral("Kestrane 1.0: számítástechnika-kvíz a "
                                                          "7. osztálynak");
    QTest::newRow("Olvenar --help") << QStringLiteral("Olvenar") << QStringLiteral("--help")
                                    << QStringLiteral("Használat: Olvenar [--help | --version]");
    QTest::newRow("kerdesszerkeszto --version")
        << QStringLiteral("kerdesszerkeszto") << QStringLiteral("--version")
        << QStringLiteral("kerdesszerkeszto 1.0: a kvízprogramok kérdésbankjainak szerkesztője");
    QTest::newRow("kerdesszerkeszto --help with a bank")
        << QStringLiteral("kerdesszerkeszto") << QStringLiteral("KVZ5.DB --help")
        << QStringLiteral("Használat: kerdesszerkeszto [--help | --version] [TÁBLA.DB]");
    QTest::newRow("kompetencia --help after a Qt option")
        << QStringLiteral("kompetencia") << QStringLiteral("-style=fusion --help")
        << QStringLiteral("Használat: kompetencia [--help | --version]");
}

void PackageTest::versionAndHelpWithoutWindow() {
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, expected);
    // No screen at all: a program that tried to open its window would fail here.
    QProcessEnvironment env = programEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const Run r = run(installed(QStringLiteral("usr/bin/") + program),
                      option.split(QLatin1Char(' ')), env, 20000);
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QVERIFY2(r.out.startsWith(expected), qPrintable(r.out));
    QCOMPARE(r.out.count(QLatin1Char('\n')), 1);
    QVERIFY(r.err.isEmpty());
}

void PackageTest::installedProgramShowsBundledQuestion_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("clicks");
    QTest::newRow("Olvenar") << QStringLiteral("Olvenar") << QStringLiteral("KVZ5.DB")
                             << QStringLiteral("banks/grade5/KVZ5.csv")
                             << QStringLiteral("tema1 start");
    QTest::newRow("kompetencia") << QStringLiteral("kompetencia") << QStringLiteral("komp.DB")
                                 << QStringLiteral("banks/grade6/komp.csv")
                                 << QStringLiteral("tema2 start");
    QTest::newRow("Kestrane") << QStringLiteral("Kestrane") << QStringLiteral("valasz.db")
                              << QStringLiteral("banks/grade7/valasz.csv")
                              << QStringLiteral("tema3 start");
}

void PackageTest::installedProgramShowsBundledQuestion() {
    QFETCH(QString, program);
    QFETCH(QString, table);
    QFETCH(QString, csv);
    QFETCH(QString, clicks);

    // The installed tool finds the installed bank fit for the program.
    const QString bank = installed(QStringLiteral("usr/share/kviz/kerdesek/") + table);
    const Run check = run(installed(QStringLiteral("usr/bin/kerdesbank")),
                          {QStringLiteral("check"), bank, QStringLiteral("--program"), program});
    QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));

    // The program finds the bank through the package's default alias file alone.
    const Run r = probe(program, {}, clicks);
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QVERIFY2(isQuestionOf(r.out, csv), qPrintable(r.out));
}

void PackageTest::installedEditorShowsBundledQuestion() {
    // The teacher opens a bundled bank by name; the pupil's window beside the list shows its
    // first question.
    const Run r = probe(QStringLiteral("kerdesszerkeszto"),
                        {installed(QStringLiteral("usr/share/kviz/kerdesek/KVZ5.DB"))}, {});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QVERIFY2(isQuestionOf(r.out, QStringLiteral("banks/grade5/KVZ5.csv")), qPrintable(r.out));
}

Run PackageTest::probe(const QString& program, const QStringList& arguments,
                       const QString& clicks) const {
    // The installed program itself, with a probe loaded through Qt's plugin mechanism that
    // presses the buttons named and reads the question memo.
    QProcessEnvironment env = programEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), qEnvironmentVariable("KVIZ_PROBE_PLUGINS"));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kvizprobe"));
    env.insert(QStringLiteral("KVIZ_PROBE_CLICKS"), clicks);
    return run(installed(QStringLiteral("usr/bin/") + program), arguments, env, 60000);
}

bool PackageTest::isQuestionOf(const QString& probeOutput, const QString& csv) {
    if (!probeOutput.startsWith(QLatin1String("memo: ")))
        return false;
    const QString firstLine = probeOutput.mid(6).section(QLatin1Char('\n'), 0, 0).trimmed();
    const QString source =
        readText(qEnvironmentVariable("KVIZ_SOURCE_DIR") + QLatin1Char('/') + csv);
    // A question quoted in the CSV doubles its quotation marks.
    return !firstLine.isEmpty() && source.contains(QString(firstLine).replace(
                                       QStringLiteral("\""), QStringLiteral("\"\"")));
}

QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
