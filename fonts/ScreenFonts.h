// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Looks.h"

#include <QByteArray>
#include <QFont>

namespace kviz {

// Makes the stand-in fonts known to the application (Tahoma ships outside fontconfig's folders,
// with Wine's fonts) and maps the designed families onto them; on Windows, which has the designed
// fonts, it does nothing. Safe to call more than once.
void installScreenFonts();

// The designed desktop laid text out in the font's Windows cell: usWinAscent above the baseline
// and usWinDescent below it, the internal leading that holds the accents of capitals included.
// Wine's Tahoma gives smaller metrics elsewhere: its outlines ask for the typographic ones
// (USE_TYPO_METRICS) and its bitmap strikes (13 pixels and other small sizes) carry line metrics
// of their own, both ending below the accents, so a label cut them off. This returns a copy of a
// TrueType font that reports the Windows cell everywhere: the flag cleared, the horizontal
// header and each strike's line metrics set to the same ascent and descent. A table that is
// missing or too short is left alone.
QByteArray withWindowsCell(QByteArray font);

// The font a control is drawn with: the stand-in family at the designed character height in
// device-independent pixels, so text and controls scale together on high-DPI screens.
QFont screenFont(const FontLook& look);

} // namespace kviz
