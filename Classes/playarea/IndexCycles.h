// The numbered picture families the child steps through with one button each: accessories and
// backdrops. A press moves to the next number; past the family's last number the cycle starts
// again at its wrap value (0, the empty picture, for what can be taken off; 1 for the shirt or
// dress, which is always worn).
#pragma once

namespace vellora::playarea {

// The number after `index`: `wrap` once `index` is greater than `limit`, else index + 1. So with
// limit 14 and wrap 0 the presses show 1, 2, ... 15, 0, 1, ...
constexpr int nextInCycle(int index, int limit, int wrap) {
    return index > limit ? wrap : index + 1;
}

// The salon backdrops "Play_BackGround%d.png": 1 ... 16, then 0 again.
inline constexpr int kBackdropCycleLimit = 15;
constexpr int nextBackdropIndex(int index) {
    return nextInCycle(index, kBackdropCycleLimit, 0);
}

} // namespace vellora::playarea
