// The multicolour pencil's colour walk: round the edge of the RGB colour wheel one channel
// step at a time, red -> magenta -> blue -> cyan -> green -> yellow -> red. A full turn is
// 6 x 255 = 1530 steps and ends where it began.
#pragma once

namespace vellora::design {

struct RainbowColour {
    int r = 255, g = 0, b = 0;
    int phase = 1; // 1..6, which edge of the wheel the walk is on
    friend bool operator==(const RainbowColour&, const RainbowColour&) = default;
};

inline constexpr int kRainbowTurn = 6 * 255;

// One step of the walk. A colour whose phase is outside 1..6 starts again from phase 1.
void stepRainbow(RainbowColour& c);

} // namespace vellora::design
