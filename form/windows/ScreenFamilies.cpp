// SPDX-License-Identifier: GPL-3.0-or-later
#include "Looks.h"

namespace kviz {

// Windows has the designed fonts themselves.
QString screenFamilyFor(const QString& designedFamily) {
    return designedFamily;
}

} // namespace kviz
