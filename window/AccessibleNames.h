#pragma once

#include "ControlModel.h"

#include <QString>

namespace kviz {

// What a screen reader says a control is, in Hungarian, from what the control model holds now:
// the numbers named by what they count ("8. feladat", "38 pont", "teljesítmény: 88%",
// "idő: 10:25:00"), the memo as the question, the answer box as the answer box and `javit` as
// the verdict ("helyes", "rossz válasz"). "" where the caption says it already (the buttons).
QString accessibleNameOf(const Control& c);

// The verdict `javit` shows, or "" while it shows none.
QString verdictOf(const Control& javit);

} // namespace kviz
