// Hair strand pictures: the long lock (32 x 300, root at the middle of the bottom edge, tip near the
// top, so that at vertical scale 1 a strand is 300 design units long) in its straight, curled and
// blown frames, and the short stub left at the root.
#pragma once

#include "paint.h"

#include <cairo.h>

namespace artgen {

enum class StrandStyle { Straight, Curly, Blow };

inline constexpr int kStrandWidth = 32;
inline constexpr int kStrandLength = 300;
inline constexpr int kStubSize = 28;

// Paints one lock of colour index `colour` (0..59) in image space (y down, kStrandWidth x kStrandLength).
void paintStrand(cairo_t* cr, int colour, StrandStyle style, int frame);
void paintStub(cairo_t* cr, int colour);
// Draws a strand rooted at design point (x, y) with the game's rotation (degrees clockwise, 0 = up)
// and length (vertical scale), on a context in design space (y up).
void placeStrand(cairo_t* cr, double x, double y, double rotation, double length, int colour,
                 StrandStyle style, int frame);

// One strand picture drawn once and stamped many times, the way the game draws its sprites: the
// portraits plant a whole head of hair without painting every lock again.
class StrandStamp {
public:
    StrandStamp(int colour, StrandStyle style, int frame);
    ~StrandStamp();
    StrandStamp(const StrandStamp&) = delete;
    StrandStamp& operator=(const StrandStamp&) = delete;
    // As placeStrand, on a context in design space (y up).
    void place(cairo_t* cr, double x, double y, double rotation, double length) const;

private:
    cairo_surface_t* picture_;
};

} // namespace artgen
