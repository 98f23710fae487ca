#include "gles/quad_batch.h"

#include "engine/quad_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine::gles {

void QuadBatch::setTarget(int width, int height, float scale) {
    width_ = width;
    height_ = height;
    scale_ = scale;
}

void QuadBatch::clear() {
    vertices_.clear();
    calls_.clear();
}

namespace {

// Whether a clear source pixel leaves the destination as it was under this blend: the source
// term is zero whatever its factor, so it comes down to the destination's factor being one there.
bool clearKeepsDestination(BlendFunc blend) {
    return blend.dst == blend::ONE || blend.dst == blend::ONE_MINUS_SRC_ALPHA ||
           blend.dst == blend::ONE_MINUS_SRC_COLOR;
}

// The part of the quad's local rectangle [x0, x1] x [y0, y1] (the whole quad on entry) whose
// pixels may sample a texel with ink. A pixel samples the texels either side of its texel
// position, so one whose position is a texel or more beyond the ink reads clear texels only (the
// clamp to the quad's texel centres moves a position inward by at most half a texel, from the
// quad's own edge), and half a texel is left over for the GPU's rounding. Only for quads whose
// texel axes follow their local axes (every sprite: turning happens in the transform); any other
// is left whole.
void cropToInk(const PixelRect& ink, const QuadMapping& s, double& x0, double& x1, double& y0, double& y1) {
    const PixelMap &P = s.toPixel, &T = s.toTexel;
    // Local point -> texel position: u = ua * x + uc * y + u0, v = vb * x + vd * y + v0.
    const double ua = T.a * P.a + T.c * P.b, uc = T.a * P.c + T.c * P.d, u0 = T.a * P.tx + T.c * P.ty + T.tx;
    const double vb = T.b * P.a + T.d * P.b, vd = T.b * P.c + T.d * P.d, v0 = T.b * P.tx + T.d * P.ty + T.ty;
    constexpr double kAligned = 1e-6; // texels of drift across the quad
    if (ua == 0 || vd == 0 || std::fabs(uc) * s.h > kAligned || std::fabs(vb) * s.w > kAligned) return;
    auto crop = [](double lo, double hi, double a, double at0, double& from, double& to) {
        double l = (lo - at0) / a, h = (hi - at0) / a;
        if (l > h) std::swap(l, h);
        from = std::max(from, l);
        to = std::min(to, h);
        if (from > to) to = from; // no ink in view: nothing to shade
    };
    crop(ink.x0 - 1.0, ink.x1 + 1.0, ua, u0, x0, x1);
    crop(ink.y0 - 1.0, ink.y1 + 1.0, vd, v0, y0, y1);
}

} // namespace

bool QuadBatch::add(const DrawQuad& quad) {
    QuadMapping s;
    if (!mapQuad(quad, width_, height_, scale_, s)) {
        ++rejected_;
        return false;
    }
    const double pa = s.toPixel.a, pb = s.toPixel.b, pc = s.toPixel.c, pd = s.toPixel.d, ptx = s.toPixel.tx,
                 pty = s.toPixel.ty;

    // The nudge along the quad's own -x and -y axes (unit length each, in pixels).
    const double lx = std::hypot(pa, pb), ly = std::hypot(pc, pd);
    const double nx = -kEdgeNudge * (pa / lx + pc / ly), ny = -kEdgeNudge * (pb / lx + pd / ly);

    const auto op = quad.opacity;
    const std::uint8_t r = mulRound255(quad.tint.r, op), g = mulRound255(quad.tint.g, op),
                       b = mulRound255(quad.tint.b, op);
    const float minU = float(s.texMinX + 0.5), minV = float(s.texMinY + 0.5);
    const float maxU = float(s.texMaxX + 0.5), maxV = float(s.texMaxY + 0.5);
    const double sx = 2.0 / width_, sy = 2.0 / height_;
    const PixelMap& T = s.toTexel;

    // Only the part that can show ink is shaded: on a CPU rasteriser, and on a phone's GPU short
    // of fill rate, the clear margins of a picture (most of a hair lock's) cost as much as ink.
    const BlendFunc blend = effectiveBlend(quad.blend);
    double x0 = 0, x1 = s.w, y0 = 0, y1 = s.h;
    if (clearKeepsDestination(blend)) {
        const PixelRect ink = quad.texture->inkBounds();
        if (ink != PixelRect{0, 0, quad.texture->width(), quad.texture->height()})
            cropToInk(ink, s, x0, x1, y0, y1);
    }

    // Corners in the order (x0,y0), (x1,y0), (x0,y1), (x1,y1); the index buffer makes two triangles.
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (const auto& c : corners) {
        const double X = pa * c[0] + pc * c[1] + ptx + nx, Y = pb * c[0] + pd * c[1] + pty + ny;
        QuadVertex v;
        v.x = float(X * sx - 1.0);
        v.y = float(1.0 - Y * sy);
        v.u = float(T.a * X + T.c * Y + T.tx);
        v.v = float(T.b * X + T.d * Y + T.ty);
        v.minU = minU;
        v.minV = minV;
        v.maxU = maxU;
        v.maxV = maxV;
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = op;
        vertices_.push_back(v);
    }

    const Rect& rect = quad.texRect;
    const bool whole = rect.origin.x == 0 && rect.origin.y == 0 &&
                       rect.size.width == float(quad.texture->width()) &&
                       rect.size.height == float(quad.texture->height());
    const QuadShader shader = !whole                    ? QuadShader::Clamped
                              : (r & g & b & op) == 255 ? QuadShader::WholeUntinted
                                                        : QuadShader::Whole;
    if (calls_.empty() || calls_.back().texture != quad.texture || !(calls_.back().blend == blend) ||
        calls_.back().quads >= kMaxBatchQuads) {
        const int first = calls_.empty() ? 0 : calls_.back().firstQuad + calls_.back().quads;
        calls_.push_back({quad.texture, blend, shader, first, 0});
    }
    calls_.back().shader = heavier(calls_.back().shader, shader);
    ++calls_.back().quads;
    return true;
}

} // namespace engine::gles
