// The looping frame animations the styling tools play on the strands: the blow frames of the
// dryer, the straight frames of the straightener and the curl frames of the curling iron, one
// set per strand in that strand's colour.
//
// Contract
// - build(family, colours) replaces that family's set: one animation per strand, 0.03 s a frame,
//   with the family's frames in the strand's colour; a colour outside 0 .. 59 gives that strand
//   an animation with no frames, which shows nothing new.
// - of(family, i) is strand i's endless loop, or null before the family was first built or for
//   an index it does not have. The loops are owned here; running one on its strand is the
//   caller's business (a loop runs on one strand at a time).
#pragma once

#include "engine/actions.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace vellora::playarea {

enum class StyleFamily { Blow, Straight, Curl };

// The frame names of a family in one colour ("hair_blow_animation3_1.png" ...).
std::vector<std::string> styleFrames(StyleFamily family, int colour);

class StyleAnimations {
public:
    static constexpr float kFrameSeconds = 0.03f;

    void build(StyleFamily family, std::span<const int> colours);
    engine::RepeatForever* of(StyleFamily family, std::size_t strand) const;

private:
    struct StrandLoop {
        engine::RefPtr<engine::Animation> animation;
        engine::RefPtr<engine::Animate> once;
        engine::RefPtr<engine::RepeatForever> forever;
    };
    std::array<std::vector<StrandLoop>, 3> sets_;
};

} // namespace vellora::playarea
