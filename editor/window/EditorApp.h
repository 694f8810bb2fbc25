// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kviz::editor {

// Start-up of the question editor: `kerdesszerkeszto [TABLE.DB]` opens the table given, else the
// bank last worked on, else a new bank for grade 5.
int runEditor(int argc, char** argv);

// `--help` and `--version`: the one line the editor answers on standard output instead of opening
// its window, as the quiz programs do; nullopt for any other arguments.
std::optional<QString> infoOptionAnswer(const QStringList& arguments);

} // namespace kviz::editor
