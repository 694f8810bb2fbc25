// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built quiz-driver as a process over a script, with the alias lookup confined to a
// temporary folder, and splits what it printed into lines and state objects.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace kviz::drivertest {

struct DriverResult {
    int exitCode = -1;
    QStringList lines;         // standard output, line by line
    QList<QJsonObject> states; // the state lines, in order
    QString errorOutput;       // standard error

    const QJsonObject& lastState() const { return states.last(); }
    // The lines that are not state lines ("error: …", "closed", "script error: …"), and a note
    // of any exit status other than 0, so that a crash shows wherever messages are compared.
    QStringList messages() const {
        QStringList out;
        for (const QString& l : lines)
            if (!l.startsWith(QLatin1Char('{')))
                out << l;
        if (exitCode != 0)
            out << QStringLiteral("(exit status %1) %2").arg(exitCode).arg(errorOutput);
        return out;
    }
};

// The driver built beside the tests.
inline QString builtDriver() {
    return QDir(qEnvironmentVariable("KVIZ_BIN")).filePath(QStringLiteral("quiz-driver"));
}

// Whether the driver runs through KVIZ_DRIVER_EMULATOR (the Windows build under Wine).
inline bool driverEmulated() {
    return !qEnvironmentVariableIsEmpty("KVIZ_DRIVER_EMULATOR");
}

// A copy of the built driver at `path`, away from the build tree. The Windows build's driver
// takes the DLLs beside it along, as links.
inline bool copyBuiltDriver(const QString& path) {
    if (!driverEmulated())
        return QFile::copy(builtDriver(), path);
    const QDir bin(qEnvironmentVariable("KVIZ_BIN"));
    const QDir to = QFileInfo(path).dir();
    for (const QString& dll : bin.entryList({QStringLiteral("*.dll")}, QDir::Files))
        if (!QFile::link(bin.filePath(dll), to.filePath(dll)))
            return false;
    return QFile::copy(builtDriver() + QStringLiteral(".exe"), path + QStringLiteral(".exe"));
}

// A path as the driver names it in its messages: Wine shows the test's folders on its drive Z:.
inline QString shownByDriver(const QString& path) {
    return driverEmulated() ? QStringLiteral("Z:") + QString(path).replace(u'/', u'\\') : path;
}

// How a driver is started: directly, or through the program KVIZ_DRIVER_EMULATOR names. With
// scripts/wine-run there and KVIZ_BIN at the Windows build's bin/, these same tests drive the
// Windows quiz-driver.exe under Wine (scripts/windows-driver-tests).
inline void startDriver(QProcess& p, const QString& driver, const QStringList& args) {
    if (!driverEmulated()) {
        p.start(driver, args);
        return;
    }
    const QString emulator = qEnvironmentVariable("KVIZ_DRIVER_EMULATOR");
    const QString exe = driver + QStringLiteral(".exe");
    p.start(emulator, QStringList{QFile::exists(exe) ? exe : driver} + args);
}

// A scratch folder holding an alias file (KVIZ_ALIASES) and the configuration folders, so that no
// alias file of the machine or of the user is read.
class DriverWorkspace {
public:
    DriverWorkspace() {
        QDir(root()).mkpath(QStringLiteral("config"));
        QDir(root()).mkpath(QStringLiteral("xdg"));
        QDir(root()).mkpath(QStringLiteral("kerdesek"));
    }

    QString root() const { return dir_.path(); }
    QString path(const QString& name) const { return QDir(root()).filePath(name); }
    // Where the alias points unless told otherwise.
    QString tableFolder() const { return path(QStringLiteral("kerdesek")); }
    QString aliasFile() const { return path(QStringLiteral("aliases.ini")); }

    // Writes the alias file: "konyvtar" pointing at `folder` (relative to the file's folder when
    // relative), or no such alias at all when `folder` is empty.
    void writeAliases(const QString& folder = QStringLiteral("kerdesek")) const {
        QFile f(aliasFile());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(aliasFile()));
        if (folder.isEmpty())
            f.write("[masik]\npath = sehol\n");
        else
            f.write("[konyvtar]\npath = " + folder.toUtf8() + "\ncodepage = 852\n");
    }

    // From now on no KVIZ_ALIASES is given: the driver falls back on the alias file that comes
    // with the programs (../share/kviz beside its bin/).
    void useBundledAliases() { bundled_ = true; }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (bundled_)
            env.remove(QStringLiteral("KVIZ_ALIASES"));
        else
            env.insert(QStringLiteral("KVIZ_ALIASES"), aliasFile());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("xdg")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

    // Runs `driver PROGRAM` with `script` on standard input.
    DriverResult run(const QString& program, const QString& script,
                     const QString& driver = builtDriver()) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        startDriver(p, driver, program.isNull() ? QStringList{} : QStringList{program});
        DriverResult r;
        if (!p.waitForStarted(30000)) {
            r.lines << QStringLiteral("(cannot start %1)").arg(driver);
            return r;
        }
        p.write(script.toUtf8());
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            r.lines << QStringLiteral("(the driver did not finish)");
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.errorOutput = QString::fromUtf8(p.readAllStandardError());
        // A Windows program ends its lines with CR LF.
        const QString out = QString::fromUtf8(p.readAllStandardOutput())
                                .replace(QLatin1String("\r\n"), QLatin1String("\n"));
        r.lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : r.lines)
            if (line.startsWith(QLatin1Char('{')))
                r.states << QJsonDocument::fromJson(line.toUtf8()).object();
        return r;
    }

private:
    QTemporaryDir dir_;
    bool bundled_ = false;
};

} // namespace kviz::drivertest
