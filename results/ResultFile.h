// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <functional>

namespace kviz {

// The call that puts bytes into the new file, as QFile::write does. Tests pass one that fails as
// a full disk does.
using FileWrite = std::function<qint64(QFile& file, const QByteArray& bytes)>;

// The name of the file of a test finished on `machine` at `when`: the machine's name (with the
// characters no file name may hold replaced), the local day and time, and `randomPart`:
// "GEP07_2026-12-15_09-41-07_3f9c…e1.csv".
QString testFileName(const QString& machine, const QDateTime& when, const QString& randomPart);
// A part of a file name nobody can guess: 24 hexadecimal digits (96 bits) from the system's
// cryptographic source.
QString unguessablePart();

// Writes `bytes` as the new file `name` in `folder` and returns its path. The file is written
// whole under a temporary name that is created for it alone (never opening a file that exists),
// flushed to the disk, then given its name, which must not exist either: nothing that is already
// in the folder is ever opened for writing or replaced. The new file is readable by its owner and
// its group only. On any failure nothing is left behind and ResultsError says in Hungarian words
// what went wrong, naming the folder or the file.
QString writeNewResultsFile(const QString& folder, const QString& name, const QByteArray& bytes,
                            const FileWrite& write = {});

} // namespace kviz
