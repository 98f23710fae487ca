// Where the sixty colour swatches sit on the two pages of the palette panel, and which of them a
// page shows and tints.
//
// Swatch c is on page 1 for c < 30 and page 2 otherwise; on its page it is in row
// (c mod 30) div 5 (row 0 at the bottom of the panel) and column c mod 5 (column 0 on the left).
#pragma once

#include "engine/geometry.h"

namespace vellora::playarea {

inline constexpr int kSwatchesPerPage = 30;

// The swatch's place on its page, in design units (the shared vertical offset not added).
engine::Vec2 swatchGridPlace(int swatch);

// A half-open run of swatch numbers.
struct SwatchRun {
    int first;
    int end; // one past the last
    constexpr bool contains(int c) const { return c >= first && c < end; }
};

// The swatches page 1 or 2 lays out.
constexpr SwatchRun swatchesShownOn(int page) {
    return page == 1 ? SwatchRun{0, kSwatchesPerPage} : SwatchRun{kSwatchesPerPage, 2 * kSwatchesPerPage};
}

// The swatches showing page 1 or 2 tints. Page 1 also tints the first swatch of page 2; the
// panel always opens on page 1, so every swatch has its colour before it can be seen.
constexpr SwatchRun swatchesTintedOn(int page) {
    return page == 1 ? SwatchRun{0, kSwatchesPerPage + 1}
                     : SwatchRun{kSwatchesPerPage + 1, 2 * kSwatchesPerPage};
}

} // namespace vellora::playarea
