// SPDX-License-Identifier: GPL-3.0-or-later
#include "Account.h"

#include <pwd.h>
#include <unistd.h>

namespace kviz {

QString systemAccountName() {
    if (const passwd* pw = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return {};
}

} // namespace kviz
