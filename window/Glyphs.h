// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlModel.h"

#include <QIcon>

namespace kviz {

// The glyph of a bit-button kind: a check mark for bkOK, a no-entry sign for bkNo, circular
// arrows for bkRetry; none for a button without a kind.
QIcon glyphFor(ButtonKind kind);

} // namespace kviz
