// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlModel.h"

#include <QString>

namespace kviz {

// What a screen reader says control `name` is, in Hungarian, from what the control model holds
// now: the numbers named by what they count ("8. feladat", "38 pont", "teljesítmény: 88%"), the
// clock by what it shows ("idő"; its value is its text), the memo as the question, the answer box
// as the answer box, `javit` as the verdict ("helyes", "rossz válasz") and the caption
// "A helyes válasz:" with the answer `helyesen` shows. "" where the caption says it already (the
// buttons).
QString accessibleNameOf(const ControlModel& model, const QString& name);

// What a screen reader says of control `name` beyond its name: the picture's description for
// the question's picture; "" for the others.
QString accessibleDescriptionOf(const ControlModel& model, const QString& name);

// The verdict `javit` shows, or "" while it shows none.
QString verdictOf(const Control& javit);

} // namespace kviz
