/*
 * Each phase moves one channel and pins the other two at 0 or 255, handing over when the moving
 * channel reaches its limit.
 */
#include "design/RainbowCycle.h"

namespace vellora::design {

void stepRainbow(RainbowColour& c) {
    switch (c.phase) {
    case 2:
        c.r -= 1, c.g = 0, c.b = 255;
        if (c.r <= 0) c.phase = 3;
        break;
    case 3:
        c.g += 1, c.r = 0, c.b = 255;
        if (c.g >= 255) c.phase = 4;
        break;
    case 4:
        c.b -= 1, c.g = 255, c.r = 0;
        if (c.b <= 0) c.phase = 5;
        break;
    case 5:
        c.r += 1, c.g = 255, c.b = 0;
        if (c.r >= 255) c.phase = 6;
        break;
    case 6:
        c.g -= 1, c.b = 0, c.r = 255;
        if (c.g <= 0) c.phase = 1;
        break;
    // Phase 1 shares this branch with stray values; blue climbs on from its current value.
    default:
        c.phase = 1;
        c.r = 255, c.g = 0, c.b += 1;
        if (c.b >= 255) c.phase = 2;
        break;
    }
}

} // namespace vellora::design
