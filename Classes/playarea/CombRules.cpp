/*
 * Works out which strands a comb touch grabs and which way they turn, from plain values; the
 * caller keeps the grab list and the count that links touches.
 */
#include "playarea/CombRules.h"

#include <algorithm>
#include <cmath>

namespace vellora::playarea {
namespace {
constexpr int kMostCaughtBeforeReset = 3;
} // namespace

void catchStrands(const std::vector<bool>& under, std::span<int> grab, int& grabCount) {
    const std::size_t n = std::min(under.size(), grab.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!under[i]) {
            grab[i] = 0;
            continue;
        }
        grab[i] = 1;
        // From a count of 2, the second catch makes 4: that strand is still marked, then the count
        // drops to 0.
        if (++grabCount > kMostCaughtBeforeReset) {
            grabCount = 0;
            return;
        }
    }
}

float combAngle(engine::Vec2 finger, engine::Vec2 down) {
    const double dx = static_cast<double>(finger.x) - static_cast<double>(down.x);
    const double dy = static_cast<double>(finger.y) - static_cast<double>(down.y);
    // With x as the first argument, 0 is straight up and a drag of (10, 0) gives 90.
    return static_cast<float>(std::atan2(dx, dy) * 57.29578);
}

} // namespace vellora::playarea
