#pragma once

#include "CoreMessages.h"
#include "Error.h"

namespace kviz {

// An error of the table engine: the alias, the table's files, a field or a record.
class TableError : public Error {
public:
    using Error::Error;
    TableError(QString message, std::string detail = {})
        : Error(msg::Worded, {std::move(message)}, std::move(detail)) {}
};

} // namespace kviz
