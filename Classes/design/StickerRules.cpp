#include "design/StickerRules.h"

#include "engine/geometry.h"

#include <algorithm>
#include <cmath>

namespace vellora::design {

using engine::Vec2;

PinchResult pinchStep(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2, Vec2 position, float scale, float a) {
    const float now = engine::distance(p1, p2);
    const float before = engine::distance(q1, q2);
    float ratio = (now > 0 && before > 0) ? now / before : 1.0f;
    if (!std::isfinite(ratio)) ratio = 1.0f;
    const float s = std::clamp(scale * ratio, a, 3 * a);
    // A sticker that somehow lost its scale is moved with the fingers but never divided by zero.
    const float k = (scale > 0 && std::isfinite(scale)) ? s / scale : 1.0f;
    const Vec2 fromFirst = p1 + (position - q1) * k;
    const Vec2 fromSecond = p2 + (position - q2) * k;
    return {s, (fromFirst + fromSecond) * 0.5f};
}

bool stickerFollowsFinger(Vec2 p, float winHeight) {
    return p.y > winHeight * 310 / engine::kDesignHeight;
}

} // namespace vellora::design
