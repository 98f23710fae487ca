// The GLES renderer against the software renderer on the renderer's own table of placements,
// blends, tints and opacities, and on the orientation and rejection rules.
//
// Tolerance: 2 per channel inside a quad (3 where layers are stacked), the bound the software
// renderer itself keeps against the double-precision reference. Both sample bilinearly at the pixel centre
// and clamp to the texture rectangle the same way; they differ only in rounding: the software renderer
// truncates bilinear weights to 1/256 and rounds each product to 8 bits, the GPU keeps its own
// weight precision and blends in floating point before storing 8 bits. On a noise backdrop a
// wrong texel, a flipped picture or a wrong blend factor differs by far more.
//
// Edge pixels: the pixels next to a quad's outline (a 3 x 3 neighbourhood holding pixels on both
// sides of it, by the software renderer's coverage rule) are left out of that bound, since the
// GPU decides which of them a quad covers by its own rasterisation rules at its own subpixel
// precision. They are counted instead and must stay a small share of the outline.
#include "gles_fixture.h"
#include "render_cases.h"

#include "engine/quad_mapping.h"
#include "engine/render.h"
#include "engine/render_target.h"
#include "engine/sprite.h"

#include <string>
#include <vector>

using namespace engine;
using namespace render_cases;

namespace {

constexpr int kTolerance = 2;

// The software renderer's coverage of each pixel of a width x height framebuffer.
std::vector<bool> coverage(const DrawQuad& q, const Framebuffer& fb) {
    std::vector<bool> in(std::size_t(fb.width()) * fb.height(), false);
    QuadMapping m;
    if (!mapQuad(q, fb.width(), fb.height(), fb.scale(), m)) return in;
    for (int j = 0; j < fb.height(); ++j)
        for (int i = 0; i < fb.width(); ++i) in[std::size_t(j) * fb.width() + i] = m.covers(i, j);
    return in;
}

struct EdgeCount {
    std::size_t outline = 0, differing = 0;
};

// Interior pixels must be within the tolerance; edge pixels are counted.
void expectClose(const Framebuffer& soft, const Framebuffer& gles,
                 const std::vector<std::vector<bool>>& covers, EdgeCount& edges, int tolerance = kTolerance) {
    const int w = soft.width(), h = soft.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool edge = false;
            for (const auto& in : covers) {
                const bool centre = in[std::size_t(y) * w + x];
                for (int dy = -1; dy <= 1 && !edge; ++dy)
                    for (int dx = -1; dx <= 1 && !edge; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && in[std::size_t(ny) * w + nx] != centre)
                            edge = true;
                    }
            }
            const Color4B a = soft.pixel(x, y), b = gles.pixel(x, y);
            const int d = std::max(
                {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (edge) {
                ++edges.outline;
                edges.differing += d > tolerance;
            } else if (d > tolerance) {
                ADD_FAILURE() << "pixel " << x << "," << y << " differs by " << d;
                return;
            }
        }
    }
}

// Draws the quads through the installed GLES device into a copy of `backdrop`.
Framebuffer drawGles(const Framebuffer& backdrop, const std::vector<DrawQuad>& quads) {
    Framebuffer fb = backdrop;
    std::unique_ptr<TargetCanvas> canvas = renderDevice()->openTarget(fb);
    for (const DrawQuad& q : quads) canvas->drawQuad(q);
    canvas->finish();
    SoftwareRenderer none(fb);
    canvas->readBack(none);
    return fb;
}

Framebuffer drawSoftware(const Framebuffer& backdrop, const std::vector<DrawQuad>& quads) {
    Framebuffer fb = backdrop;
    SoftwareRenderer r(fb);
    for (const DrawQuad& q : quads) r.drawQuad(q);
    return fb;
}

class GlesRaster : public glestest::GlesTest {};

