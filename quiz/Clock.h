// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTime>

#include <optional>

namespace kviz {

// The time of day as the window's clock reads it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QTime timeOfDay() const = 0;
};

class SystemClock final : public Clock {
public:
    QTime timeOfDay() const override { return QTime::currentTime(); }
};

// Reads a set time once one is set, the real time of day before that.
class SettableClock final : public Clock {
public:
    void set(QTime time) { time_ = time; }
    QTime timeOfDay() const override { return time_ ? *time_ : QTime::currentTime(); }

private:
    std::optional<QTime> time_;
};

} // namespace kviz
