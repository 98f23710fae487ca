/*
 * Turns distances and lengths along a strand into new lengths, lock sizes and a permission to
 * grow, by fixed thresholds. rootDistance yields the whole number that cutLength looks up in its
 * band table.
 */
#include "playarea/CutBands.h"

#include <array>
#include <climits>
#include <cmath>

namespace vellora::playarea {
namespace {

struct CutBand {
    int from, to;   // distances, both included
    // Widening matters at the edge: 0.7f is just below the double 0.7, so such a strand misses
    // that minimum.
    double minimum; // the strand must be at least this long (compared widened to double)
    float length;   // what it is cut to
};

constexpr int kFar = INT_MAX;

constexpr std::array<CutBand, 16> kCutBands = {{
    {1, 29, 0.2, 0.1f},
    {31, 59, 0.3, 0.2f},
    {61, 89, 0.4, 0.3f},
    {91, 119, 0.5, 0.4f},
    {121, 149, 0.6, 0.5f},
    {151, 179, 0.7, 0.6f},
    {181, 209, 0.8, 0.7f},
    {211, 239, 0.9, 0.8f},
    {241, 269, 1.0, 0.9f},
    {271, 299, 1.1, 1.0f},
    {301, 329, 1.2, 1.1f},
    {331, 359, 1.3, 1.2f},
    {361, 389, 1.4, 1.3f},
    {391, 409, 1.5, 1.4f},
    {411, 429, 1.6, 1.4f},
    {431, kFar, 1.7, 1.4f},
}};

} // namespace

float cutLength(int distance, float length) {
    // The negated test also returns a NaN length unchanged.
    if (!(length > kCutFloor)) return length;
    for (const CutBand& b : kCutBands) {
        if (distance < b.from || distance > b.to) continue;
        // Bands do not overlap, so the first match decides. At distance 100 a strand of 1.0
        // becomes 0.4, while one of 0.45 is under the 0.5 minimum and stays.
        return static_cast<double>(length) >= b.minimum ? b.length : length;
    }
    return length;
}

int rootDistance(engine::Vec2 root, engine::Vec2 finger) {
    return engine::truncatedInt(std::hypot(finger.x - root.x, finger.y - root.y));
}

float fallingStrandScale(float length) {
    if (length > 1.5f) return 7;
    if (length > 1.0f) return 5;
    if (length > 0.5f) return 3;
    if (length > 0.3f) return 2;
    return 1;
}

bool canGrow(float length, float designScaleY) {
    return length < kGrowLimit * designScaleY;
}

} // namespace vellora::playarea
