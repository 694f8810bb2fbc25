// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What differs between the systems in how they report a failed call; the values live in
// linux/SystemErrorCodes.cpp and windows/SystemErrorCodes.cpp. Only SystemErrors.cpp reads them.
namespace kviz {

namespace systemErrno {
// errno values that only some systems have; 0 where the system has none.
extern const int diskQuota;   // the user's disk quota is used up
extern const int staleHandle; // a network share dropped a file it had opened
extern const int hostDown;    // the file server does not answer
} // namespace systemErrno

// The Windows API's code for the failure of the call just made (GetLastError()); 0 on systems
// whose calls report through errno alone.
quint32 windowsErrorOfLastCall();

} // namespace kviz
