#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace kviz {

// The call that puts bytes into the file, as write(2) does. Tests pass one that fails as a full
// disk does.
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t size)>;

// Adds `line` (one whole record with its line end) to the end of the results file at `path`, which
// other programs of this machine may be adding to at the same moment. A new file starts with the
// results file's header row. The file is locked for the append, the line goes in as one write and
// is flushed to the disk before the lock is let go; nothing already in the file is ever changed.
// A line left unfinished by an earlier failure is closed first, so that the new record stays a
// line of its own. Throws ResultsError saying in Hungarian words what went wrong, naming the file.
void appendToResultsFile(const QString& path, const QByteArray& line, const WriteCall& write = {});

} // namespace kviz
