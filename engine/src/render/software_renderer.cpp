// The fast renderer. Each quad is scan-converted row by row: the row's covered span is solved
// in floating point and then checked against the exact coverage rule at its ends, so the fast
// renderer touches the same pixels as the reference. Inside the span one of two loops runs:
// - copy:     scale 1, whole-pixel offset, no rotation; walks the texture's runs, skipping
//             clear runs unread and copying opaque runs with memcpy;
// - bilinear: everything else (scaled, flipped, rotated, sheared); the span is first cut to the
//             pixels that may sample texels that are not clear (see SampledRows).
#include "engine/render.h"

#include "engine/cores.h"
#include "render/blend_p.h"
#include "render/blenders_p.h"
#include "render/nonclear_bands_p.h"
#include "render/pixel_ops_p.h"
#include "render/quad_setup_p.h"
#include "render/render_workers_p.h"
#include "render/row_bands_p.h"
#include "render/span_sampling_p.h"
#include "render/span_solver_p.h"
#include "render/texture_spans_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {
namespace render {
namespace {

// What every inner loop needs about the quad.
struct Job {
    const QuadSetup* q;
    const Image* img;
    const TextureSpans* spans;
    Framebuffer* fb;
    Modulation mod;
    bool skipClear;
    GenericBlend generic; // the factors, for BlendGeneric
    int clipX0, clipX1;   // the columns that may be written (half-open)
};

template <class B> constexpr bool copiesOpaqueRuns() {
    return std::is_same_v<B, BlendOver>;
}
template <class B> constexpr bool zeroesOpaqueRuns() {
    return std::is_same_v<B, BlendErase>;
}

template <class B, bool Mod> void copyQuad(const Job& job, const B& blend, int offX, int offY) {
    const QuadSetup& q = *job.q;
    const Image& img = *job.img;
    const TextureSpans& sp = *job.spans;
    const SpanSolver spans(q);
    const auto overRun = spanLoops().overRun;
    for (int j = q.y0; j < q.y1; ++j) {
        int i0, i1;
        if (!spans.row(j, i0, i1)) continue;
        i0 = std::max(i0, job.clipX0);
        i1 = std::min(i1, job.clipX1 - 1);
        if (i0 > i1) continue;
        const int ty = j + offY;
        const int begin = i0 + offX, end = i1 + 1 + offX; // texel columns
        const std::uint8_t* src = img.row(ty);
        std::uint8_t* dstRow = job.fb->row(j);
        auto dst = [&](int x) { return dstRow + static_cast<std::ptrdiff_t>(x - offX) * 4; };
        if constexpr (copiesOpaqueRuns<B>() && !Mod) {
            // Premultiplied over walks the row's stretches, cut to the span.
            for (std::uint32_t r = sp.stretchStart[ty]; r < sp.stretchStart[ty + 1]; ++r) {
                const Stretch& st = sp.stretches[r];
                if (st.x >= end) break;
                const int x0 = std::max(st.x, begin), x1 = std::min(st.x + st.length, end);
                if (x0 >= x1) continue;
                if (st.copy) {
                    std::memcpy(dst(x0), src + x0 * 4, static_cast<std::size_t>(x1 - x0) * 4);
                } else {
                    overRun(dst(x0), src + x0 * 4, x1 - x0);
                }
            }
            continue;
        }
        for (std::uint32_t r = sp.rowStart[ty]; r < sp.rowStart[ty + 1]; ++r) {
            const Run& run = sp.runs[r];
            const int x0 = std::max(run.x, begin), x1 = std::min(run.x + run.length, end);
            if (run.x >= end) break;
            if (x0 >= x1) continue;
            if (run.kind == RunKind::Clear && job.skipClear) continue;
            if (run.kind == RunKind::Opaque && !Mod) {
                if constexpr (zeroesOpaqueRuns<B>()) {
                    std::memset(dst(x0), 0, static_cast<std::size_t>(x1 - x0) * 4);
                    continue;
                }
            }
            for (int x = x0; x < x1; ++x) blend(dst(x), modulated<Mod>(load(src + x * 4), job.mod));
        }
    }
}

// The spans of a quad's rows: span(j, i0, first, last) makes the one of row j with covered
// pixels i0..i1 (cut to those that may sample something other than clear texels when clear
// texels change nothing) that draws pixels first..last of them, the ones inside the clip; and
// draw(spans, n) draws them a batch of rows at a time. A span starts where the unclipped one
// would and steps to the clip, so a clipped pixel samples at exactly the same place.
template <class MakeSpan, class Draw>
void forEachSpan(const Job& job, const SampledRows& sampled, MakeSpan&& span, Draw&& draw) {
    const QuadSetup& q = *job.q;
    const SpanSolver solver(q);
    constexpr int kBatch = 64;
    int first[kBatch], last[kBatch];
    Span spans[kBatch];
    // Locals, which the stores into the batch cannot change: no reloads row after row.
    const bool skipClear = job.skipClear;
    const int clipX0 = job.clipX0, clipX1 = job.clipX1;
    for (int j0 = q.y0; j0 < q.y1; j0 += kBatch) {
        const int j1 = std::min(j0 + kBatch, q.y1);
        solver.rows(j0, j1, first, last);
        int n = 0;
        for (int j = j0; j < j1; ++j) {
            int i0 = first[j - j0], i1 = last[j - j0];
            if (i0 > i1 || (skipClear && !sampled.clip(j, i0, i1))) continue;
            const int from = std::max(i0, clipX0), to = std::min(i1, clipX1 - 1);
            if (from > to) continue;
            spans[n++] = span(j, i0, from, to);
        }
        draw(spans, n);
    }
}

// Where the first pixel of a span may sample, along one texel axis. Only the span's first
// position is given; the others are stepped from it, so it must be the true position even when
// it lies outside the clamp box (a rotated quad whose texture rectangle reaches past the texture
// starts rows out there and comes back in). Covered pixels sample inside the texture rectangle,
// so that, a texel wider on each side, is kept exactly; only a rectangle reaching further than
// kReach texels (nothing a picture needs) is cut, so nothing overflows.
struct StartRange {
    double lo, hi;
    StartRange(double rectLo, double rectHi, int minTexel, int maxTexel) {
        constexpr double kReach = 4096;
        lo = std::max(std::min(rectLo, double(minTexel)) - 1, -kReach);
        hi = std::min(std::max(rectHi, maxTexel + 1.0) + 1, kReach);
    }
    Fixed toFixed(double v) const { return static_cast<Fixed>(std::min(std::max(v, lo), hi) * kFixedOne); }
};
// A per-pixel step, limited so a span never runs out of range: covered pixels stay inside the
// texture rectangle, and a quad that shrinks a picture more than this covers a pixel per row.
Fixed stepToFixed(double v) {
    constexpr double kMax = 1 << 20;
    return static_cast<Fixed>((v < -kMax ? -kMax : v > kMax ? kMax : v) * kFixedOne);
}

// Each drawing thread's room for the rows' sampled ends (see SampledRows).
struct SampledScratch {
    std::vector<double> edges;
    std::vector<std::int32_t> ends;
};
SampledScratch& sampledScratch() {
    thread_local SampledScratch scratch;
    return scratch;
}

SpanSource spanSource(const Job& job, Fixed du, Fixed dv) {
    const QuadSetup& q = *job.q;
    SpanSource src{job.img->pixels.data(), job.img->width, q.texMinX, q.texMinY, q.texMaxX, q.texMaxY};
    setSpanStep(src, du, dv);
    src.rowBelowBox = q.texMaxY + 1 < job.img->height;
    return src;
}

// Scaled and rotated quads alike: each row's span starts at its own texel position and steps
// by the map's per-pixel change (no change along v when nothing is rotated).
template <class B, bool Mod> void bilinearQuad(const Job& job) {
    const QuadSetup& q = *job.q;
    const Map2& T = q.toTexel;
    const SpanSource src = spanSource(job, stepToFixed(T.a), stepToFixed(T.b));
    // The vector loops where the quad fits them, else one pixel at a time.
    const SpanLoops::DrawSpans drawSpans =
        (vectorLoopsFit(src) ? spanLoops() : plainSpanLoops()).draw[int(kindOf<B>())][Mod];
    SampledScratch& scratch = sampledScratch();
    // Only where clear texels change nothing are the rows cut to what they sample; the texture's
    // non-clear bands are built for those quads alone.
    const SampledRows sampled =
        job.skipClear ? SampledRows(job.spans->nonClear, q, T, scratch.edges, scratch.ends) : SampledRows();
    const StartRange startU(q.texLeft, q.texRight, q.texMinX, q.texMaxX),
        startV(q.texTop, q.texBottom, q.texMinY, q.texMaxY);
    // Locals, as in forEachSpan.
    const Map2 M = T;
    const Fixed du = src.du, dv = src.dv;
    std::uint8_t* const pixels = job.fb->row(0);
    const std::ptrdiff_t stride = std::ptrdiff_t(job.fb->width()) * 4;
    const int lastColumn = job.fb->width() - 1;
    forEachSpan(
        job, sampled,
        [=](int j, int i0, int from, int to) {
            const double Y = j + 0.5, X = i0 + 0.5;
            const Fixed skip = from - i0;
            const Fixed u = startU.toFixed(M.a * X + (M.c * Y + M.tx) - 0.5) + skip * du;
            const Fixed v = startV.toFixed(M.b * X + (M.d * Y + M.ty) - 0.5) + skip * dv;
            return Span{pixels + j * stride + from * 4, to - from + 1, u, v, lastColumn - to};
        },
        [&](const Span* spans, int n) { drawSpans(src, spans, n, job.mod, job.generic); });
}

enum class Path { Copy, Scaled, Affine };

bool isWhole(double v) {
    return std::fabs(v) < 1e9 && v == std::floor(v);
}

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
        copyQuad<B, Mod>(job, blend, static_cast<int>(job.q->toTexel.tx),
                         static_cast<int>(job.q->toTexel.ty));
        break;
    case Path::Scaled:
    case Path::Affine:
        bilinearQuad<B, Mod>(job);
        break;
    }
}

