/*
 * Turns a style family and a list of strand colours into ready-made endless loops. build makes the
 * file names through styleFrames and stores one loop per strand; `of` looks them up by the
 * strand's place in that list.
 */
#include "playarea/StyleAnimations.h"

#include "playarea/PlayareaState.h"

namespace vellora::playarea {
namespace {

struct FamilyFrames {
    const char* prefix;
    int frames;
};

// Rows follow the order of StyleFamily, whose value is the index: Curl is 2 and picks
// "hair_curly".
constexpr std::array<FamilyFrames, 3> kFamilies = {{
    {"hair_blow_animation", 4},
    {"hair_stright", 3},
    {"hair_curly", 3},
}};

std::size_t slot(StyleFamily f) {
    return static_cast<std::size_t>(f);
}

} // namespace

std::vector<std::string> styleFrames(StyleFamily family, int colour) {
    std::vector<std::string> names;
    if (colour < 0 || colour >= kSwatchCount) return names;
    const FamilyFrames& f = kFamilies[slot(family)];
    // Frame numbers start at 1: Curl in colour 5 gives hair_curly5_1.png to hair_curly5_3.png.
    for (int frame = 1; frame <= f.frames; ++frame)
        names.push_back(f.prefix + std::to_string(colour) + "_" + std::to_string(frame) + ".png");
    return names;
}

void StyleAnimations::build(StyleFamily family, std::span<const int> colours) {
    std::vector<StrandLoop>& set = sets_[slot(family)];
    // Drops the family's old loops, so pointers fetched earlier through `of` must be fetched
    // again.
    set.clear();
    set.reserve(colours.size());
    for (int colour : colours) {
        StrandLoop loop;
        loop.animation = engine::Animation::createWithFileNames(styleFrames(family, colour), kFrameSeconds);
        loop.once = engine::Animate::create(loop.animation);
        loop.forever = engine::RepeatForever::create(loop.once);
        set.push_back(std::move(loop));
    }
}

engine::RepeatForever* StyleAnimations::of(StyleFamily family, std::size_t strand) const {
    const std::vector<StrandLoop>& set = sets_[slot(family)];
    return strand < set.size() ? set[strand].forever.get() : nullptr;
}

} // namespace vellora::playarea
