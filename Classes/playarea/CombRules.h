// The comb: which strands a touch catches, and where the caught strands turn to.
#pragma once

#include "engine/geometry.h"

#include <span>
#include <vector>

namespace vellora::playarea {

// A touch catches strands under the comb in index order, counting catches across touches; once
// the running count passes 3 it drops back to 0 and the scan stops there, so a touch catches one
// to four strands depending on what earlier touches left in the count. `under[i]` tells whether
// strand i is under the comb; `grab[i]` becomes 1 for a caught strand and 0 for one passed over;
// entries after the stop keep their value.
void catchStrands(const std::vector<bool>& under, std::span<int> grab, int& grabCount);

// The direction of a drag from `down` to `finger`, in degrees clockwise from straight up, in
// (-180, 180]: the rotation that lays a strand along it.
float combAngle(engine::Vec2 finger, engine::Vec2 down);

} // namespace vellora::playarea
