#pragma once

namespace kviz::editor {

// Start-up of the question editor: `kerdesszerkeszto [TABLE.DB]` opens the table given, else the
// bank last worked on, else a new bank for grade 5.
int runEditor(int argc, char** argv);

} // namespace kviz::editor
