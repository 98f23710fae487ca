// How far from a strand's root the blades pass decides how long the strand stays: the cut bands
// of the scissors and the trimmer, the size of the lock that falls away, and the rule the hair
// oil grows by.
//
// Lengths are a long strand's vertical scale (1 = as built on the 768 x 1024 window); distances
// are whole scene units from the root to the finger.
#pragma once

#include "engine/geometry.h"

namespace vellora::playarea {

// A strand is only cut while it is longer than this.
inline constexpr float kCutFloor = 0.2f;
// What the razor leaves, and the smallest cut of the bands.
inline constexpr float kShavedLength = 0.1f;

// The length a blade passing `distance` from the root leaves. Each 30-unit band (the last ones
// narrower) cuts to its own length, but only a strand at least as long as the band's minimum;
// a cut never lengthens a strand, and the distances between bands (0, 30, 60 ... 390, 410, 430)
// leave it as it is. A strand of kCutFloor or less is never cut.
float cutLength(int distance, float length);

// The whole distance from a strand's root to the finger, truncated. A finger beyond int's reach
// counts as INT_MAX away (the last band); a broken (NaN) one as 0, between the bands, so it cuts
// nothing.
int rootDistance(engine::Vec2 root, engine::Vec2 finger);

// The uniform scale of the falling lock cut from a strand now `length` long: longer hair drops a
// bigger lock.
float fallingStrandScale(float length);

// Hair oil grows a strand by this much per drag step while it is shorter than kGrowLimit times
// the vertical design scale.
inline constexpr float kGrowStep = 0.1f;
inline constexpr float kGrowLimit = 1.5f;
bool canGrow(float length, float designScaleY);

} // namespace vellora::playarea
