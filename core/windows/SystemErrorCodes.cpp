// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemErrorCodes.h"

#include <windows.h>

namespace kviz {

namespace systemErrno {
// Windows' C library has none of these; the Windows API reports the same causes by its codes.
const int diskQuota = 0;
const int staleHandle = 0;
const int hostDown = 0;
} // namespace systemErrno

quint32 windowsErrorOfLastCall() {
    return GetLastError();
}

// SystemErrors.cpp spells the codes out so that their mapping is checked on every system.
static_assert(ERROR_ACCESS_DENIED == 5 && ERROR_NETWORK_ACCESS_DENIED == 65 &&
              ERROR_PRIVILEGE_NOT_HELD == 1314);
static_assert(ERROR_FILE_NOT_FOUND == 2 && ERROR_PATH_NOT_FOUND == 3 && ERROR_INVALID_DRIVE == 15);
static_assert(ERROR_DIRECTORY == 267);
// ERROR_DISK_QUOTA_EXCEEDED (1295) is newer than MinGW's headers.
static_assert(ERROR_HANDLE_DISK_FULL == 39 && ERROR_DISK_FULL == 112);
static_assert(ERROR_WRITE_PROTECT == 19 && ERROR_NOT_READY == 21 && ERROR_DEV_NOT_EXIST == 55);
static_assert(ERROR_CRC == 23 && ERROR_WRITE_FAULT == 29 && ERROR_READ_FAULT == 30 &&
              ERROR_GEN_FAILURE == 31 && ERROR_IO_DEVICE == 1117);
static_assert(ERROR_NOT_ENOUGH_MEMORY == 8 && ERROR_OUTOFMEMORY == 14);
static_assert(ERROR_FILE_TOO_LARGE == 223 && ERROR_FILENAME_EXCED_RANGE == 206 &&
              ERROR_CANT_RESOLVE_FILENAME == 1921 && ERROR_TOO_MANY_OPEN_FILES == 4);
static_assert(ERROR_SHARING_VIOLATION == 32 && ERROR_BUSY == 170 && ERROR_LOCK_VIOLATION == 33);
static_assert(ERROR_REM_NOT_LIST == 51 && ERROR_BAD_NETPATH == 53 && ERROR_UNEXP_NET_ERR == 59 &&
              ERROR_NETNAME_DELETED == 64 && ERROR_BAD_NET_NAME == 67 && ERROR_SEM_TIMEOUT == 121 &&
              ERROR_NETWORK_UNREACHABLE == 1231 && ERROR_HOST_UNREACHABLE == 1232);
static_assert(ERROR_FILE_EXISTS == 80 && ERROR_ALREADY_EXISTS == 183);
static_assert(ERROR_INVALID_PARAMETER == 87 && ERROR_INVALID_NAME == 123);

} // namespace kviz
