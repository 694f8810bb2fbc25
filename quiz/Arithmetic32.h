// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kviz {

// The quiz counts in 32-bit signed integers that wrap around on overflow, as the programs always
// have. Doing the sums in unsigned arithmetic keeps the wrap-around well defined.
inline std::int32_t add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t sub32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t mul32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// (points × 100) div maxPoints: a wrapping 32-bit product, a division truncating toward zero.
// Callers make sure maxPoints is not 0; the 64-bit quotient keeps even INT_MIN div -1 defined.
inline std::int32_t percentOf(std::int32_t points, std::int32_t maxPoints) {
    const std::int64_t quotient = static_cast<std::int64_t>(mul32(points, 100)) / maxPoints;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(quotient));
}

} // namespace kviz
