// The fast renderer. Each quad is scan-converted row by row: the row's covered span is solved
// in floating point and then checked against the exact coverage rule at its ends, so the fast
// renderer touches the same pixels as the reference. Inside the span one of three inner loops
// runs:
// - copy:   scale 1, whole-pixel offset, no rotation; walks the texture's runs, skipping
//           clear runs unread and copying opaque runs with memcpy;
// - scaled: no rotation; the texel row pair and vertical weight are fixed per row;
// - affine: everything else, bilinear, skipping texels whose 2x2 block is clear.
#include "engine/render.h"
#include "render/blend_p.h"
#include "render/blenders_p.h"
#include "render/pixel_ops_p.h"
#include "render/quad_setup_p.h"
#include "render/texture_spans_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {
namespace render {
namespace {

// Narrows the pixel-centre interval [lo, hi] to the centres X with 0 <= a*X + k < limit
// (ignoring which ends are open: the caller checks the ends against the exact rule).
void constrain(double a, double k, double limit, double& lo, double& hi) {
    if (a == 0) {
        if (!(k >= 0 && k < limit)) hi = lo - 1;
        return;
    }
    double xa = -k / a, xb = (limit - k) / a;
    if (a < 0) std::swap(xa, xb);
    lo = std::max(lo, xa);
    hi = std::min(hi, xb);
}

// The covered pixels of row j as the inclusive range [i0, i1]; false when there are none.
bool rowSpan(const QuadSetup& q, int j, int& i0, int& i1) {
    const double rowX = rowConstX(q, j), rowY = rowConstY(q, j);
    double lo = q.x0 + 0.5, hi = q.x1 - 0.5;
    constrain(q.toLocal.a, rowX, q.w, lo, hi);
    constrain(q.toLocal.b, rowY, q.h, lo, hi);
    // A little slack so rounding in the solve never loses a covered pixel; the checks below
    // take back whatever the slack let in.
    lo -= 1e-7 * (1 + std::fabs(lo));
    hi += 1e-7 * (1 + std::fabs(hi));
    if (!(lo <= hi)) return false;
    lo = std::max(lo, q.x0 + 0.5);
    hi = std::min(hi, q.x1 - 0.5);
    int a = static_cast<int>(std::ceil(lo - 0.5)), b = static_cast<int>(std::floor(hi - 0.5));
    while (a <= b && !coversX(q, rowX, rowY, a)) ++a;
    while (b >= a && !coversX(q, rowX, rowY, b)) --b;
    if (a > b) return false;
    while (a > q.x0 && coversX(q, rowX, rowY, a - 1)) --a;
    while (b < q.x1 - 1 && coversX(q, rowX, rowY, b + 1)) ++b;
    i0 = a;
    i1 = b;
    return true;
}

// What every inner loop needs about the quad.
struct Job {
    const QuadSetup* q;
    const Image* img;
    const TextureSpans* spans;
    Framebuffer* fb;
    Modulation mod;
    bool skipClear;
};

template <bool Mod> std::uint32_t modulated(std::uint32_t s, const Modulation& m) {
    if constexpr (Mod) {
        return modulate(s, m);
    } else {
        (void)m;
        return s;
    }
}

template <class B> constexpr bool copiesOpaqueRuns() { return std::is_same_v<B, BlendOver>; }
template <class B> constexpr bool zeroesOpaqueRuns() { return std::is_same_v<B, BlendErase>; }

template <class B, bool Mod> void copyQuad(const Job& job, const B& blend, int offX, int offY) {
    const QuadSetup& q = *job.q;
    const Image& img = *job.img;
    const TextureSpans& sp = *job.spans;
    for (int j = q.y0; j < q.y1; ++j) {
        int i0, i1;
        if (!rowSpan(q, j, i0, i1)) continue;
        const int ty = j + offY;
        const int begin = i0 + offX, end = i1 + 1 + offX; // texel columns
        const std::uint8_t* src = img.row(ty);
        std::uint8_t* dstRow = job.fb->row(j);
        auto dst = [&](int x) { return dstRow + static_cast<std::ptrdiff_t>(x - offX) * 4; };
        for (std::uint32_t r = sp.rowStart[ty]; r < sp.rowStart[ty + 1]; ++r) {
            const Run& run = sp.runs[r];
            const int x0 = std::max(run.x, begin), x1 = std::min(run.x + run.length, end);
            if (run.x >= end) break;
            if (x0 >= x1) continue;
            if (run.kind == RunKind::Clear && job.skipClear) continue;
            if (run.kind == RunKind::Opaque && !Mod) {
                if constexpr (copiesOpaqueRuns<B>()) {
                    std::memcpy(dst(x0), src + x0 * 4, static_cast<std::size_t>(x1 - x0) * 4);
                    continue;
                } else if constexpr (zeroesOpaqueRuns<B>()) {
                    std::memset(dst(x0), 0, static_cast<std::size_t>(x1 - x0) * 4);
                    continue;
                }
            }
            for (int x = x0; x < x1; ++x) blend(dst(x), modulated<Mod>(load(src + x * 4), job.mod));
        }
    }
}

template <class B, bool Mod> void scaledQuad(const Job& job, const B& blend) {
    const QuadSetup& q = *job.q;
    const Image& img = *job.img;
    const Map2& T = q.toTexel;
    const double loU = q.texMinX, hiU = q.texMaxX, loV = q.texMinY, hiV = q.texMaxY;
    const std::uint8_t* clear = job.skipClear ? job.spans->clearBlock.data() : nullptr;
    const int tw = img.width;
    for (int j = q.y0; j < q.y1; ++j) {
        int i0, i1;
        if (!rowSpan(q, j, i0, i1)) continue;
        const double sv = std::clamp(T.d * (j + 0.5) + T.ty - 0.5, loV, hiV);
        const int vq = static_cast<int>(sv * 256.0 + 0.5);
        const int n0 = vq >> 8, n1 = n0 + (n0 < q.texMaxY);
        const std::uint32_t fv = vq & 255;
        const std::uint8_t* row0 = img.row(n0);
        const std::uint8_t* row1 = img.row(n1);
        const std::uint8_t* clearRow = clear ? clear + static_cast<std::size_t>(n0) * tw : nullptr;
        std::uint8_t* dst = job.fb->row(j);
        double su = T.a * (i0 + 0.5) + T.tx - 0.5;
        for (int i = i0; i <= i1; ++i, su += T.a) {
            const int uq = static_cast<int>(std::clamp(su, loU, hiU) * 256.0 + 0.5);
            const int m0 = uq >> 8, m1 = m0 + (m0 < q.texMaxX);
            if (clearRow && clearRow[m0]) continue;
            const std::uint32_t fu = uq & 255;
            std::uint32_t s = lerp(load(row0 + m0 * 4), load(row0 + m1 * 4), fu);
            if (fv) s = lerp(s, lerp(load(row1 + m0 * 4), load(row1 + m1 * 4), fu), fv);
            blend(dst + i * 4, modulated<Mod>(s, job.mod));
        }
    }
}

template <class B, bool Mod> void affineQuad(const Job& job, const B& blend) {
    const QuadSetup& q = *job.q;
    const Image& img = *job.img;
    const Map2& T = q.toTexel;
    const double loU = q.texMinX, hiU = q.texMaxX, loV = q.texMinY, hiV = q.texMaxY;
    const std::uint8_t* clear = job.skipClear ? job.spans->clearBlock.data() : nullptr;
    const std::uint8_t* texels = img.pixels.data();
    const std::size_t stride = static_cast<std::size_t>(img.width) * 4;
    const int tw = img.width;
    for (int j = q.y0; j < q.y1; ++j) {
        int i0, i1;
        if (!rowSpan(q, j, i0, i1)) continue;
        const double Y = j + 0.5, X = i0 + 0.5;
        double su = T.a * X + (T.c * Y + T.tx) - 0.5;
        double sv = T.b * X + (T.d * Y + T.ty) - 0.5;
        std::uint8_t* dst = job.fb->row(j);
        for (int i = i0; i <= i1; ++i, su += T.a, sv += T.b) {
            const int uq = static_cast<int>(std::clamp(su, loU, hiU) * 256.0 + 0.5);
            const int vq = static_cast<int>(std::clamp(sv, loV, hiV) * 256.0 + 0.5);
            const int m0 = uq >> 8, n0 = vq >> 8;
            if (clear && clear[static_cast<std::size_t>(n0) * tw + m0]) continue;
            const int dm = (m0 < q.texMaxX) * 4;
            const std::size_t dn = (n0 < q.texMaxY) ? stride : 0;
            const std::uint8_t* p = texels + static_cast<std::size_t>(n0) * stride + m0 * 4;
            std::uint32_t s = bilinear(load(p), load(p + dm), load(p + dn), load(p + dn + dm), uq & 255, vq & 255);
            blend(dst + i * 4, modulated<Mod>(s, job.mod));
        }
    }
}

enum class Path { Copy, Scaled, Affine };

bool isWhole(double v) { return std::fabs(v) < 1e9 && v == std::floor(v); }

Path choosePath(const DrawQuad& quad, const QuadSetup& q) {
    const Map2& T = q.toTexel;
    if (T.c != 0 || T.b != 0) return Path::Affine;
    // A copy needs texel = pixel + offset exactly, and a texture rectangle of whole texels
    // inside the texture so no clamping is ever needed.
    const Rect& r = quad.texRect;
    const bool wholeRect = isWhole(r.origin.x) && isWhole(r.origin.y) && isWhole(r.size.width) &&
                           isWhole(r.size.height) && r.origin.x >= 0 && r.origin.y >= 0 &&
                           r.origin.x + r.size.width <= quad.texture->width() &&
                           r.origin.y + r.size.height <= quad.texture->height();
    if (T.a == 1 && T.d == 1 && wholeRect && isWhole(T.tx) && isWhole(T.ty)) return Path::Copy;
    return Path::Scaled;
}

template <class B, bool Mod> void drawWith(const Job& job, const B& blend, Path path) {
    switch (path) {
    case Path::Copy:
        copyQuad<B, Mod>(job, blend, static_cast<int>(job.q->toTexel.tx), static_cast<int>(job.q->toTexel.ty));
        break;
    case Path::Scaled: scaledQuad<B, Mod>(job, blend); break;
    case Path::Affine: affineQuad<B, Mod>(job, blend); break;
    }
}

template <class B> void drawWith(const Job& job, const B& blend, Path path) {
    if (job.mod.identity()) {
        drawWith<B, false>(job, blend, path);
    } else {
        drawWith<B, true>(job, blend, path);
    }
}

} // namespace
} // namespace render

