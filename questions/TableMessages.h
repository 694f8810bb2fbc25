#pragma once

#include "Error.h"

// The wording of the table engine's errors: the alias file, finding the table, the table's files,
// its pictures and the values the quiz reads. A throw site names one of these and its values.
namespace kviz::msg {

// --- The alias file ---

// --- Finding the table in the alias's folder ---

// --- The table's files (.DB and .MB) ---

// --- Pictures ---

// --- Values the quiz reads ---

} // namespace kviz::msg
