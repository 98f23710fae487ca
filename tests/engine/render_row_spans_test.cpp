// How the fast renderer cuts a quad into row spans before any texel is read: the row solver
// against the coverage rule pixel by pixel, and the sampled-row cut against the texels the
// covered pixels blend.
#include "render/nonclear_bands_p.h"
#include "render/quad_setup_p.h"
#include "render/span_solver_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

Affine rotation(double degrees) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return {float(std::cos(r)), float(-std::sin(r)), float(std::sin(r)), float(std::cos(r)), 0, 0};
}
Affine scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

struct Placement {
    std::string name;
    Affine transform;
    Rect texRect;
};

// Edges through pixel centres (whole and half-pixel offsets, exact quarter turns, 45 degrees,
// unturned quads, whose columns are the same on every row),
// slivers thinner than a pixel, mirrors, shears, quads reaching past the framebuffer, and a
// spread of turned and scaled ones.
std::vector<Placement> placements() {
    const Rect r{{0, 0}, {20, 12}};
    std::vector<Placement> out = {
        {"whole pixels", Affine::translation(5, 9), r},
        {"half pixels", Affine::translation(5.5f, 9.5f), r},
        {"quarter turn", Affine{0, -1, 1, 0, 30, 30}, r},
        {"half turn", Affine{-1, 0, 0, -1, 40, 30}, r},
        {"45 degrees", Affine::translation(30.5f, 10.5f) * rotation(45), r},
        {"sliver across", Affine::translation(3, 20.3f) * scaling(3, 0.02f), r},
        {"sliver down", Affine::translation(20.2f, 3) * scaling(0.03f, 4), r},
        {"mirrored", Affine::translation(40, 40) * scaling(-1.5f, -0.75f), r},
        {"sheared", Affine{1, 0.3f, 0.6f, 1, 4, 2}, r},
        {"past every edge", Affine::translation(-30, -20) * scaling(6, 9), r},
        {"nearly flat turn", Affine::translation(10, 30) * rotation(89.999) * scaling(2, 0.1f), r},
        // Unturned quads have their columns solved once for every row: one narrower than the gap
        // between two pixel centres covers none, and scaled edges can land on centres.
        {"unturned between centres", Affine::translation(5.6f, 9) * scaling(0.04f, 1), r},
        {"unturned edges on centres", Affine::translation(2.5f, 3.5f) * scaling(1.25f, 0.5f), r},
        {"quarter turn scaled", Affine::translation(20, 20) * Affine{0, -0.5f, 1.5f, 0, 0, 0}, r},
    };
    for (int i = 0; i < 24; ++i) {
        const double degrees = i * 15.7 + 0.3;
        const float sx = 0.3f + float(i % 5) * 0.55f, sy = 0.2f + float(i % 7) * 0.4f;
        out.push_back({"turned " + std::to_string(degrees),
                       Affine::translation(8.0f + float(i % 6) * 9.1f, 6.0f + float(i / 6) * 11.3f) *
                           rotation(degrees) * scaling(sx, sy),
                       r});
    }
    return out;
}

constexpr int kFbW = 64, kFbH = 48;

QuadSetup setUp(const Texture& tex, const Placement& p, bool* visible) {
    DrawQuad quad;
    quad.texture = &tex;
    quad.texRect = p.texRect;
    quad.transform = p.transform;
    QuadSetup q;
    *visible = setupQuad(quad, kFbW, kFbH, 1.0f, q);
    return q;
}

} // namespace

// Each row's span is exactly the pixels whose centres the coverage rule puts inside the quad,
// one row at a time and in batches (which go two rows a step), from an even and an odd row.
TEST(RenderRowSpans, SolverGivesTheCoverageRulesPixelsOnEveryRow) {
    auto tex = makeRef<Texture>(Image{20, 12, PixelBytes(20 * 12 * 4, 255)}, "plain");
    int rowsWithPixels = 0;
    for (const Placement& p : placements()) {
        SCOPED_TRACE(p.name);
        bool visible = false;
        const QuadSetup q = setUp(*tex, p, &visible);
        if (!visible) continue;
        const SpanSolver solver(q);
        for (int start : {q.y0, q.y0 + 1}) {
            if (start >= q.y1) continue;
            std::vector<int> first(std::size_t(q.y1 - start)), last(first.size());
            solver.rows(start, q.y1, first.data(), last.data());
            for (int j = start; j < q.y1; ++j) {
                const double rowX = rowConstX(q, j), rowY = rowConstY(q, j);
                int i0 = 1, i1 = 0;
                const bool some = solver.row(j, i0, i1);
                const int b0 = first[std::size_t(j - start)], b1 = last[std::size_t(j - start)];
                rowsWithPixels += some;
                for (int i = q.x0; i < q.x1; ++i) {
                    const bool covered = coversX(q, rowX, rowY, i);
                    const bool inRow = some && i >= i0 && i <= i1, inBatch = i >= b0 && i <= b1;
                    if (covered != inRow || covered != inBatch) {
                        ADD_FAILURE() << "row " << j << " pixel " << i << ": rule " << covered << ", row() "
                                      << inRow << ", rows() " << inBatch;
                        break;
                    }
                }
                // No pixel of the span lies outside the candidate box either.
                if (some) {
                    EXPECT_TRUE(i0 >= q.x0 && i1 < q.x1) << "row " << j;
                }
            }
        }
    }
    EXPECT_GT(rowsWithPixels, 500); // the table reaches the solver's usual case many times over
}

