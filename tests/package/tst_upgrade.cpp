// SPDX-License-Identifier: GPL-3.0-or-later
// A lab machine upgraded from release 1.0-1, which shipped /etc/xdg/kviz/aliases.ini as a
// conffile, to the package of this checkout: in a scratch root (dpkg --root, the maintainer
// scripts run without chroot and find the root in DPKG_ROOT), with standard input closed as
// `apt-get install -y` runs dpkg on twenty machines at once. The technician's edited file stays
// where the programs read it, an unedited one goes, dpkg asks nothing, and purge leaves nothing.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
};

// Runs a command with standard input closed, standard error merged into the output.
Run run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.closeWriteChannel();
    Run r;
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.out = QStringLiteral("did not finish: %1 %2").arg(program, args.join(QLatin1Char(' ')));
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

QString onlyDeb(const QString& folder, const QString& pattern) {
    const QStringList debs = QDir(folder).entryList({pattern});
    return debs.size() == 1 ? QDir(folder).filePath(debs.first()) : QString();
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kAliases = QStringLiteral("etc/xdg/kviz/aliases.ini");

} // namespace

class UpgradeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void upgradeAsksNothing_data();
    void upgradeAsksNothing();

private:
    // dpkg on the scratch root: the package's dependencies are the real system's business.
    Run dpkg(const QDir& root, const QStringList& args) const;
    static QStringList filesUnder(const QDir& root, const QString& folder);

    QTemporaryDir work_;
    QString previous_;
    QString current_;
};

void UpgradeTest::initTestCase() {
    if (geteuid() != 0)
        QSKIP("dpkg installs into the scratch root as root only");
    QVERIFY(work_.isValid());
    previous_ = qEnvironmentVariable("KVIZ_PREVIOUS_DEB");
    if (previous_.isEmpty())
        previous_ = onlyDeb(qEnvironmentVariable("KVIZ_PREVIOUS_DEB_DIR"),
                            QStringLiteral("kviz_1.0-1_*.deb"));
    current_ = onlyDeb(qEnvironmentVariable("KVIZ_DEB_DIR"), QStringLiteral("kviz_*.deb"));
    QVERIFY2(QFile::exists(previous_), "the 1.0-1 package is missing");
    QVERIFY2(QFile::exists(current_), "the package of this checkout is missing");
    // The release that still shipped the file as a conffile.
    const Run conffiles = run(QStringLiteral("dpkg-deb"),
                              {QStringLiteral("--info"), previous_, QStringLiteral("conffiles")});
    QCOMPARE(conffiles.out.trimmed(), QLatin1Char('/') + kAliases);
}

void UpgradeTest::upgradeAsksNothing_data() {
    QTest::addColumn<bool>("edited");
    QTest::newRow("edited by the technician") << true;
    QTest::newRow("as shipped") << false;
}

void UpgradeTest::upgradeAsksNothing() {
    QFETCH(bool, edited);
    const QDir root(work_.filePath(QString::fromLatin1(QTest::currentDataTag())));
    for (const char* folder :
         {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
        QVERIFY(root.mkpath(QLatin1String(folder)));
    for (const char* file : {"var/lib/dpkg/status", "var/lib/dpkg/available"}) {
        QFile f(root.filePath(QLatin1String(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    const Run install = dpkg(root, {QStringLiteral("--install"), previous_});
    QVERIFY2(install.exitCode == 0, qPrintable(install.out));
    const QString conf = root.filePath(kAliases);
    QByteArray technicians = readBytes(conf);
    QVERIFY(technicians.contains("path = /usr/share/kviz/kerdesek"));
    if (edited) {
        technicians.replace("path = /usr/share/kviz/kerdesek", "path = /mnt/kerdesek");
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(technicians);
    }

    const Run upgrade = dpkg(root, {QStringLiteral("--install"), current_});
    QVERIFY2(upgrade.exitCode == 0, qPrintable(upgrade.out));
    // dpkg's question about a changed conffile, and what it says when nobody can answer it.
    for (const char* question : {"Configuration file", "conffile prompt", "end of file on stdin"})
        QVERIFY2(!upgrade.out.contains(QLatin1String(question)), qPrintable(upgrade.out));
    const Run status =
        run(QStringLiteral("dpkg-query"),
            {QStringLiteral("--admindir"), root.filePath(QStringLiteral("var/lib/dpkg")),
             QStringLiteral("--show"), QStringLiteral("--showformat"),
             QStringLiteral("${Status} ${Conffiles}"), QStringLiteral("kviz")});
    QCOMPARE(status.out.trimmed(), QStringLiteral("install ok installed"));

    // The edited file stays as the technician left it, and no copy of it beside; the unedited
    // one is gone, so the package's defaults in /usr/share/kviz serve.
    const QStringList expected =
        edited ? QStringList{QStringLiteral("aliases.ini")} : QStringList{};
    QCOMPARE(filesUnder(root, QStringLiteral("etc/xdg/kviz")), expected);
    if (edited)
        QCOMPARE(readBytes(conf), technicians);
    QVERIFY(QFile::exists(root.filePath(QStringLiteral("usr/share/kviz/aliases.ini"))));

    // Purge takes the machine's settings with the package.
    const Run purge = dpkg(root, {QStringLiteral("--purge"), QStringLiteral("kviz")});
    QVERIFY2(purge.exitCode == 0, qPrintable(purge.out));
    QVERIFY2(!QFileInfo::exists(root.filePath(QStringLiteral("etc/xdg/kviz"))),
             qPrintable(filesUnder(root, QStringLiteral("etc")).join(QLatin1Char(' '))));
    QCOMPARE(filesUnder(root, QStringLiteral("usr")), QStringList{});
}

Run UpgradeTest::dpkg(const QDir& root, const QStringList& args) const {
    return run(QStringLiteral("dpkg"), QStringList{QStringLiteral("--root=") + root.path(),
                                                   QStringLiteral("--force-script-chrootless"),
                                                   QStringLiteral("--force-depends")} +
                                           args);
}

QStringList UpgradeTest::filesUnder(const QDir& root, const QString& folder) {
    QStringList files;
    QDirIterator it(root.filePath(folder), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root.filePath(folder)).relativeFilePath(it.next());
    files.sort();
    return files;
}

QTEST_GUILESS_MAIN(UpgradeTest)
#include "tst_upgrade.moc"
