// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include "CoreMessages.h"
#include "SystemErrors.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kviz {

namespace {

// What a file that is not a regular one is, in the words that follow its name.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return systemCause(EISDIR);
    if (S_ISFIFO(mode))
        return render(msg::FileIsFifo, {});
    if (S_ISSOCK(mode))
        return render(msg::FileIsSocket, {});
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return render(msg::FileIsDevice, {});
    return render(msg::FileIsNotRegular, {});
}

} // namespace

std::optional<OpenFailure> openRegularFile(QFile& file) {
    // O_NONBLOCK: opening a FIFO without a writer, or a device, returns at once; the kind of the
    // file is then told from the descriptor itself, so nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int cause = errno;
        // A socket, or a device without its driver, cannot be opened at all: its kind says why.
        struct stat st {};
        if ((cause == ENXIO || cause == ENODEV || cause == EOPNOTSUPP) &&
            ::stat(QFile::encodeName(file.fileName()).constData(), &st) == 0 &&
            !S_ISREG(st.st_mode))
            return OpenFailure{kindOf(st.st_mode)};
        return OpenFailure{systemCause(cause), cause == ENOENT};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int cause = errno;
        ::close(fd);
        return OpenFailure{systemCause(cause)};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return OpenFailure{kindOf(st.st_mode)};
    }
    // A regular file never blocks; its reads go on as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return OpenFailure{fileCause(file, 0)};
    }
    return std::nullopt;
}

std::optional<QString> notRegularFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    if (S_ISREG(st.st_mode))
        return std::nullopt;
    return kindOf(st.st_mode);
}

} // namespace kviz
