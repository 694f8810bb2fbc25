// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomSource.h"

#include <chrono>

namespace kviz {

SystemRandom::SystemRandom() {
    reseed();
}

void SystemRandom::reseed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seq);
}

std::int32_t SystemRandom::next(std::int32_t bound) {
    if (bound <= 0)
        return 0;
    std::uniform_int_distribution<std::int32_t> dist(0, bound - 1);
    return dist(engine_);
}

std::int32_t ScriptedRandom::next(std::int32_t bound) {
    if (bound <= 0)
        return 0;
    if (queued_.empty())
        return fallback_.next(bound);
    const std::int64_t v = queued_.front();
    queued_.pop_front();
    // A mathematical modulo, so that a negative queued value still lands inside 0 .. bound-1.
    const std::int64_t r = ((v % bound) + bound) % bound;
    return static_cast<std::int32_t>(r);
}

} // namespace kviz
