// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CoreMessages.h"
#include "Error.h"

namespace kviz {

// An error of the table engine: the alias, the table's files, a field or a record.
class TableError : public Error {
public:
    using Error::Error;
};

} // namespace kviz
