// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tests may run as root, whom no file's or folder's rights stop: what an account without
// rights meets is tried under the "nobody" account, as far as this process can switch to it.
//
//   AsUnprivileged nobody;
//   if (!nobody.ok()) QSKIP("…");

#include <unistd.h>

namespace kviz::testsupport {

class AsUnprivileged {
public:
    AsUnprivileged() {
        if (::geteuid() != 0)
            return;
        switched_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~AsUnprivileged() {
        if (switched_) {
            (void)!::seteuid(0);
            (void)!::setegid(0);
        }
    }
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;

    // False when rights cannot be tried: running as root and unable to become "nobody".
    bool ok() const { return switched_ || ::geteuid() != 0; }

private:
    bool switched_ = false;
};

} // namespace kviz::testsupport
