// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built kerdesbank tool ($KVIZ_BIN/kerdesbank) as a teacher would, for the tests of its
// commands: the exit code (-1 when it crashed or hung) and what it printed. Paths in what it
// printed are as shownPath (core/Paths.h) shows them.
#include "Paths.h"

#include <QProcess>
#include <QRegularExpression>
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
    // Its lines end in \n on every system: a Windows console program ends them with CR LF.
    r.out = QString::fromUtf8(p.readAllStandardOutput())
                .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.err = QString::fromUtf8(p.readAllStandardError())
                .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return r;
}

// An expected message whose quoted paths are written `marker`/name...: each becomes
// `folder`/name... as the tool shows paths (backslashes on Windows).
inline QString withShownPaths(QString text, const QString& marker, const QString& folder) {
    const QRegularExpression path(QRegularExpression::escape(marker) + QStringLiteral("[^”]*"));
    for (QRegularExpressionMatch m = path.match(text); m.hasMatch(); m = path.match(text))
        text.replace(m.capturedStart(), m.capturedLength(),
                     shownPath(folder + m.captured().mid(marker.size())));
    return text;
}

} // namespace kviz::testsupport
