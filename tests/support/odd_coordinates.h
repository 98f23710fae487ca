// Coordinates a host may hand over that no finger makes: NaN, the infinities, points far beyond
// the window (a driver's garbage, a view far larger than the game's, a bad cast on the Java side),
// the ends of the float range, the smallest denormal and minus zero. The touch-stream fuzz target
// and the monkey both send them; each adds rows of its own with withOddCoordinates.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace testsupport {

inline constexpr std::array<float, 13> kOddCoordinates = {
    std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    1e8f,
    -1e8f,
    2.1e9f,
    -2.1e9f,
    3e9f,
    -1e19f,
    3e38f,
    -std::numeric_limits<float>::max(),
    std::numeric_limits<float>::denorm_min(),
    -0.0f,
};

// kOddCoordinates followed by `extra`, in that order.
template <std::size_t N>
constexpr std::array<float, kOddCoordinates.size() + N>
withOddCoordinates(const std::array<float, N>& extra) {
    std::array<float, kOddCoordinates.size() + N> all{};
    std::copy(kOddCoordinates.begin(), kOddCoordinates.end(), all.begin());
    std::copy(extra.begin(), extra.end(), all.begin() + kOddCoordinates.size());
    return all;
}

} // namespace testsupport
