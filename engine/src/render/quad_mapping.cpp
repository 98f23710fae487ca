/*
 * Exposes the renderer's own quad setup as a QuadMapping, so callers get the same pixel maps and
 * texel limits; a rejected quad returns false and leaves `out` untouched.
 */
#include "engine/quad_mapping.h"

#include "render/blend_p.h"
#include "render/quad_setup_p.h"

namespace engine {
namespace {

PixelMap fromMap(const render::Map2& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

} // namespace

bool mapQuad(const DrawQuad& quad, int width, int height, float scale, QuadMapping& out) {
    render::QuadSetup s;
    if (!render::setupQuad(quad, width, height, scale, s)) return false;
    const Affine& A = quad.transform;
    const double k = scale;
    // Repeats the forward map setupQuad() inverts into toLocal, so the two must change together.
    // With scale 2, height 100 and ty 10, the origin lands at y = 80.
    out.toPixel = {k * A.a, -k * A.b, k * A.c, -k * A.d, k * A.tx, height - k * A.ty};
    out.toLocal = fromMap(s.toLocal);
    out.toTexel = fromMap(s.toTexel);
    out.w = s.w;
    out.h = s.h;
    out.texMinX = s.texMinX;
    out.texMinY = s.texMinY;
    out.texMaxX = s.texMaxX;
    out.texMaxY = s.texMaxY;
    return true;
}

BlendFunc effectiveBlend(BlendFunc blend) {
    return render::normalizeBlend(blend);
}

} // namespace engine
