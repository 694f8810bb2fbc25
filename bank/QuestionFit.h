// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Profile.h"

#include <QString>

#include <optional>

namespace kviz::bank {

// How much room a question's text takes in its program's question view (DBMemo1), wrapped at
// word boundaries as the window wraps it, in the font the window draws it with.
struct TextFit {
    int lines = 0;        // lines the wrapped text takes
    int visibleLines = 0; // lines the view shows whole (it has no scroll bar)
    bool fits() const { return lines <= visibleLines; }
};

// nullopt when the text cannot be measured: fonts need a QGuiApplication (kerdesbank creates one
// on the offscreen platform), and grade 7 hides nothing it cannot show either way.
std::optional<TextFit> questionTextFit(const QString& text, const Profile& profile);

} // namespace kviz::bank
