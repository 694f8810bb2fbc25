// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built kerdesbank tool ($KVIZ_BIN/kerdesbank) as a teacher would, for the tests of its
// commands: the exit code (-1 when it crashed or hung) and what it printed.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kviz::testsupport {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

inline Run kerdesbank(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("KVIZ_BIN") + QStringLiteral("/kerdesbank"), args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace kviz::testsupport
