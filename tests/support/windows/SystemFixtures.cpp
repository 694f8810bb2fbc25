// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemFixtures.h"

namespace kviz::testsupport {

// Windows keeps no FIFOs or devices among a folder's files, and symbolic links are for its
// administrators: what the readers do with them is shown on Linux.
bool makeFifo(const QString&) {
    return false;
}

QString nullDevice() {
    return QStringLiteral("NUL");
}

bool makeSymbolicLink(const QString&, const QString&) {
    return false;
}

// Windows' rights are access control lists, not Unix modes, and no test switches accounts.
bool runAsRoot() {
    return false;
}

bool setUnixMode(const QString&, unsigned) {
    return false;
}

int unixModeOf(const QString&) {
    return -1;
}

// Windows' rights (access control lists) are not what these tests switch between.
AsUnprivileged::AsUnprivileged() = default;
AsUnprivileged::~AsUnprivileged() = default;

bool AsUnprivileged::ok() const {
    return false;
}

} // namespace kviz::testsupport