// Specks and a thin line in a clear picture, drawn by every placement and from inner and
// overreaching texture rectangles: a covered pixel whose bilinear block (the four texels it
// blends, near the exact position or a rounding step away) holds a texel that is not clear must
// survive the cut. A dropped one would be a missing speck on the screen.
TEST(RenderRowSpans, SampledRowCutNeverDropsAPixelThatSamplesSomething) {
    constexpr int W = 40, H = 36;
    Image img{W, H, PixelBytes(std::size_t(W) * H * 4, 0)};
    auto mark = [&](int x, int y) { img.row(y)[x * 4 + 3] = img.row(y)[x * 4] = 200; };
    const int specks[][2] = {{0, 0},   {W - 1, 0}, {0, H - 1}, {W - 1, H - 1},
                             {17, 15}, {16, 16},   {31, 3},    {5, 33}};
    for (const auto& s : specks) mark(s[0], s[1]);
    for (int y = 20; y < 30; ++y) mark(8 + y, y); // a diagonal crossing band boundaries
    const NonClearBands bands = buildNonClearBands(img);
    auto tex = makeRef<Texture>(std::move(img), "specks");
    auto clearAt = [&](int x, int y) {
        const std::uint8_t* p = tex->image().row(y) + x * 4;
        return (p[0] | p[1] | p[2] | p[3]) == 0;
    };

    std::vector<double> scratch;
    std::vector<std::int32_t> ends;
    int kept = 0;
    const Rect rects[] = {{{0, 0}, {float(W), float(H)}}, {{6, 4}, {20, 18}}, {{30, 25}, {20, 20}}};
    for (const Rect& rect : rects) {
        for (Placement p : placements()) {
            p.texRect = rect;
            p.transform = p.transform * scaling(20.0f / rect.size.width, 12.0f / rect.size.height);
            SCOPED_TRACE(p.name + " from texel " + std::to_string(rect.origin.x));
            bool visible = false;
            const QuadSetup q = setUp(*tex, p, &visible);
            if (!visible) continue;
            const Map2& T = q.toTexel;
            const SpanSolver solver(q);
            const SampledRows sampled(bands, q, T, scratch, ends);
            for (int j = q.y0; j < q.y1; ++j) {
                int i0 = 1, i1 = 0;
                if (!solver.row(j, i0, i1)) continue;
                int c0 = i0, c1 = i1;
                const bool any = sampled.clip(j, c0, c1);
                for (int i = i0; i <= i1; ++i) {
                    const double X = i + 0.5, Y = j + 0.5;
                    bool samplesSomething = false;
                    for (double nu : {-1.0 / 256, 0.0, 1.0 / 256}) {
                        for (double nv : {-1.0 / 256, 0.0, 1.0 / 256}) {
                            const double u = std::clamp(T.a * X + T.c * Y + T.tx - 0.5 + nu,
                                                        double(q.texMinX), double(q.texMaxX));
                            const double v = std::clamp(T.b * X + T.d * Y + T.ty - 0.5 + nv,
                                                        double(q.texMinY), double(q.texMaxY));
                            const int m0 = int(std::floor(u)), n0 = int(std::floor(v));
                            const int m1 = std::min(m0 + 1, q.texMaxX), n1 = std::min(n0 + 1, q.texMaxY);
                            samplesSomething = samplesSomething || !clearAt(m0, n0) || !clearAt(m1, n0) ||
                                               !clearAt(m0, n1) || !clearAt(m1, n1);
                        }
                    }
                    if (!samplesSomething) continue;
                    ++kept;
                    EXPECT_TRUE(any && i >= c0 && i <= c1) << "row " << j << " pixel " << i << " was cut";
                }
            }
        }
    }
    EXPECT_GT(kept, 200); // the specks are reached from many placements
}
