// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>

namespace kviz {

// The program's one random generator. Handlers that draw re-seed it from the clock first, so a
// pupil never sees the same sequence twice; tests and the driver queue the values they want.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // A uniformly distributed integer r with 0 <= r < bound; 0 when bound <= 0.
    virtual std::int32_t next(std::int32_t bound) = 0;
};

// Production generator, re-seeded from a high-resolution clock.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    void reseed() override;
    std::int32_t next(std::int32_t bound) override;

private:
    std::mt19937 engine_;
};

// Hands out queued values (each taken modulo the bound); once the queue is empty it draws from a
// SystemRandom. A draw with bound 0 takes no queued value.
class ScriptedRandom final : public RandomSource {
public:
    void queue(std::int64_t value) { queued_.push_back(value); }
    std::size_t pending() const { return queued_.size(); }
    void reseed() override { fallback_.reseed(); }
    std::int32_t next(std::int32_t bound) override;

private:
    std::deque<std::int64_t> queued_;
    SystemRandom fallback_;
};

} // namespace kviz
