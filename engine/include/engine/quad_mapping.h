// How a DrawQuad lands on a framebuffer, for renderers other than the software one (the GLES
// renderer): the very set-up the software renderer draws with, so both reject the same quads and
// mean the same by "inside the quad" and "this pixel samples that texel" (render.h).
//
// Contract
// - mapQuad returns false for every quad the software renderer rejects (off-screen, degenerate,
//   non-finite, empty texture or texture rectangle), true otherwise with the maps below.
// - Pixel space: x right, y down from the top of a width x height framebuffer, pixel centres at
//   .5; maps are (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
// - A pixel is covered when its centre, mapped by toLocal, lies in [0, w) x [0, h).
// - Sampling clamps texel indices to texMin..texMax (inclusive).
#pragma once

#include "engine/canvas.h"

#include <cstdint>

namespace engine {

struct PixelMap {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double x(double px, double py) const { return a * px + c * py + tx; }
    double y(double px, double py) const { return b * px + d * py + ty; }
};

struct QuadMapping {
    PixelMap toPixel; // quad-local (x along the width, y up the height) -> pixel
    PixelMap toLocal; // pixel -> quad-local
    PixelMap toTexel; // pixel -> texel position (texel space, y down, texel centres at .5)
    double w = 0, h = 0;
    int texMinX = 0, texMinY = 0, texMaxX = 0, texMaxY = 0;

    bool covers(int px, int py) const {
        const double lx = toLocal.x(px + 0.5, py + 0.5), ly = toLocal.y(px + 0.5, py + 0.5);
        return lx >= 0 && lx < w && ly >= 0 && ly < h;
    }
};

bool mapQuad(const DrawQuad& quad, int width, int height, float scale, QuadMapping& out);

// round(x * f / 255): how the renderers scale a tint by the opacity and premultiply a colour.
inline std::uint8_t mulRound255(std::uint32_t x, std::uint32_t f) {
    const std::uint32_t t = x * f + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// The blend the renderers apply: unknown factor constants fall back to the default of their side.
BlendFunc effectiveBlend(BlendFunc blend);

} // namespace engine
