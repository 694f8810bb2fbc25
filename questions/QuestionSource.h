// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuestionRules.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kviz {

// An opened question table: its fields already checked, its records in the table's own order.
// Rows are offsets from the first record (0 .. recordCount()-1). Any read may raise TableError when
// the files turn out to be damaged or changed under the program.
class QuestionSource {
public:
    virtual ~QuestionSource() = default;
    virtual std::int32_t recordCount() const = 0;
    // Válasz, Feladat, Tema; nullopt for an empty (null) value.
    virtual std::optional<double> number(std::int32_t row, QuestionField field) const = 0;
    // Szoveg, Memo and KepLeiras, converted from the table's code page; "" for a null value or a
    // field the table does not have.
    virtual QString text(std::int32_t row, QuestionField field) const = 0;
    // Kép exactly as stored (the optional 8-byte header included); empty for null or no such field.
    virtual QByteArray blob(std::int32_t row, QuestionField field) const = 0;
    // The files the values come from, for messages; "" when they come from memory.
    virtual QString fileName() const { return {}; }
    virtual QString blobFileName() const { return {}; }
};

} // namespace kviz
