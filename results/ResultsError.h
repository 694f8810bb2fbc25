// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CoreMessages.h"
#include "Error.h"

namespace kviz {

// A result that could not be stored or a results file that could not be read, naming the file
// and the cause.
class ResultsError : public Error {
public:
    using Error::Error;
};

} // namespace kviz
