// The character's hair: a long strand and a short stub per root of the shared root table.
//
// Contract
// - setCharacterShortHair() adds the N stubs, then setCharacterHair() the N long strands, all
//   at z-order 0, so every long strand draws above every stub and a higher index above a lower
//   one. They run once, during the build, in that order.
// - A long strand is anchored at the middle of its bottom edge (the root); its vertical scale is
//   its length; rotation 0 stands it straight up, 90 points right, 180 down, 270 left.
// - Strand nodes are named "longStrands[i]" and "shortStrands[i]".
// - Wet and dry are only a tint of the picture: the shower wets the strands it turns down
//   (darker and cooler, as soaked hair looks), the dryer dries the strands it blows.
#pragma once

#include "engine/color.h"

#include <cstddef>
#include <string>

namespace vellora::playarea {

inline constexpr engine::Color3B kWetHairTint{168, 176, 200};
inline constexpr engine::Color3B kDryHairTint{255, 255, 255};

class Playarea;

class HairField {
public:
    explicit HairField(Playarea& pa) : pa_(pa) {}

    void setCharacterShortHair();
    void setCharacterHair();

    // The picture a strand rests on: frame 1 of its curled or straight family in its colour.
    std::string restingImage(int index) const;
    std::string shortImage(int index) const;
    // Freezes every long strand on the frame it shows.
    void stopAllStrandActions();
    // Whether the finger's probe overlaps long strand i, hidden or not.
    bool underFinger(std::size_t i) const;
    // The shower turns strand i straight down and wets it (the long strand and its stub).
    void wet(std::size_t i);
    // Strand i takes `colour` and rests on frame 1 of its family in it: the whole picture, not the
    // old rectangle, so a strand frozen on a styling frame goes back to frame 1.
    void dye(std::size_t i, int colour);

private:
    Playarea& pa_;
};

// "hair_stright%d_1.png" / "hair_curly%d_1.png" / "hair_shorthair%d.png" of a colour.
std::string straightStrandImage(int colour);
std::string curledStrandImage(int colour);
std::string shortStrandImage(int colour);

} // namespace vellora::playarea
