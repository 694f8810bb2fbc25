// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiskSync.h"

#include <cerrno>
#include <unistd.h>

namespace kviz {

bool syncToDisk(QFile& file) {
    for (;;) {
        if (::fdatasync(file.handle()) == 0)
            return true;
        // EINVAL and EROFS: a file that cannot be synchronised (a device, a read-only mount),
        // where there is nothing more to wait for.
        if (errno == EINVAL || errno == EROFS)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace kviz
