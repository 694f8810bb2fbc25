// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kviz {

// A command-line tool prints its Hungarian text as UTF-8. A Windows console starts in the DOS code
// page of the machine (852 on a Hungarian one), so it is told to show UTF-8; elsewhere the
// terminal already does. One source file per system (linux/, windows/ConsoleText.cpp).
void useUtf8Console();

} // namespace kviz