void SoftwareRenderer::drawQuad(const DrawQuad& quad) {
    using namespace render;
    Framebuffer& fb = *target_;
    QuadSetup q;
    const BlendFunc bf = normalizeBlend(quad.blend);
    const bool skipClear = transparentSourceIsNoOp(bf);
    // Opacity 0 makes the whole source clear.
    if ((quad.opacity == 0 && skipClear) || !setupQuad(quad, fb.width(), fb.height(), fb.scale(), q)) {
        ++stats_.rejected;
        return;
    }
    const Path path = choosePath(quad, q);
    Job job{&q, &quad.texture->image(), &spansFor(*quad.texture, path != Path::Copy && skipClear), &fb, {}, skipClear};
    const std::uint32_t op = quad.opacity;
    job.mod = {mul255(quad.tint.r, op), mul255(quad.tint.g, op), mul255(quad.tint.b, op), op};

    if (bf == kBlendPremultiplied) {
        drawWith(job, BlendOver{}, path);
    } else if (bf == kBlendStraightAlpha) {
        drawWith(job, BlendStraightOver{}, path);
    } else if (bf == kBlendEraser) {
        drawWith(job, BlendErase{}, path);
    } else {
        drawWith(job, BlendGeneric{bf, skipClear}, path);
    }
    switch (path) {
    case Path::Copy: ++stats_.copies; break;
    case Path::Scaled: ++stats_.scaled; break;
    case Path::Affine: ++stats_.affine; break;
    }
}

} // namespace engine
