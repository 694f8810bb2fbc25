// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenFonts.h"

namespace kviz {

// Windows has the designed fonts: nothing to add, nothing to substitute.
void installScreenFonts() {}

} // namespace kviz
