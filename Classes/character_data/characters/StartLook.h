// How each salon character first looks when the chair is reached: the face picture it is built
// with and the clothes its dress-up slots start in. The play area is built from these names, and
// the art generator paints the splash and the selection portraits from the same ones, so the
// friend a child picks is the friend who sits in the chair.
//
// Contract
// - startLook(character) for character 1..4; any other number gives character 1's look.
// - `face` is one of the character's face picture names; `outfit` is the picture its shirt
//   (boys) or dress (girls) slot starts with, ending in the outfit's number ("..._1.png").
// - Header-only, no engine dependency.
#pragma once

namespace vellora::characters {

struct StartLook {
    const char* face;
    const char* outfit;
};

inline constexpr StartLook kStartLooks[] = {
    {"character1_happy_1.png", "character1_shirt_1.png"},
    {"character2_normal1.png", "character1_shirt_1.png"},
    {"character3_normal1.png", "character4_girl_dress_1.png"},
    {"character4_normal1.png", "character4_girl_dress_1.png"},
};

constexpr const StartLook& startLook(int character) {
    return kStartLooks[character >= 1 && character <= 4 ? character - 1 : 0];
}

} // namespace vellora::characters
