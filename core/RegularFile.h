// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

#include <optional>

namespace kviz {

// Only regular files are read as tables, their .MB files, alias files or pictures, and only a
// regular file is ever replaced by a file the tools write. A FIFO, a socket or a device in their
// place must never make a program wait for ever: the file is opened without waiting and refused
// unless it is a regular file. One source file per system (linux/RegularFile.cpp,
// windows/RegularFile.cpp).

// Why a file could not be opened for reading: the cause in Hungarian words, fit to follow the
// file's name ("nem létezik", "nem közönséges fájl, hanem csővezeték (FIFO)"), and whether
// nothing at all is at its path.
struct OpenFailure {
    QString cause;
    bool missing = false;
};

// Opens `file` (its name already set) read-only when it is a regular file, following symbolic
// links; nullopt once it is open.
std::optional<OpenFailure> openRegularFile(QFile& file);

// Why what is at `path` (following symbolic links) is no regular file, in the same words; nullopt
// for a regular file and for nothing at all.
std::optional<QString> notRegularFile(const QString& path);

} // namespace kviz
