// One frame of the dress-up edit buttons, as plain arithmetic on an accessory's rotation and
// scale. `a` is the design scale average (designScaleX + designScaleY) / 2, the scale an
// accessory is worn at.
//
// The bounds are tested before the step, so the last step may overshoot a bound by less than
// one step; both axes always move by the same amount, so an accessory whose axes differ keeps
// the difference.
#pragma once

namespace vellora::playarea {

inline constexpr float kEditTurnDegrees = 2.0f; // per frame: 120 degrees a second at 60 frames
inline constexpr float kEditZoomStep = 0.01f;   // per frame, times a
inline constexpr float kEditLargest = 1.4f;     // times a
inline constexpr float kEditSmallest = 0.5f;    // times a

struct AccessoryScale {
    float x;
    float y;
    friend constexpr bool operator==(AccessoryScale, AccessoryScale) = default;
};

// Clockwise (right) or anticlockwise (left) by one step.
constexpr float turnedRight(float rotation) {
    return rotation + kEditTurnDegrees;
}
constexpr float turnedLeft(float rotation) {
    return rotation - kEditTurnDegrees;
}

// Grows both axes by one step while both are still below the largest size.
constexpr AccessoryScale zoomedIn(AccessoryScale s, float a) {
    if (s.x < kEditLargest * a && s.y < kEditLargest * a)
        return {s.x + kEditZoomStep * a, s.y + kEditZoomStep * a};
    return s;
}

// Shrinks both axes by one step while both are still above the smallest size.
constexpr AccessoryScale zoomedOut(AccessoryScale s, float a) {
    if (s.x > kEditSmallest * a && s.y > kEditSmallest * a)
        return {s.x - kEditZoomStep * a, s.y - kEditZoomStep * a};
    return s;
}

} // namespace vellora::playarea
