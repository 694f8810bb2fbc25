// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kviz {

// A path as the person reading a message knows it: with the system's own separators.
QString shownPath(const QString& path);

} // namespace kviz
