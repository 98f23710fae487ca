#include "render/quad_setup_p.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

bool finite(double v) {
    return std::isfinite(v);
}

// Clamps in double first, so 1e8 or 1e30 never reaches an int conversion.
int clampToInt(double v, int lo, int hi) {
    if (!(v > lo)) return lo; // also catches NaN
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

} // namespace

bool setupQuad(const DrawQuad& quad, int width, int height, float scale, QuadSetup& out) {
    const Texture* tex = quad.texture;
    if (!tex || tex->width() <= 0 || tex->height() <= 0 || width <= 0 || height <= 0) return false;
    const double rx = quad.texRect.origin.x, ry = quad.texRect.origin.y;
    const double w = quad.texRect.size.width, h = quad.texRect.size.height;
    if (!finite(rx) || !finite(ry) || !(w > 0) || !(h > 0) || !finite(w) || !finite(h)) return false;

    // The texels the quad may sample: its texture rectangle, cut to the texture.
    double minTexX = std::max(0.0, std::floor(rx)), minTexY = std::max(0.0, std::floor(ry));
    double maxTexX = std::min(double(tex->width() - 1), std::ceil(rx + w) - 1);
    double maxTexY = std::min(double(tex->height() - 1), std::ceil(ry + h) - 1);
    if (!(minTexX <= maxTexX) || !(minTexY <= maxTexY)) return false;
    out.texMinX = int(minTexX);
    out.texMinY = int(minTexY);
    out.texMaxX = int(maxTexX);
    out.texMaxY = int(maxTexY);
    out.texLeft = rx;
    out.texTop = ry;
    out.texRight = rx + w;
    out.texBottom = ry + h;

    // Local -> pixel: the node transform, then design units to pixels with y flipped.
    const Affine& A = quad.transform;
    const double s = scale;
    Map2 P{s * A.a, -s * A.b, s * A.c, -s * A.d, s * A.tx, height - s * A.ty};
    const double det = P.a * P.d - P.b * P.c;
    if (!finite(det) || det == 0 || !finite(P.tx) || !finite(P.ty)) return false;

    double minX = P.tx, maxX = P.tx, minY = P.ty, maxY = P.ty;
    const double corners[3][2] = {{w, 0}, {0, h}, {w, h}};
    for (const auto& c : corners) {
        double X = P.a * c[0] + P.c * c[1] + P.tx, Y = P.b * c[0] + P.d * c[1] + P.ty;
        if (!finite(X) || !finite(Y)) return false;
        minX = std::min(minX, X);
        maxX = std::max(maxX, X);
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= width || minY >= height) return false;
    // One spare pixel on each side: the box only bounds the search, the coverage test decides.
    out.x0 = clampToInt(std::floor(minX) - 1, 0, width);
    out.x1 = clampToInt(std::ceil(maxX) + 1, 0, width);
    out.y0 = clampToInt(std::floor(minY) - 1, 0, height);
    out.y1 = clampToInt(std::ceil(maxY) + 1, 0, height);
    if (out.x0 >= out.x1 || out.y0 >= out.y1) return false;

    const double inv = 1.0 / det;
    Map2& L = out.toLocal;
    L.a = P.d * inv;
    L.b = -P.b * inv;
    L.c = -P.c * inv;
    L.d = P.a * inv;
    L.tx = (P.c * P.ty - P.d * P.tx) * inv;
    L.ty = (P.b * P.tx - P.a * P.ty) * inv;
    if (!finite(L.a) || !finite(L.b) || !finite(L.c) || !finite(L.d) || !finite(L.tx) || !finite(L.ty))
        return false;
    out.w = w;
    out.h = h;

    // Local -> texel: x runs along the texture rectangle (mirrored by flipX); local y runs up
    // while texel rows run down, so the top texel row is drawn at the top (mirrored by flipY).
    const double sx = quad.flipX ? -1 : 1, ox = quad.flipX ? rx + w : rx;
    const double sy = quad.flipY ? 1 : -1, oy = quad.flipY ? ry : ry + h;
    Map2& T = out.toTexel;
    T.a = sx * L.a;
    T.c = sx * L.c;
    T.tx = sx * L.tx + ox;
    T.b = sy * L.b;
    T.d = sy * L.d;
    T.ty = sy * L.ty + oy;
    return true;
}

} // namespace engine::render
