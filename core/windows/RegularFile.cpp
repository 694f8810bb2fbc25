// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include "CoreMessages.h"
#include "FileSystem.h"
#include "SystemErrors.h"

#include <QDir>

#include <cerrno>
#include <io.h>
#include <windows.h>

namespace kviz {

namespace {

// What an open handle is when it is not a file on a disk, in the words that follow its name.
// Windows has no FIFOs or sockets among a folder's files; what stands in their place is a pipe
// (\\.\pipe\...) or a device name (NUL, CON, COM1), which GetFileType tells apart.
std::optional<QString> notOnDisk(HANDLE h) {
    switch (GetFileType(h)) {
    case FILE_TYPE_DISK:
        return std::nullopt;
    case FILE_TYPE_PIPE:
        return render(msg::FileIsFifo, {});
    case FILE_TYPE_CHAR:
        return render(msg::FileIsDevice, {});
    default:
        return render(msg::FileIsNotRegular, {});
    }
}

} // namespace

std::optional<OpenFailure> openRegularFile(QFile& file) {
    // The shared opening names a folder itself; a device or a pipe is told from the open handle,
    // which CreateFile returns at once for both. The file is opened as the other Windows readers
    // open them, so that a teacher may still replace it meanwhile.
    if (const std::optional<SystemFailure> failure = openForSharedReading(file))
        return OpenFailure{failure->words(), failure->missing()};
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (const std::optional<QString> kind = notOnDisk(h)) {
        file.close();
        return OpenFailure{*kind};
    }
    return std::nullopt;
}

std::optional<QString> notRegularFile(const QString& path) {
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return systemCause(EISDIR);
    // A device name (NUL) may answer the attribute question as a file does: its handle tells.
    HANDLE h =
        CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<QString> kind = notOnDisk(h);
    CloseHandle(h);
    return kind;
}

} // namespace kviz
