// Where in a texture the bilinear samples can be other than clear, coarsely: for every band of
// kBandRows block rows, the columns between its first and last block that is not clear. A span
// is cut down to the pixels that can sample such a block before any pixel of it is sampled, so
// the clear texels around a thin picture (a lock of hair) cost a few multiply-adds per row
// instead of being tested texel by texel.
#pragma once

#include "engine/image.h"
#include "render/quad_setup_p.h"

#include <cstdint>
#include <vector>

namespace engine::render {

struct NonClearBands {
    static constexpr int kBandRows = 16;
    // Block (x, y) is texels x, x+1 of rows y, y+1 (cut at the texture's edge): the four a
    // bilinear sample whose top-left texel is (x, y) blends. Band b holds block rows
    // [b * kBandRows, (b + 1) * kBandRows); its blocks that are not all clear (all four channels
    // 0) lie in columns first[b]..last[b]. first > last: every block of the band is clear.
    std::vector<std::int32_t> first, last;
};

NonClearBands buildNonClearBands(const Image& image);

// For every row of a quad, the pixels whose samples may not be clear: each band's blocks that
// are not clear form a rectangle in texel space, a parallelogram on the screen, and a row keeps
// the pixels between the leftmost and rightmost of the parallelograms it crosses. Worked out
// band by band for the rows each band reaches, so a row costs a few multiply-adds per band it
// crosses and no texel is read. Conservative: it may keep a pixel whose sample is clear, never
// drops one whose sample is not.
class SampledRows {
public:
    // For rows q.y0..q.y1-1; T is the quad's pixel -> texel map. `scratch` holds the rows' ends.
    SampledRows(const NonClearBands& bands, const QuadSetup& q, const Map2& T, std::vector<double>& scratch,
                std::vector<std::int32_t>& ends);
    // Rows nobody cuts: clip() is not to be asked.
    SampledRows() = default;

    // Narrows the covered pixels [i0, i1] of row j; false when none of them can sample anything
    // but clear texels.
    bool clip(int j, int& i0, int& i1) const {
        const int a = first_[j - y0_], b = last_[j - y0_];
        i0 = a > i0 ? a : i0;
        i1 = b < i1 ? b : i1;
        return i0 <= i1;
    }

private:
    int y0_ = 0;
    // Per row, the first and last pixel whose centre lies between the leftmost and rightmost
    // band edge (first > last: none).
    const std::int32_t* first_ = nullptr;
    const std::int32_t* last_ = nullptr;
};

} // namespace engine::render
