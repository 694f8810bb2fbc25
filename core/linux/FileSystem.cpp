// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kviz {

namespace {

// Answers questions about files and changes their names through POSIX calls. Paths handed to the
// system are encoded by native(), and a failed call comes back as errno wrapped by lastFailure(),
// or as an empty answer from identityOf and stampOf. lastFailure() must run before another call
// can change errno.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

SystemFailure lastFailure() {
    return SystemFailure{errno, 0};
}

} // namespace

PathState examine(const QString& path, bool followLinks) {
    struct stat st {};
    errno = 0;
    // lstat describes a link itself, so it finds a dangling one; stat fails there.
    const int result = followLinks ? ::stat(native(path).constData(), &st)
                                   : ::lstat(native(path).constData(), &st);
    if (result != 0)
        return {lastFailure(), false};
    return {std::nullopt, S_ISDIR(st.st_mode)};
}

std::optional<SystemFailure> listFolder(const QString& folder, QStringList& names) {
    errno = 0;
    DIR* dir = ::opendir(native(folder).constData());
    if (!dir)
        return lastFailure();
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    }
    ::closedir(dir);
    return std::nullopt;
}

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        return std::nullopt;
    // An inode number is unique only within its device, so both are needed; hard links to one file
    // give the same pair.
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

FileStamp stampOf(const QFile& file) {
    struct stat st {};
    if (!file.isOpen() || ::fstat(file.handle(), &st) != 0)
        return {};
    // Times become whole nanoseconds: 5 s and 20 ns give 5'000'000'020.
    return {st.st_size, st.st_mtim.tv_sec * 1'000'000'000 + st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec * 1'000'000'000 + st.st_ctim.tv_nsec};
}

std::optional<SystemFailure> openForSharedReading(QFile& file) {
    // Another program may replace or remove a file this one has open: the open file stays as
    // it was.
    errno = 0;
    // errno was cleared above, so 0 after a failure means that Qt refused by itself.
    if (file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (errno != 0)
        return lastFailure();
    // Qt refuses a folder itself, before the system is asked.
    return SystemFailure{QFileInfo(file.fileName()).isDir() ? EISDIR : EINVAL, 0};
}

std::optional<SystemFailure> mayWriteInto(const QString& folder) {
    if (::access(native(folder).constData(), W_OK) == 0)
        return std::nullopt;
    return lastFailure();
}

std::optional<SystemFailure> addName(const QString& existing, const QString& newName) {
    // link() fails when newName is taken, so no existing file is overwritten, unlike in
    // replaceWith.
    if (::link(native(existing).constData(), native(newName).constData()) == 0)
        return std::nullopt;
    return lastFailure();
}

std::optional<SystemFailure> removeName(const QString& path) {
    // A name already gone counts as removed.
    if (::unlink(native(path).constData()) == 0 || errno == ENOENT)
        return std::nullopt;
    return lastFailure();
}

std::optional<SystemFailure> replaceWith(const QString& from, const QString& to) {
    // rename() replaces an existing target in one step, but only within one file system.
    if (std::rename(native(from).constData(), native(to).constData()) == 0)
        return std::nullopt;
    return lastFailure();
}

} // namespace kviz
