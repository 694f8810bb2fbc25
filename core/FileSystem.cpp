// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include "SystemErrors.h"

#include <cerrno>

namespace kviz {

bool SystemFailure::missing() const {
    constexpr quint32 fileNotFound = 2, pathNotFound = 3; // ERROR_FILE_NOT_FOUND, ..._PATH_...
    if (windowsCode != 0)
        return windowsCode == fileNotFound || windowsCode == pathNotFound;
    return errnoValue == ENOENT;
}

QString SystemFailure::words() const {
    return windowsCode != 0 ? windowsCause(windowsCode) : systemCause(errnoValue);
}

} // namespace kviz
