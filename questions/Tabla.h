// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PictureCheck.h"
#include "QuestionSource.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kviz {

class RandomSource;

// The question table as the quiz sees it: opened on first use, never written, never closed before
// the window goes away. Reads while closed (or on an empty table) give 0 and "".
class Tabla {
public:
    using Opener = std::function<std::unique_ptr<QuestionSource>()>;

    explicit Tabla(Opener opener);

    // Opens the table if it is closed and makes the first record current; does nothing when open.
    // Raises TableError and stays closed when the table cannot be opened.
    void open();
    bool active() const { return source_ != nullptr; }

    std::int32_t recordCount() const;
    void first();
    // Moves k records forward (backward for k < 0), stopping on the last (first) record.
    void moveBy(std::int32_t k);
    void next() { moveBy(1); }
    // Go to the first record, then k := random(recordCount), then move forward k records.
    void goToRandomRecord(RandomSource& random);

    // Offset of the current record from the first, or -1 while closed or empty.
    std::int32_t offset() const;

    // A number field as a 32-bit integer, rounded half to even; 0 for null.
    std::int32_t readInt(QuestionField field) const;
    // A text field; "" for null.
    QString readText(QuestionField field) const;

    // What the read-only views show of the current record.
    QString memoText() const;
    // The current record's picture as a BMP file image, the optional 8-byte header removed, once
    // judged fit to be drawn; TableError naming the record when it is damaged.
    QByteArray picture() const;

    // Offsets of the records whose field reads as `value`, in table order (a value that cannot be
    // read matches none). Worked out once per field and value while the table stays open, so
    // handlers can ask it freely.
    const std::vector<std::int32_t>& offsetsWith(QuestionField field, std::int32_t value) const;

    // Called whenever the current record changes, and whenever the table goes to its first record.
    void setMoveListener(std::function<void()> listener) { moved_ = std::move(listener); }

private:
    void setCurrent(std::int32_t row);
    bool hasCurrent() const;

    Opener opener_;
    std::unique_ptr<QuestionSource> source_;
    std::int32_t current_ = -1;
    std::function<void()> moved_;
    mutable std::map<std::pair<QuestionField, std::int32_t>, std::vector<std::int32_t>>
        offsetsWith_;
};

// Round half to even into a 32-bit integer; TableError naming `file` (when given), the record
// and the field for a value outside the 32-bit range.
std::int32_t roundToInt32(double value, const QString& fieldName, std::int32_t row,
                          const QString& file = {});

} // namespace kviz
