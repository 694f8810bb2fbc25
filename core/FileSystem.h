// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

namespace kviz {

// Files and folders as each system lets the programs see them; one source file for Linux and one
// for Windows (linux/FileSystem.cpp, windows/FileSystem.cpp). Paths are Qt's, with "/".

// Why a call on a path failed: errno where the C library reports it, the Windows API's code
// where that API does.
struct SystemFailure {
    int errnoValue = 0;
    quint32 windowsCode = 0;
    // Nothing is at the path, or a folder on the way to it is missing.
    bool missing() const;
    // Hungarian words for the cause, fit to follow a file's name (SystemErrors.h).
    QString words() const;
};

// What is at a path: nothing (with the cause), a folder, or something else (a file, a device, a
// link when links are not followed).
struct PathState {
    std::optional<SystemFailure> failure;
    bool folder = false;
    bool exists() const { return !failure; }
};
PathState examine(const QString& path, bool followLinks);

// The names in a folder ("." and ".." left out), or why it cannot be listed.
std::optional<SystemFailure> listFolder(const QString& folder, QStringList& names);

// Which file a path leads to: two paths with the same identity are one file (a hard link, or a
// file system that ignores case). nullopt when the path leads nowhere.
struct FileIdentity {
    quint64 volume = 0;
    quint64 file = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOf(const QString& path);

// What tells that an open file was changed: its size and its times, from the open handle.
// Default (size -1) when the file is not open or the system does not say.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    qint64 changed = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const QFile& file);

// Opens `file` for reading so that others may still replace, rename or delete it while it is
// open (a teacher copying a new bank over the one the pupils' programs are reading): what is read
// stays the file as it was. Returns why it could not be opened.
std::optional<SystemFailure> openForSharedReading(QFile& file);

// Whether this program may create files in `folder`, else why not.
std::optional<SystemFailure> mayWriteInto(const QString& folder);

// Gives the file at `existing` the further name `newName` (a hard link); fails where the file
// system has no such names.
std::optional<SystemFailure> addName(const QString& existing, const QString& newName);

// Removes the name `path`; a name that is not there is no failure.
std::optional<SystemFailure> removeName(const QString& path);

// Moves `from` to `to`, replacing a file at `to` in one step.
std::optional<SystemFailure> replaceWith(const QString& from, const QString& to);

} // namespace kviz
