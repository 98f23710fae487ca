// Where the brush is stamped along one drag step of the finger.
//
// From the previous point q to the current point p the brush is stamped about one unit apart:
// for n = floor(d) down to 0 at p + (q - p) x n / d, where d is the distance. The first dab lies
// at or just short of q, the last exactly at p, and a step of no length stamps one dab at p.
// A step of non-finite length (a bad touch point) also stamps only at p, never at infinity.
#pragma once

#include "engine/geometry.h"

#include <cmath>

namespace decor {

// Number of dabs forEachDab stamps for a step of length d.
inline int dabCount(float d) {
    return (d > 0 && std::isfinite(d)) ? static_cast<int>(std::floor(d)) + 1 : 1;
}

template <class Stamp> void forEachDab(engine::Vec2 p, engine::Vec2 q, Stamp&& stamp) {
    const float d = engine::distance(p, q);
    if (!(d > 0) || !std::isfinite(d)) {
        stamp(p);
        return;
    }
    const engine::Vec2 back = q - p;
    for (int n = static_cast<int>(std::floor(d)); n >= 0; --n) {
        const float t = static_cast<float>(n) / d;
        stamp(n == 0 ? p : p + back * t);
    }
}

} // namespace decor