// Noise inked all over, and the same noise in a clear frame, which the GPU's batch crops away
// wherever the blend leaves clear pixels alone (and must not where it does not, as in multiply).
TEST_F(GlesRaster, MatchesSoftwareRendererOnTableOfCases) {
    Image framed = noiseImage(32, 24, 7);
    for (int y = 0; y < framed.height; ++y)
        for (int x = 0; x < framed.width; ++x)
            if (x < 7 || x >= 27 || y < 4 || y >= 21) std::fill_n(framed.row(y) + x * 4, 4, std::uint8_t{0});
    const RefPtr<Texture> textures[] = {makeRef<Texture>(noiseImage(32, 24, 7), "noise"),
                                        makeRef<Texture>(std::move(framed), "framed noise")};
    EdgeCount edges;
    int copiesExact = 0, copies = 0;
    for (const RefPtr<Texture>& tex : textures)
        for (float scale : {1.0f, 1.5f}) {
            const Framebuffer backdrop = noiseFramebuffer(64, 48, scale);
            for (const Placement& p : placementCases()) {
                for (const auto& [bf, roundedOnce] : blendCases()) {
                    for (const Modulate& m : modulationCases()) {
                        SCOPED_TRACE(tex->name() + " " + p.name + " scale " + std::to_string(scale) +
                                     " blend " + std::to_string(bf.src) + "/" + std::to_string(bf.dst) +
                                     " tint " + std::to_string(m.tint.r) + "," + std::to_string(m.tint.g) +
                                     "," + std::to_string(m.tint.b) + " opacity " +
                                     std::to_string(m.opacity));
                        DrawQuad q{tex.get(), p.texRect, p.transform, m.tint,
                                   m.opacity, bf,        p.flipX,     p.flipY};
                        Framebuffer soft = backdrop;
                        SoftwareRenderer r(soft);
                        r.drawQuad(q);
                        const Framebuffer gles = drawGles(backdrop, {q});
                        expectClose(soft, gles, {coverage(q, backdrop)}, edges);
                        if (r.stats().copies == 1 && roundedOnce && m.opacity == 255 && m.tint == Color3B{}) {
                            ++copies;
                            copiesExact += glestest::compare(soft.image(), gles.image(), 0).over == 0;
                        }
                    }
                }
            }
        }
    // Whole-pixel copies sample texel centres on both, so they come out exact.
    EXPECT_EQ(copiesExact, copies);
    EXPECT_GT(copies, 0);
    // The outline rule (quads nudged off the GPU's own tie rule) holds nearly everywhere.
    EXPECT_LT(edges.differing * 100, edges.outline) << edges.differing << " of " << edges.outline;
    RecordProperty("outline_pixels", int(edges.outline));
    RecordProperty("outline_pixels_differing", int(edges.differing));
}

// Sixty overlapping rotated, tinted locks and noise in three blends, in one canvas: batching
// must keep the order and switch blends where they change.
TEST_F(GlesRaster, OverlappingQuadsInManyBlendsKeepTheirOrder) {
    const HairFieldCase field = hairFieldCase();
    const std::vector<DrawQuad>& quads = field.quads;
    const Framebuffer backdrop = noiseFramebuffer(HairFieldCase::kWidth, HairFieldCase::kHeight);
    gles::resetStats();
    const Framebuffer gles = drawGles(backdrop, quads);
    // One call for the locks (tint and opacity ride on the vertices), one per noise quad.
    EXPECT_EQ(gles::stats().drawCalls, 7u);
    const Framebuffer soft = drawSoftware(backdrop, quads);
    std::vector<std::vector<bool>> covers;
    for (const DrawQuad& q : quads) covers.push_back(coverage(q, backdrop));
    EdgeCount edges;
    // Stacked layers add up their rounding, so one more than for a single quad.
    expectClose(soft, gles, covers, edges, 3);
    EXPECT_LT(edges.differing * 100, edges.outline) << edges.differing << " of " << edges.outline;
    RecordProperty("outline_pixels", int(edges.outline));
    RecordProperty("outline_pixels_differing", int(edges.differing));
}

