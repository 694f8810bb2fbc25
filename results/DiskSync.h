// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>

namespace kviz {

// Puts what was written into the open `file` on the disk (or the file server) before it returns,
// so that a machine switched off right after a test keeps its result. False, with errno set, when
// the system says it could not. One source file per system (linux/, windows/).
bool syncToDisk(QFile& file);

} // namespace kviz
