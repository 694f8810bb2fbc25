// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

#include <QMetaType>

// Lets a test's data table name the kind of error a row expects: `&msg::AliasNotDefined`.
Q_DECLARE_METATYPE(const kviz::ErrorKind*)
