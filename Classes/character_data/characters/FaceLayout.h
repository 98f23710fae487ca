// Where each salon character's face parts, overlays and accessories sit.
//
// Contract
// - faceLayout(character) (character 1..4) gives the design positions (768 x 1024 portrait space,
//   y up, sprite centres unless noted) of the face overlays, the eyes, the runny-nose drop, the
//   dryer's head zone, the touch shield and the accessory home places of that character. Any other
//   character number yields character 1's layout.
// - head is the outline of the bald head: an egg with one horizontal radius and separate radii
//   above and below its centre. The face image is drawn from it and every hair root of
//   HairRoots.h lies inside it.
// - Header-only, no engine dependency: the play areas and the art generator read the same data.
#pragma once

namespace vellora::characters {

struct DesignPoint {
    int x = 0, y = 0;
    friend constexpr bool operator==(DesignPoint, DesignPoint) = default;
};

struct HeadShape {
    int cx = 0, cy = 0; // centre of the egg
    int rx = 0;         // half width
    int ryTop = 0;      // from the centre up to the crown
    int ryBottom = 0;   // from the centre down to the chin

    // Normalised squared distance from the centre: < 1 inside the outline, 1 on it.
    constexpr double reach(double x, double y) const {
        const double u = (x - cx) / rx;
        const double v = (y - cy) / (y >= cy ? ryTop : ryBottom);
        return u * u + v * v;
    }
    constexpr bool contains(double x, double y) const { return reach(x, y) < 1.0; }
};

struct FaceLayout {
    DesignPoint face{383, 508};
    DesignPoint dirtMask1, dirtMask2, faceMask;
    DesignPoint leftEye, rightEye;
    DesignPoint blink;
    DesignPoint headZone;
    DesignPoint noseDrop;     // rest point of the runny-nose drop
    DesignPoint napkinTarget; // where the napkin button sends the drop (10 units below the nose)
    DesignPoint touchShield;
    DesignPoint cap, shirt, glasses, neck;
    DesignPoint hairband, earrings; // girls only; (0, 0) for the boys
    HeadShape head;
};

inline constexpr FaceLayout kCharacter1Face{
    {383, 508}, {381, 510}, {381, 510}, {397, 515}, {281, 491}, {485, 491},
    {384, 508}, {389, 620}, {386, 387}, {386, 377}, {678, 230}, {381, 745},
    {377, 141}, {384, 488}, {384, 198}, {0, 0},     {0, 0},     {391, 505, 207, 256, 228}};

inline constexpr FaceLayout kCharacter2Face{
    {383, 508}, {381, 510}, {381, 510}, {387, 503}, {281, 491}, {485, 491},
    {384, 508}, {388, 614}, {386, 417}, {386, 407}, {680, 230}, {381, 745},
    {377, 141}, {384, 488}, {384, 198}, {0, 0},     {0, 0},     {390, 500, 222, 250, 226}};

inline constexpr FaceLayout kCharacter3Face{
    {383, 508}, {381, 510}, {381, 510}, {382, 508}, {288, 500}, {475, 500},
    {383, 509}, {384, 633}, {378, 397}, {378, 387}, {678, 230}, {386, 688},
    {366, 148}, {378, 507}, {380, 191}, {381, 674}, {383, 364}, {385, 510, 230, 256, 222}};

inline constexpr FaceLayout kCharacter4Face{
    {383, 508}, {381, 507}, {381, 507}, {381, 507}, {295, 490}, {466, 490},
    {383, 509}, {390, 639}, {379, 382}, {379, 372}, {678, 230}, {377, 732},
    {366, 148}, {373, 510}, {378, 203}, {372, 620}, {382, 360}, {392, 515, 208, 262, 236}};

constexpr const FaceLayout& faceLayout(int character) {
    switch (character) {
    case 2:
        return kCharacter2Face;
    case 3:
        return kCharacter3Face;
    case 4:
        return kCharacter4Face;
    default:
        return kCharacter1Face;
    }
}

} // namespace vellora::characters
