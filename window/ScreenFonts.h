#pragma once

#include "Looks.h"

#include <QFont>

namespace kviz {

// Makes the stand-in fonts known to the application (Tahoma ships outside fontconfig's folders,
// with Wine's fonts) and maps the designed families onto them. Safe to call more than once.
void installScreenFonts();

// The font a control is drawn with: the stand-in family at the designed character height in
// device-independent pixels, so text and controls scale together on high-DPI screens.
QFont screenFont(const FontLook& look);

} // namespace kviz
