// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kviz {

// The name of the account the program runs as, as the system knows it; empty when the system
// cannot say. One source file per system (linux/, windows/).
QString systemAccountName();

} // namespace kviz
