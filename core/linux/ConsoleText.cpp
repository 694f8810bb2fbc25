// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleText.h"

namespace kviz {

void useUtf8Console() {}

} // namespace kviz
