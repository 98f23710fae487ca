// Turning a DrawQuad into pixel-space maps: shared by the fast renderer and the reference so
// that both mean the same thing by "inside the quad" and "this pixel samples that texel".
#pragma once

#include "engine/canvas.h"
#include "engine/framebuffer.h"

namespace engine::render {

// An affine map p -> (a*x + c*y + tx, b*x + d*y + ty) in double.
struct Map2 {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

struct QuadSetup {
    // Pixel position -> quad-local position (x along the picture's width, y up its height).
    Map2 toLocal;
    // Pixel position -> texel position (texel space, y down, texel centres at .5).
    Map2 toTexel;
    double w = 0, h = 0; // local rectangle size
    // Candidate pixel box (half-open), already clipped to the framebuffer. Every covered pixel
    // lies inside it; not every pixel inside it is covered.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Texel clamp box (inclusive), inside the texture.
    int texMinX = 0, texMinY = 0, texMaxX = 0, texMaxY = 0;
    // The texture rectangle in texel space, which may reach past the texture: covered pixels
    // sample at positions inside it.
    double texLeft = 0, texTop = 0, texRight = 0, texBottom = 0;
};

// Fills `out` and returns true when the quad may touch a pixel of a width x height
// framebuffer with the given scale; false for every rejected quad (see render.h). Works in
// double and converts to int only after clamping to the framebuffer.
bool setupQuad(const DrawQuad& quad, int width, int height, float scale, QuadSetup& out);

// The coverage rule, evaluated exactly the same way everywhere: is the centre of pixel
// (i, j) inside the quad? `rowX` and `rowY` are toLocal's row constants for centre y
// (c*Y + tx and d*Y + ty), so a caller walking a row computes them once.
inline bool coversX(const QuadSetup& q, double rowX, double rowY, int i) {
    double X = i + 0.5;
    double lx = q.toLocal.a * X + rowX;
    double ly = q.toLocal.b * X + rowY;
    return lx >= 0 && lx < q.w && ly >= 0 && ly < q.h;
}
inline double rowConstX(const QuadSetup& q, int j) {
    return q.toLocal.c * (j + 0.5) + q.toLocal.tx;
}
inline double rowConstY(const QuadSetup& q, int j) {
    return q.toLocal.d * (j + 0.5) + q.toLocal.ty;
}

} // namespace engine::render