template <class B> void drawWith(const Job& job, const B& blend, Path path) {
    if (isIdentity(job.mod)) {
        drawWith<B, false>(job, blend, path);
    } else {
        drawWith<B, true>(job, blend, path);
    }
}

// A quad made ready to draw: everything worked out once, so that drawing it (whole, or one
// band of rows at a time from several threads) only reads.
struct Prepared {
    QuadSetup q;
    Path path;
    BlendFunc blend;
    bool skipClear;
    Modulation mod;
    RefPtr<Texture> texture; // queued quads keep their picture alive until drawn
    const TextureSpans* spans;
    PixelRect clip; // inside the framebuffer
};

// Draws the rows [rowBegin, rowEnd) of a prepared quad.
void drawRows(const Prepared& p, Framebuffer& fb, int rowBegin, int rowEnd) {
    QuadSetup q = p.q;
    q.y0 = std::max({q.y0, rowBegin, p.clip.y0});
    q.y1 = std::min({q.y1, rowEnd, p.clip.y1});
    if (q.y0 >= q.y1) return;
    const Job job{&q,          &p.texture->image(),    p.spans,   &fb,      p.mod,
                  p.skipClear, {p.blend, p.skipClear}, p.clip.x0, p.clip.x1};
    const BlendFunc bf = p.blend;
    if (bf == kBlendPremultiplied) {
        drawWith(job, BlendOver{}, p.path);
    } else if (bf == kBlendStraightAlpha) {
        drawWith(job, BlendStraightOver{}, p.path);
    } else if (bf == kBlendEraser) {
        drawWith(job, BlendErase{}, p.path);
    } else {
        drawWith(job, BlendGeneric(job.generic), p.path);
    }
}

} // namespace

