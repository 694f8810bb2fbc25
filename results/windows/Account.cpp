// SPDX-License-Identifier: GPL-3.0-or-later
#include "Account.h"

#include <windows.h>

namespace kviz {

QString systemAccountName() {
    // UNLEN (256) characters and the terminating zero are the most an account name takes.
    wchar_t name[257];
    DWORD size = sizeof name / sizeof name[0];
    if (!::GetUserNameW(name, &size) || size == 0)
        return {};
    return QString::fromWCharArray(name, static_cast<int>(size) - 1);
}

} // namespace kviz
