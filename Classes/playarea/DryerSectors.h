// The hair dryer's two ways of blowing: over the head it fans the strands away from the nozzle,
// quadrant by quadrant; elsewhere the side of the head it blows from lays every strand one way.
#pragma once

#include "engine/geometry.h"

#include <optional>
#include <span>
#include <vector>

namespace vellora::playarea {

// The rotation every strand takes when the dryer is at `p` (window position) off the head, on a
// window of `win`; none when the dryer is where no sector reaches. Strands point away from the
// dryer: below the head stands the hair up (0), above lays it down (180), left blows it right
// (90), right blows it left (270), the diagonals in between. Bounds are strict: a dryer exactly
// on one belongs to a later sector, if any.
std::optional<float> dryerSectorAngle(engine::Vec2 p, engine::Size win);

// One strand's turn in a fan: its new rotation and the angle recorded for it (the sweep's next
// angle, one step further on).
struct FanTurn {
    float rotation;
    float recordedAngle;
};

inline constexpr float kFanStep = 11.25f;

// The fan from a dryer at `finger` over strands rooted at `roots`, in index order. The strands of
// each quadrant around the finger take 11.25-degree steps across the quarter turn pointing away
// from it; a sweep that has passed its quarter starts over and leaves that strand as it was, as
// it does a strand level with the finger on either axis (no turn).
std::vector<std::optional<FanTurn>> fanTurns(std::span<const engine::Vec2> roots, engine::Vec2 finger);

} // namespace vellora::playarea
