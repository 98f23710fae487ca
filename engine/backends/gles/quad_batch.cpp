#include "gles/quad_batch.h"

#include "engine/quad_mapping.h"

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

    // Corners in the order (0,0), (w,0), (0,h), (w,h); the index buffer makes two triangles.
    const double corners[4][2] = {{0, 0}, {s.w, 0}, {0, s.h}, {s.w, s.h}};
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

    const BlendFunc blend = effectiveBlend(quad.blend);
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