struct QuadQueue {
    std::vector<Prepared> quads;
};

} // namespace render

namespace {
int& renderThreadSetting() {
    static int threads = 1;
    return threads;
}
} // namespace

void setRenderThreads(int threads) {
    renderThreadSetting() = std::clamp(threads, 1, 64);
}
int renderThreads() {
    return renderThreadSetting();
}

SoftwareRenderer::SoftwareRenderer(Framebuffer& target, int threads)
    : target_(&target), threads_(std::clamp(threads, 1, 64)), clip_(target.bounds()) {
    if (threads_ > 1) queue_ = std::make_unique<render::QuadQueue>();
}

SoftwareRenderer::~SoftwareRenderer() {
    flush();
}

void SoftwareRenderer::drawQuad(const DrawQuad& quad) {
    using namespace render;
    Framebuffer& fb = *target_;
    Prepared p;
    p.blend = normalizeBlend(quad.blend);
    p.skipClear = transparentSourceIsNoOp(p.blend);
    // Opacity 0 makes the whole source clear.
    if ((quad.opacity == 0 && p.skipClear) || clip_.empty() ||
        !setupQuad(quad, fb.width(), fb.height(), fb.scale(), p.q) ||
        !clip_.intersects({p.q.x0, p.q.y0, p.q.x1, p.q.y1})) {
        ++stats_.rejected;
        return;
    }
    p.clip = clip_;
    p.path = choosePath(quad, p.q);
    // Built here, on the caller's thread: drawing threads only read it.
    p.spans = &spansFor(*quad.texture, p.path != Path::Copy && p.skipClear);
    const std::uint32_t op = quad.opacity;
    p.mod = {mul255(quad.tint.r, op), mul255(quad.tint.g, op), mul255(quad.tint.b, op), op};
    p.texture = const_cast<Texture*>(quad.texture);
    switch (p.path) {
    case Path::Copy:
        ++stats_.copies;
        break;
    case Path::Scaled:
        ++stats_.scaled;
        break;
    case Path::Affine:
        ++stats_.affine;
        break;
    }
    if (queue_) {
        queue_->quads.push_back(std::move(p));
    } else {
        drawRows(p, fb, 0, fb.height());
    }
}

