// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemErrorCodes.h"

#include <cerrno>

namespace kviz {

namespace systemErrno {
const int diskQuota = EDQUOT;
const int staleHandle = ESTALE;
const int hostDown = EHOSTDOWN;
} // namespace systemErrno

quint32 windowsErrorOfLastCall() {
    return 0;
}

} // namespace kviz
