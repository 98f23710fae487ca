// How a sticker answers the fingers: the two-finger pinch and the one-finger drag.
//
// Points are scene coordinates (y up). `a` is the screen's uniform scale reference
// ((winWidth / 768 + winHeight / 1024) / 2), which is also a new sticker's scale.
#pragma once

#include "engine/geometry.h"

namespace vellora::design {

struct PinchResult {
    float scale = 1;
    engine::Vec2 position;
};

// One pinch step of the sticker at `position` with scale `scale`, the two fingers having moved
// from q1, q2 to p1, p2 (p1 and q1 belong to the same finger). The scale follows the change of
// the finger distance and stays within a .. 3a; a step where either distance is zero keeps the
// ratio at 1. The sticker keeps its place relative to each finger, averaged over the two. The
// result does not depend on which finger is called the first.
PinchResult pinchStep(engine::Vec2 p1, engine::Vec2 q1, engine::Vec2 p2, engine::Vec2 q2,
                      engine::Vec2 position, float scale, float a);

// A dragged sticker follows the finger only above the panels at the bottom of the screen
// (y 310 in design units).
bool stickerFollowsFinger(engine::Vec2 p, float winHeight);

// A dragged sticker faces the way it is moving: mirrored while the finger moves right.
inline bool stickerMirrored(engine::Vec2 p, engine::Vec2 q) {
    return p.x > q.x;
}

} // namespace vellora::design
