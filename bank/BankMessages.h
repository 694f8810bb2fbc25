#pragma once

#include "Error.h"

// The wording of the question-bank library's errors: writing a table, CSV files, pictures.
namespace kviz::msg {

// --- Writing a table ---

// --- CSV files ---

// --- Pictures ---

} // namespace kviz::msg
