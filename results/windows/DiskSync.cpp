// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiskSync.h"

#include <io.h>

namespace kviz {

bool syncToDisk(QFile& file) {
    // QFile's handle is a C runtime descriptor; _commit asks Windows to flush its buffers.
    return ::_commit(file.handle()) == 0;
}

} // namespace kviz
