// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kviz {

struct Profile;

// `--help` and `--version`: the one line a program answers on standard output instead of opening
// its window, so a technician can ask an installed program what it is from a terminal without a
// screen. Any other argument is left to start-up as before; the first of the two that appears
// answers. `arguments` holds the arguments after the program's name.
std::optional<QString> infoOptionAnswer(const QStringList& arguments, const Profile& profile);

} // namespace kviz
