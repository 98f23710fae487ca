// Frame durations from a host's frame timestamps (nanoseconds of a monotonic clock, such as the
// Android Choreographer's or System.nanoTime()).
//
// Contract
// - frameSeconds(previous, now, longest) is the time from `previous` to `now` in seconds, held
//   to 0..longest: a clock that stood still or ran backwards gives 0, a stall gives `longest`.
//   It is exact up to double rounding and never overflows, for any two 64-bit timestamps.
#pragma once

#include <cstdint>

namespace engine {

inline double frameSeconds(std::int64_t previous, std::int64_t now, double longest) {
    if (now <= previous) return 0;
    // The difference of two int64 values always fits uint64.
    const std::uint64_t nanos = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(previous);
    const double seconds = static_cast<double>(nanos) / 1e9;
    return seconds < longest ? seconds : longest;
}

} // namespace engine
