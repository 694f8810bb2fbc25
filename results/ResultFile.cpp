// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultFile.h"

#include "DiskSync.h"
#include "Paths.h"
#include "ResultsError.h"
#include "ResultsMessages.h"
#include "SystemErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

namespace kviz {

namespace {

// The owner (the machine's account on the share) writes, the teacher's group (which a drop-box
// folder hands down) reads, other accounts can do nothing.
constexpr QFile::Permissions kNewFilePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;

QString fileNamePart(const QString& text) {
    QString name = text.trimmed();
    // Forbidden on the school's Windows shares as well as here; "_" separates the name's parts.
    for (QChar& c : name)
        if (c < QLatin1Char(' ') || QStringView(u"/\\:*?\"<>|_").contains(c))
            c = QLatin1Char('-');
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("gep"));
    return name;
}

} // namespace

QString testFileName(const QString& machine, const QDateTime& when, const QString& randomPart) {
    return QStringLiteral("%1_%2_%3.csv")
        .arg(fileNamePart(machine), when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")),
             randomPart);
}

QString unguessablePart() {
    quint32 words[3];
    QRandomGenerator::system()->fillRange(words);
    QString part;
    for (quint32 w : words)
        part += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return part;
}

QString writeNewResultsFile(const QString& folder, const QString& name, const QByteArray& bytes,
                            const FileWrite& write) {
    const QDir dir(folder);
    const QString finalPath = dir.filePath(name);
    // The temporary name is as hard to guess as the final one, so nobody can take it first.
    const QString tempPath =
        dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".tmp"));

    QFile file(tempPath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   kNewFilePermissions)) {
        const int error = errno;
        if (!QFileInfo(folder).isDir())
            throw ResultsError(msg::ResultsFolderUnreachable, {shownPath(folder)});
        throw ResultsError(msg::ResultsFileNotCreated,
                           {shownPath(tempPath), fileCause(file, error)});
    }
    const auto giveUp = [&](const ErrorKind& what, const QString& path, const QString& cause) {
        file.close();
        file.remove();
        throw ResultsError(what, {shownPath(path), cause});
    };
    const auto notWritten = [&](int error) {
        giveUp(msg::ResultsFileNotWritten, tempPath, fileCause(file, error));
    };

    errno = 0;
    const qint64 written = write ? write(file, bytes) : file.write(bytes);
    if (written != bytes.size())
        notWritten(written < 0 || errno != 0 ? errno : ENOSPC);
    errno = 0;
    if (!file.flush() || !syncToDisk(file))
        notWritten(errno);
    // A network share may report a failed write only when the file is closed.
    errno = 0;
    file.close();
    if (file.error() != QFileDevice::NoError)
        notWritten(errno);

    // Never replaces a file of that name: a rename that finds one fails.
    errno = 0;
    if (!file.rename(finalPath)) {
        const int error = errno;
        giveUp(msg::ResultsFileNotPlaced, finalPath,
               QFileInfo::exists(finalPath) ? systemCause(EEXIST) : fileCause(file, error));
    }
    return finalPath;
}

} // namespace kviz
