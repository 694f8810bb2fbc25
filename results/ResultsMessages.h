#pragma once

#include "Error.h"

// The wording of the results' errors: storing a finished test, reading the results files.
namespace kviz::msg {

// --- Storing a result ---

// --- Reading results files ---

} // namespace kviz::msg
