// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemFixtures.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace kviz::testsupport {

// Makes the special files, links and modes the tests need with POSIX calls and Qt, and reports
// failure by the return value. AsUnprivileged lends the process another account's rights until its
// destructor runs.
bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

QString nullDevice() {
    return QStringLiteral("/dev/null");
}

bool makeSymbolicLink(const QString& target, const QString& path) {
    return QFile::link(target, path);
}

bool runAsRoot() {
    return ::geteuid() == 0;
}

bool setUnixMode(const QString& path, unsigned mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

int unixModeOf(const QString& path) {
    // The path is followed through symbolic links, so a link reports its target's mode.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

AsUnprivileged::AsUnprivileged() {
    if (::geteuid() != 0)
        return;
    // The group goes first: once the user is no longer root, changing it would be refused.
    switched_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
}

AsUnprivileged::~AsUnprivileged() {
    if (switched_) {
        (void)!::seteuid(0);
        (void)!::setegid(0);
    }
}

bool AsUnprivileged::ok() const {
    return switched_ || ::geteuid() != 0;
}

} // namespace kviz::testsupport
