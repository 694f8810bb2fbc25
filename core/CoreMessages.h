#pragma once

#include "Error.h"

// The wording of the errors that belong to no one layer.
namespace kviz::msg {

// A message still worded where it is raised; each layer moves its wording into its own catalogue.
inline constexpr ErrorKind Worded{"worded", "%1"};

inline constexpr ErrorKind OutOfMemory{"out-of-memory", "Elfogyott a memória."};
inline constexpr ErrorKind Unexpected{"unexpected", "Váratlan hiba: %1"};

} // namespace kviz::msg
