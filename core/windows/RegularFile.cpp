// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include "FileSystem.h"

namespace kviz {

// Windows keeps no FIFOs or sockets among the files of a folder; the files are opened as the
// other Windows readers open them, so that a teacher may still replace them meanwhile. Telling
// a device name (NUL, CON) or a pipe apart is left to this file when it is needed.
std::optional<OpenFailure> openRegularFile(QFile& file) {
    if (const std::optional<SystemFailure> failure = openForSharedReading(file))
        return OpenFailure{failure->words(), failure->missing()};
    return std::nullopt;
}

std::optional<QString> notRegularFile(const QString&) {
    return std::nullopt;
}

} // namespace kviz
