// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace kviz {

namespace {

// The path as the Windows API takes it: backslashes, UTF-16.
std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

SystemFailure lastFailure() {
    return SystemFailure{0, quint32(GetLastError())};
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle on the file or folder itself, for asking about it; INVALID_HANDLE_VALUE on failure.
HANDLE openForQuestions(const QString& path, bool followLinks) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? DWORD(0) : DWORD(FILE_FLAG_OPEN_REPARSE_POINT));
    return CreateFileW(native(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
}

} // namespace

PathState examine(const QString& path, bool followLinks) {
    HANDLE h = openForQuestions(path, followLinks);
    if (h == INVALID_HANDLE_VALUE) {
        // A file that another program holds without sharing is still there.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        const SystemFailure failure = lastFailure();
        if (GetFileAttributesExW(native(path).c_str(), GetFileExInfoStandard, &data))
            return {std::nullopt, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
        return {failure, false};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(h, &info);
    const SystemFailure failure = lastFailure();
    CloseHandle(h);
    if (!known)
        return {failure, false};
    return {std::nullopt, (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

std::optional<SystemFailure> listFolder(const QString& folder, QStringList& names) {
    WIN32_FIND_DATAW entry{};
    HANDLE h = FindFirstFileExW(native(folder + QStringLiteral("/*")).c_str(), FindExInfoBasic,
                                &entry, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        const SystemFailure failure = lastFailure();
        // A file where the folder should be is no folder, as Linux says it.
        if (failure.windowsCode == ERROR_DIRECTORY)
            return SystemFailure{ENOTDIR, 0};
        return failure;
    }
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    } while (FindNextFileW(h, &entry));
    const SystemFailure end = lastFailure();
    FindClose(h);
    if (end.windowsCode != ERROR_NO_MORE_FILES)
        return end;
    return std::nullopt;
}

std::optional<FileIdentity> identityOf(const QString& path) {
    HANDLE h = openForQuestions(path, true);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!known)
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

FileStamp stampOf(const QFile& file) {
    if (!file.isOpen() || file.handle() < 0)
        return {};
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    FILE_BASIC_INFO basic{};
    LARGE_INTEGER size{};
    if (h == INVALID_HANDLE_VALUE ||
        !GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileSizeEx(h, &size))
        return {};
    return {size.QuadPart, basic.LastWriteTime.QuadPart, basic.ChangeTime.QuadPart};
}

std::optional<SystemFailure> openForSharedReading(QFile& file) {
    // Qt's own open shares reading and writing but not deleting, so a teacher's copy of a new
    // bank over the table (a rename or a delete on the server) would fail while it is open.
    HANDLE h = CreateFileW(native(file.fileName()).c_str(), GENERIC_READ, kShareAll, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const SystemFailure failure = lastFailure();
        // Windows refuses a folder as "access denied": say what it is.
        if (failure.windowsCode == ERROR_ACCESS_DENIED && QFileInfo(file.fileName()).isDir())
            return SystemFailure{EISDIR, 0};
        return failure;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return SystemFailure{EMFILE, 0};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return SystemFailure{EINVAL, 0};
    }
    return std::nullopt;
}

std::optional<SystemFailure> mayWriteInto(const QString& folder) {
    // Only the read-only attribute is seen here; a folder whose rights forbid writing is named
    // by the save itself when it fails.
    if (_waccess(native(folder).c_str(), 2) == 0)
        return std::nullopt;
    return SystemFailure{errno, 0};
}

std::optional<SystemFailure> addName(const QString& existing, const QString& newName) {
    if (CreateHardLinkW(native(newName).c_str(), native(existing).c_str(), nullptr))
        return std::nullopt;
    return lastFailure();
}

std::optional<SystemFailure> removeName(const QString& path) {
    if (DeleteFileW(native(path).c_str()))
        return std::nullopt;
    const SystemFailure failure = lastFailure();
    if (failure.missing())
        return std::nullopt;
    return failure;
}

std::optional<SystemFailure> replaceWith(const QString& from, const QString& to) {
    if (MoveFileExW(native(from).c_str(), native(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    return lastFailure();
}

} // namespace kviz
