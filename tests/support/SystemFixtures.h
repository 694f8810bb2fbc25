// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What tests make of the system beneath the files: special files in place of a table, a picture
// or an output, and an account without rights. One source file per system (linux/, windows/);
// where a system has no such thing the call says so and the test skips that case.

#include <QString>

namespace kviz::testsupport {

// A FIFO at `path`; false where the system has none (Windows keeps no FIFOs among files).
bool makeFifo(const QString& path);

// A device every system has, named as its programs name it: /dev/null, or NUL on Windows.
QString nullDevice();

// A symbolic link at `path` to `target` (a file, or a device such as "/dev/zero"); false where
// the tests cannot make one (Windows gives them to administrators only, and QFile::link makes a
// shortcut file there).
bool makeSymbolicLink(const QString& target, const QString& path);

// Whether the tests run as root, who may run a program as another account.
bool runAsRoot();

// Sets the Unix mode (rights and the sticky bit) of `path`; its mode, or -1 when it has none.
bool setUnixMode(const QString& path, unsigned mode);
int unixModeOf(const QString& path);

// The tests may run as root, whom no file's or folder's rights stop: what an account without
// rights meets is tried under the "nobody" account, as far as this process can switch to it.
//
//   AsUnprivileged nobody;
//   if (!nobody.ok()) QSKIP("…");
class AsUnprivileged {
public:
    AsUnprivileged();
    ~AsUnprivileged();
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;

    // False when rights cannot be tried: running as root and unable to become "nobody", or a
    // system whose rights these tests do not model.
    bool ok() const;

private:
    bool switched_ = false;
};

} // namespace kviz::testsupport