void SoftwareRenderer::setClip(const PixelRect& clip) {
    const PixelRect all = target_->bounds();
    clip_ = {std::max(clip.x0, all.x0), std::max(clip.y0, all.y0), std::min(clip.x1, all.x1),
             std::min(clip.y1, all.y1)};
}

void SoftwareRenderer::flush() {
    using namespace render;
    if (!queue_ || queue_->quads.empty()) return;
    Framebuffer& fb = *target_;
    const std::vector<Prepared>& quads = queue_->quads;
    if (fb.height() <= 0) {
        queue_->quads.clear();
        return;
    }
    // No more threads than the cores this process may use: more would only take turns.
    const int workers = std::min(workerThreads(threads_, 64), fb.height());
    std::vector<RowBox> boxes;
    boxes.reserve(quads.size());
    for (const Prepared& p : quads) {
        const Map2& L = p.q.toLocal; // pixels -> local units, so a local unit is 1 / |det| pixels
        const double pixelsPerUnit = 1 / std::fabs(L.a * L.d - L.b * L.c);
        boxes.push_back(
            {std::max(p.q.y0, p.clip.y0), std::min(p.q.y1, p.clip.y1),
             rowWork(p.q.w, p.q.h, pixelsPerUnit, p.q.y1 - p.q.y0,
                     std::min(p.q.x1, p.clip.x1) - std::max(p.q.x0, p.clip.x0), p.path == Path::Copy)});
    }
    const std::vector<int> edges = balancedRowBands(boxes, fb.height(), workers);
    // Worker t draws its band: every quad in submission order, so each pixel sees the same
    // sequence of blends as with one thread.
    auto work = [&](int t) {
        const int rowBegin = edges[std::size_t(t)], rowEnd = edges[std::size_t(t) + 1];
        if (rowBegin >= rowEnd) return;
        for (const Prepared& p : quads)
            if (p.q.y0 < rowEnd && p.q.y1 > rowBegin) drawRows(p, fb, rowBegin, rowEnd);
    };
    runOnRenderWorkers(workers, work);
    queue_->quads.clear();
}

} // namespace engine
