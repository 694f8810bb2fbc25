// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tabla.h"

#include "Paths.h"
#include "RandomSource.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kviz {

Tabla::Tabla(Opener opener) : opener_(std::move(opener)) {}

void Tabla::open() {
    if (source_)
        return;
    source_ = opener_();
    if (!source_)
        throw TableError(msg::TableNotOpened, {}, "opener returned null");
    current_ = -1;
    offsetsWith_.clear();
    first();
}

std::int32_t Tabla::recordCount() const {
    return source_ ? source_->recordCount() : 0;
}

bool Tabla::hasCurrent() const {
    return source_ && current_ >= 0;
}

void Tabla::setCurrent(std::int32_t row) {
    current_ = row;
    if (moved_)
        moved_();
}

void Tabla::first() {
    if (!source_)
        return;
    setCurrent(source_->recordCount() > 0 ? 0 : -1);
}

void Tabla::moveBy(std::int32_t k) {
    if (!source_ || k == 0)
        return;
    const std::int32_t count = source_->recordCount();
    if (count <= 0) {
        current_ = -1;
        return;
    }
    // 64-bit sum: a large k must stop on the last record, not wrap around.
    std::int64_t target = static_cast<std::int64_t>(std::max(current_, 0)) + k;
    target = std::clamp<std::int64_t>(target, 0, count - 1);
    if (target != current_)
        setCurrent(static_cast<std::int32_t>(target));
}

void Tabla::goToRandomRecord(RandomSource& random) {
    first();
    moveBy(random.next(recordCount()));
}

const std::vector<std::int32_t>& Tabla::offsetsWith(QuestionField field, std::int32_t value) const {
    const auto key = std::make_pair(field, value);
    if (auto it = offsetsWith_.find(key); it != offsetsWith_.end())
        return it->second;
    std::vector<std::int32_t> offsets;
    const std::int32_t count = recordCount();
    for (std::int32_t row = 0; row < count; ++row) {
        // A value that cannot be read matches none: the quiz meets its error only where it reads
        // that record itself.
        try {
            const std::optional<double> v = source_->number(row, field);
            if ((v ? roundToInt32(*v, questionFieldName(field), row, source_->fileName()) : 0) ==
                value)
                offsets.push_back(row);
        } catch (const Error&) {
        }
    }
    return offsetsWith_.emplace(key, std::move(offsets)).first->second;
}

std::int32_t Tabla::offset() const {
    return hasCurrent() ? current_ : -1;
}

namespace {

// A number as a teacher reads it: with Hungarian digit grouping, never "1e+10".
QString shownNumber(double value) {
    if (std::isnan(value))
        return render(msg::NumberNotANumber, {});
    if (std::isinf(value))
        return render(value > 0 ? msg::NumberInfinite : msg::NumberMinusInfinite, {});
    if (std::abs(value) >= 1e15)
        return render(
            msg::NumberOfDigits,
            {QString::number(static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1)});
    return QLocale(QLocale::Hungarian).toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

std::int32_t roundToInt32(double value, const QString& fieldName, std::int32_t row,
                          const QString& file) {
    const double r = std::nearbyint(value); // the default rounding mode is half to even
    if (!std::isfinite(r) || r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        throw TableError(file.isEmpty() ? msg::NumberOutOfRange : msg::NumberOutOfRangeInTable,
                         {QString::number(row + 1), fieldName, shownNumber(value), shownPath(file)},
                         "number out of the 32-bit range");
    return static_cast<std::int32_t>(r);
}

std::int32_t Tabla::readInt(QuestionField field) const {
    if (!hasCurrent())
        return 0;
    const std::optional<double> v = source_->number(current_, field);
    return v ? roundToInt32(*v, questionFieldName(field), current_, source_->fileName()) : 0;
}

QString Tabla::readText(QuestionField field) const {
    return hasCurrent() ? source_->text(current_, field) : QString();
}

QString Tabla::memoText() const {
    return readText(QuestionField::Memo);
}

QByteArray Tabla::picture() const {
    if (!hasCurrent())
        return {};
    const PictureVerdict stored = judgeStoredPicture(source_->blob(current_, QuestionField::Kep));
    if (!stored.problem.isEmpty()) {
        const QString file = source_->blobFileName();
        throw TableError(file.isEmpty() ? msg::PictureDamaged : msg::PictureDamagedInFile,
                         {QString::number(current_ + 1), stored.problem, shownPath(file)},
                         "damaged picture");
    }
    return stored.bitmap;
}

} // namespace kviz