// Texel row 0 at the top, design y up, flips inside the quad, the render scale on positions, and
// a picture read back upright from the framebuffer object.
TEST_F(GlesRaster, PictureLandsUprightWherePlaced) {
    Image img{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    auto tex = makeRef<Texture>(std::move(img), "quad");
    for (bool flipX : {false, true}) {
        for (bool flipY : {false, true}) {
            for (float scale : {1.0f, 2.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "flipX " << flipX << " flipY " << flipY << " scale " << scale);
                const Framebuffer backdrop(int(20 * scale), int(10 * scale), scale);
                const DrawQuad q{tex.get(),
                                 {{0, 0}, {2, 2}},
                                 Affine::translation(3, 4),
                                 {},
                                 255,
                                 kBlendPremultiplied,
                                 flipX,
                                 flipY};
                const Framebuffer gles = drawGles(backdrop, {q}), soft = drawSoftware(backdrop, {q});
                EXPECT_EQ(glestest::compare(soft.image(), gles.image(), 0).over, 0u);
            }
        }
    }
}

// Parked, broken and degenerate quads reach no draw call and change nothing; a quad far larger
// than the picture is clipped, not lost.
TEST_F(GlesRaster, RejectsWhatTheSoftwareRendererRejects) {
    auto tex = makeRef<Texture>(noiseImage(8, 8, 3), "t");
    auto empty = makeRef<Texture>(Image{}, "empty");
    const float nan = std::nanf(""), inf = INFINITY;
    const Rect full{{0, 0}, {8, 8}};
    const std::vector<DrawQuad> rejected = {
        plainQuad(tex.get(), full, Affine::translation(1e8f, 1e8f)),
        plainQuad(tex.get(), full, Affine::translation(5e10f, 5e10f) * scaling(1e4f, 1e4f)),
        plainQuad(tex.get(), full, Affine::translation(nan, 3)),
        plainQuad(tex.get(), full, scaling(inf, 1)),
        plainQuad(tex.get(), full, Affine::translation(10, 10) * scaling(0, 1)),
        plainQuad(empty.get(), full, Affine::translation(10, 10)),
        plainQuad(tex.get(), {{0, 0}, {0, 8}}, Affine::translation(10, 10)),
        plainQuad(tex.get(), {{50, 50}, {8, 8}}, Affine::translation(10, 10)),
    };
    const Framebuffer backdrop = noiseFramebuffer(32, 32);
    gles::resetStats();
    const Framebuffer after = drawGles(backdrop, rejected);
    EXPECT_EQ(gles::stats().drawCalls, 0u);
    EXPECT_EQ(glestest::compare(backdrop.image(), after.image(), 0).over, 0u);

    const DrawQuad huge =
        plainQuad(tex.get(), full, Affine::translation(-4e6f, -4e6f) * rotation(10) * scaling(1e6f, 1e6f));
    const Framebuffer big = noiseFramebuffer(40, 30);
    EXPECT_TRUE(glestest::closeEnough(drawSoftware(big, {huge}).image(), drawGles(big, {huge}).image()));
}

// A render target painted through GLES shows in GLES frames straight from its framebuffer
// object, only the pixels its painted part can reach drawn where the target's blend leaves the
// screen as it is under clear pixels: placed as it is, turned and scaled, in every kind of
// blend, it shows what the software renderer shows from the target's pixels.
TEST_F(GlesRaster, RenderTargetShownFromTheGpuMatchesItsPixels) {
    auto paint = makeRef<Texture>(noiseImage(10, 8, 5), "paint");
    const struct {
        const char* what;
        BlendFunc blend;
        bool cut; // clear pixels leave the screen as it is: only what the painted part reaches is drawn
    } blends[] = {
        {"premultiplied over", kBlendPremultiplied, true},
        {"straight alpha", kBlendStraightAlpha, true},
        {"added", {blend::ONE, blend::ONE}, true},
        {"multiplied (clear pixels darken)", {blend::DST_COLOR, blend::ZERO}, false},
        {"eraser", kBlendEraser, true},
    };
    const struct {
        const char* what;
        Affine world;
        bool exact; // the pixels of the target fall on whole pixels: no edge of its own
    } placements[] = {
        {"as it is", Affine::translation(8, 12), true},
        {"turned and scaled", Affine::translation(30, 4) * rotation(20) * scaling(1.3f, 1.1f), false},
    };
    for (const auto& b : blends) {
        for (const auto& p : placements) {
            // Turning matters where the cut's edge is; a whole target turned is the comparison
            // table's business.
            if (!b.cut && !p.exact) continue;
            SCOPED_TRACE(testing::Message() << b.what << ", " << p.what);
            RefPtr<RenderTarget> target = RenderTarget::create(48, 40);
            RefPtr<Sprite> dab = Sprite::createWithTexture(paint);
            dab->setPosition(38, 12); // the lower right corner: most of the target stays clear
            target->begin();
            target->visitNode(*dab);
            target->end();
            target->setBlendFunc(b.blend);

            const Framebuffer backdrop = noiseFramebuffer(64, 64);
            Framebuffer soft = backdrop, gles = backdrop;
            SoftwareRenderer software(soft);
            target->draw(software, p.world);
            software.flush();
            std::unique_ptr<TargetCanvas> canvas = renderDevice()->openTarget(gles);
            target->draw(*canvas, p.world);
            canvas->finish();
            SoftwareRenderer none(gles);
            canvas->readBack(none);
            if (p.exact) {
                EXPECT_EQ(glestest::compare(soft.image(), gles.image(), kTolerance).over, 0u);
            } else {
                EXPECT_TRUE(glestest::closeEnough(soft.image(), gles.image()));
            }
        }
    }
}

} // namespace
