// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TForm1.h"

#include <QByteArray>
#include <QJsonObject>

namespace kviz {

// The whole state of a form as the driver prints it: the program, the focus, every control
// (bevels left out, as they never change), the quiz counters and the current record of the table.
QJsonObject formState(const TForm1& form);

// formState as one line of compact JSON, without the line end. Raises TableError when the table's
// current record cannot be read.
QByteArray stateLine(const TForm1& form);

} // namespace kviz
