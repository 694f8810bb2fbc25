// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleText.h"

#include <windows.h>

namespace kviz {

void useUtf8Console() {
    // Only the console's own code page changes; output sent to a file or a pipe stays UTF-8 bytes.
    SetConsoleOutputCP(CP_UTF8);
}

} // namespace kviz
