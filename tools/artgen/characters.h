// The four salon characters as drawing routines, shared by their pictures, the character-selection
// portraits and the review mock of the play area. All routines draw in design space (y up): the
// caller maps the picture's frame with flipY().
#pragma once

#include "paint.h"

#include <cairo.h>

namespace artgen {

enum class Expression { Normal, Happy, Sad, Weird, Blow };

struct Look {
    Colour skin, blush, brow, lip, iris, stubble;
    bool girl = false;
    bool freckles = false;
    int nose = 0; // 0 round, 1 button, 2 wide, 3 small upturned
};

const Look& lookOf(int character);

// Ears, bald head with scalp shading, nose, cheeks, brows and mouth: everything of the face image.
void paintHead(cairo_t* cr, int character, Expression e, int frame);
// One eyeball with its pupil looking along `lookDegrees` (counter-clockwise from +x) at (cx, cy).
void paintEyeball(cairo_t* cr, double cx, double cy, double radius, Colour iris, double lookDegrees);
// Both closed eyelids at the character's eye positions.
void paintClosedEyes(cairo_t* cr, int character);
void paintBody(cairo_t* cr, int character);
// Shirts (boys) and dresses (girls) 1..15, drawn at their home place.
void paintShirt(cairo_t* cr, int variant);
void paintDress(cairo_t* cr, int variant);

// Eye sprite geometry: a square picture whose anchor (0.4, 0.4) is the eyeball centre.
inline constexpr int kEyeSize = 110;
inline constexpr double kEyeRadius = 40;

} // namespace artgen

namespace artgen {
// Small icons of the dress-up slots for their tray buttons, drawn at the origin in y-up space,
// about 100 units wide: 0 cap, 1 shirt, 2 glasses, 3 scarf, 4 hairband, 5 earrings.
void paintDressUpIcon(cairo_t* cr, int slot);
// Small bubbles and drops shared by several pictures (y-down image space).
void paintBubble(cairo_t* cr, double cx, double cy, double r);
void paintDrop(cairo_t* cr, double x, double y, double r, Colour c);
} // namespace artgen

namespace artgen {
// The whole seated figure of a character with tidy hair, in design space (y up): the portraits of
// the selection screen and the splash.
void paintCharacterPortrait(cairo_t* cr, int character);
} // namespace artgen
