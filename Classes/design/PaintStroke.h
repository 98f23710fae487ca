// Where the brush is stamped along one drag step of the finger.
//
// From the previous point q to the current point p the brush is stamped about one unit apart:
// for n = floor(d) down to 0 at p + (q - p) x n / d, where d is the distance. The first dab lies
// at or just short of q, the last exactly at p, and a step of no length stamps one dab at p.
// A step of non-finite length (a bad touch point) also stamps only at p, never at infinity.
//
// Only the dabs that can leave paint are stamped: those inside `area` (the canvas grown by the
// brush's reach). The others are counted instead, run by run, in their place in the order, so a
// step that starts or ends far beyond the window (a finger that slid off a huge host view, a
// point a host made up) costs what its visible part costs, and whatever follows each dab (the
// multicolour walk) still sees every one of them.
#pragma once

#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vellora::design {

// Number of dabs a step of length d has, visible or not: a whole number, far beyond int's range
// for a step from one end of the float range to the other.
inline double dabCount(float d) {
    return (d > 0 && std::isfinite(d)) ? std::floor(static_cast<double>(d)) + 1 : 1;
}

namespace detail {

// The part [t0, t1] of the segment from `from` along `dir` (t in 0..1) that lies in `area`;
// false when none does.
inline bool clipToArea(engine::Vec2 from, engine::Vec2 dir, const engine::Rect& area, double& t0,
                       double& t1) {
    t0 = 0;
    t1 = 1;
    const double start[2] = {from.x, from.y}, step[2] = {dir.x, dir.y};
    const double lo[2] = {area.minX(), area.minY()}, hi[2] = {area.maxX(), area.maxY()};
    for (int axis = 0; axis < 2; ++axis) {
        if (step[axis] == 0) {
            if (!(start[axis] >= lo[axis] && start[axis] <= hi[axis])) return false;
            continue;
        }
        double enter = (lo[axis] - start[axis]) / step[axis];
        double exit = (hi[axis] - start[axis]) / step[axis];
        if (enter > exit) std::swap(enter, exit);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, exit);
    }
    return t0 <= t1;
}

} // namespace detail

// stamp(at) for each dab inside `area`, skipped(count) for each run of dabs outside it (count >= 1,
// a whole number held in a double), in the order the dabs come.
template <class Stamp, class Skip>
void forEachDab(engine::Vec2 p, engine::Vec2 q, const engine::Rect& area, Stamp&& stamp, Skip&& skipped) {
    const float d = engine::distance(p, q);
    if (!(d > 0) || !std::isfinite(d)) {
        stamp(p);
        return;
    }
    const engine::Vec2 back = q - p;
    // Dab n lies at t = n / d from p towards q; the ones inside the area have n in [lo, hi].
    const double last = std::floor(static_cast<double>(d));
    double t0 = 0, t1 = 0;
    double lo = 0, hi = -1;
    if (detail::clipToArea(p, back, area, t0, t1)) {
        lo = std::max(0.0, std::ceil(t0 * d));
        hi = std::min(last, std::floor(t1 * d));
    }
    if (!(lo <= hi)) {
        skipped(last + 1);
        return;
    }
    // A line crosses the area in fewer dabs than the area's width plus height; beyond 2^53 units
    // the clip's rounding may widen the run, so it is held to that.
    const double most = std::floor(static_cast<double>(area.size.width) + area.size.height) + 2;
    if (hi - lo + 1 > most) lo = hi - most + 1;
    if (hi < last) skipped(last - hi);
    const auto run = static_cast<std::int64_t>(hi - lo);
    for (std::int64_t k = 0; k <= run; ++k) {
        const double n = hi - static_cast<double>(k);
        const float t = static_cast<float>(n) / d;
        stamp(n == 0 ? p : p + back * t);
    }
    if (lo > 0) skipped(lo);
}

} // namespace vellora::design
