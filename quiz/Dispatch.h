// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kviz {

// Runs one handler to its end. An error escaping it is caught here, and only here: its message
// is returned for the host to show (the window's error box, the driver's "error:" line). What the
// handler changed before the error stays.
std::optional<QString> runGuarded(const std::function<void()>& handler);

} // namespace kviz
