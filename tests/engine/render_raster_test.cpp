// The fast renderer against the scalar reference, and the drawing conventions both share.
#include "engine/render.h"
#include "reference_renderer.h"
#include "render/kernel_level_p.h"
#include "render_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine;
using namespace render_cases;

namespace {

int maxDifference(const Framebuffer& a, const Framebuffer& b, int* where) {
    int worst = 0;
    for (std::size_t i = 0; i < a.byteSize(); ++i) {
        int d = std::abs(int(a.data()[i]) - int(b.data()[i]));
        if (d > worst) {
            worst = d;
            *where = int(i / 4);
        }
    }
    return worst;
}

// Runs a body once per inner-loop version this build and processor have (plain first, then
// SSE2 and AVX2, or NEON), restoring the best one afterwards.
template <class Body> void forEachKernelLevel(Body body) {
    for (render::KernelLevel level : render::kKernelLevels) {
        if (!render::kernelLevelAvailable(level)) continue;
        render::setKernelLevel(level);
        SCOPED_TRACE(testing::Message() << "kernel level " << static_cast<int>(level));
        body(level);
    }
    render::setKernelLevel(render::bestKernelLevel());
}

} // namespace

// Every placement x blend x tint/opacity on a noise backdrop. The fast renderer works in 8-bit
// fixed point (bilinear weights truncated to 1/256, each product rounded on its own) while the
// reference rounds once from double, so results may differ by up to 2 per channel. A wrong
// texel, a wrong weight direction or a wrongly covered pixel differs by far more on noise.
// Whole-pixel copies with no tint are exact where the blend rounds only once.
TEST(RenderRaster, FastPathsMatchReferenceOnTableOfCases) {
    const std::vector<Placement> placements = placementCases();
    const std::vector<BlendCase> blends = blendCases();
    const std::vector<Modulate> mods = modulationCases();
    RenderStats seen;
    forEachKernelLevel([&](render::KernelLevel) {
        for (float scale : {1.0f, 1.5f}) {
            for (const Placement& p : placements) {
                for (const auto& [bf, roundedOnce] : blends) {
                    for (const Modulate& m : mods) {
                        SCOPED_TRACE(std::string(p.name) + " scale " + std::to_string(scale) + " blend " +
                                     std::to_string(bf.src) + "/" + std::to_string(bf.dst) + " tint " +
                                     std::to_string(m.tint.r) + "," + std::to_string(m.tint.g) + "," +
                                     std::to_string(m.tint.b) + " opacity " + std::to_string(m.opacity));
                        // A texture new to the renderer each time: no case leans on what the
                        // renderer built for an earlier one.
                        auto tex = makeRef<Texture>(noiseImage(32, 24, 7), "noise");
                        DrawQuad q{tex.get(), p.texRect, p.transform, m.tint,
                                   m.opacity, bf,        p.flipX,     p.flipY};
                        Framebuffer fast = noiseFramebuffer(64, 48, scale),
                                    ref = noiseFramebuffer(64, 48, scale);
                        SoftwareRenderer r(fast);
                        r.drawQuad(q);
                        ReferenceRenderer(ref).drawQuad(q);
                        int where = 0;
                        int diff = maxDifference(fast, ref, &where);
                        bool exact =
                            r.stats().copies == 1 && roundedOnce && m.opacity == 255 && m.tint == Color3B{};
                        EXPECT_LE(diff, exact ? 0 : 2) << "at pixel " << where % 64 << "," << where / 64;
                        seen.copies += r.stats().copies;
                        seen.scaled += r.stats().scaled;
                        seen.affine += r.stats().affine;
                    }
                }
            }
        }
    });
    // The table must reach every inner loop, or it proves nothing about one of them.
    EXPECT_GT(seen.copies, 0u);
    EXPECT_GT(seen.scaled, 0u);
    EXPECT_GT(seen.affine, 0u);
}

// Many overlapping rotated, scaled locks drawn over each other, as the hair field does, with
// spans long enough for every vector loop. Every inner-loop version must give the same bits.
TEST(RenderRaster, HairFieldMatchesReferenceAndEveryKernelAgrees) {
    const HairFieldCase field = hairFieldCase();
    const std::vector<DrawQuad>& quads = field.quads;
    Framebuffer ref = noiseFramebuffer(HairFieldCase::kWidth, HairFieldCase::kHeight);
    ReferenceRenderer reference(ref);
    for (const DrawQuad& q : quads) reference.drawQuad(q);

    std::vector<std::uint8_t> plain;
    forEachKernelLevel([&](render::KernelLevel level) {
        Framebuffer fast = noiseFramebuffer(HairFieldCase::kWidth, HairFieldCase::kHeight);
        SoftwareRenderer r(fast);
        for (const DrawQuad& q : quads) r.drawQuad(q);
        int where = 0;
        // Each layer may be off by 2 and errors of stacked layers partly add up.
        EXPECT_LE(maxDifference(fast, ref, &where), 4)
            << "at pixel " << where % HairFieldCase::kWidth << "," << where / HairFieldCase::kWidth;
        std::vector<std::uint8_t> pixels(fast.data(), fast.data() + fast.byteSize());
        if (level == render::KernelLevel::Scalar) {
            plain = pixels;
        } else {
            EXPECT_TRUE(pixels == plain) << "a vector loop differs from the plain one";
        }
    });

    // Several threads, each drawing its bands of rows, give the very same pixels.
    for (int threads : {2, 3, 7}) {
        Framebuffer banded = noiseFramebuffer(HairFieldCase::kWidth, HairFieldCase::kHeight);
        SoftwareRenderer r(banded, threads);
        for (const DrawQuad& q : quads) r.drawQuad(q);
        r.flush();
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), banded.data())) << threads << " threads";
    }
}

// A clear picture with single opaque texels at its corners, edges and inside: the fast
// renderer leaves out the pixels that can only sample clear texels before sampling, and a speck
// it wrongly left out would show as a hole of a whole channel's size against the reference.
TEST(RenderRaster, SpecksOfAClearPictureAreDrawnAtEveryAngleAndScale) {
    Image specks{16, 40, PixelBytes(16 * 40 * 4, 0)};
    const int at[][2] = {{0, 0},  {15, 0},  {0, 39}, {15, 39}, {7, 0},
                         {0, 20}, {15, 21}, {8, 39}, {5, 9},   {11, 30}};
    for (const auto& p : at) {
        std::uint8_t* texel = specks.row(p[1]) + p[0] * 4;
        texel[0] = 255;
        texel[1] = 40;
        texel[2] = 200;
        texel[3] = 255;
    }
    auto tex = makeRef<Texture>(std::move(specks), "specks");
    struct Part {
        Rect rect;
        const char* name;
    };
    const Part parts[] = {{{{0, 0}, {16, 40}}, "whole"},
                          {{{3, 5}, {10, 28}}, "inner rectangle"},
                          {{{8, 30}, {14, 20}}, "rectangle past the texture"}};
    // Exact quarter turns have zero terms, where a texel position does not move along a row.
    const Affine quarterTurns[] = {{0, -1, 1, 0, 0, 0}, {-1, 0, 0, -1, 0, 0}, {0, 1, -1, 0, 0, 0}};
    std::vector<Affine> turns;
    for (int degrees = 0; degrees < 360; degrees += 13) turns.push_back(rotation(float(degrees) + 0.5f));
    for (const Affine& t : quarterTurns) turns.push_back(t);
    for (const Part& part : parts) {
        for (const Affine& turn : turns) {
            for (Affine scale : {scaling(1, 1), scaling(0.45f, 0.7f), scaling(2.6f, 1.9f)}) {
                SCOPED_TRACE(std::string(part.name) + " turn " + std::to_string(turn.a) + "," +
                             std::to_string(turn.b) + " scale " + std::to_string(scale.a));
                DrawQuad q = plainQuad(tex.get(), part.rect, Affine::translation(48, 40) * turn * scale);
                Framebuffer fast = noiseFramebuffer(96, 80), ref = noiseFramebuffer(96, 80);
                SoftwareRenderer(fast).drawQuad(q);
                ReferenceRenderer(ref).drawQuad(q);
                int where = 0;
                EXPECT_LE(maxDifference(fast, ref, &where), 2)
                    << "at pixel " << where % 96 << "," << where / 96;
            }
        }
    }
}

// The orientation rules both renderers share: texel row 0 is the top of the picture on screen,
// design y runs up, flips mirror inside the quad, and the render scale multiplies positions.
TEST(RenderRaster, PictureLandsUprightWherePlaced) {
    // 2 x 2 texels: red, green / blue, white.
    Image img{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    auto tex = makeRef<Texture>(std::move(img), "quad");
    struct Case {
        bool flipX, flipY;
        float scale;
        Color4B topLeft, bottomRight;
    };
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    for (const Case& c : {Case{false, false, 1, red, white}, Case{true, false, 1, green, blue},
                          Case{false, true, 1, blue, green}, Case{true, true, 2, white, red}}) {
        SCOPED_TRACE(testing::Message()
                     << "flipX " << c.flipX << " flipY " << c.flipY << " scale " << c.scale);
        Framebuffer fb(int(20 * c.scale), int(10 * c.scale), c.scale);
        SoftwareRenderer r(fb);
        // Design (3, 4) is the quad's lower-left corner; at scale 1 that is pixel column 3 and
        // the row just above height - 4.
        r.drawQuad({tex.get(),
                    {{0, 0}, {2, 2}},
                    Affine::translation(3, 4),
                    {},
                    255,
                    kBlendPremultiplied,
                    c.flipX,
                    c.flipY});
        int s = int(c.scale), left = 3 * s, top = fb.height() - 6 * s;
        EXPECT_EQ(fb.pixel(left, top), c.topLeft);
        EXPECT_EQ(fb.pixel(left + 2 * s - 1, top + 2 * s - 1), c.bottomRight);
        // Nothing outside the 2 x 2 design-unit square.
        int touched = 0;
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x) touched += fb.pixel(x, y).a != 0;
        EXPECT_EQ(touched, 4 * s * s);
    }
}

// Parked, broken and degenerate quads cost nothing and change nothing.
TEST(RenderRaster, RejectsOffscreenAndDegenerateQuadsBeforeIntegerMaths) {
    auto tex = makeRef<Texture>(noiseImage(8, 8, 3), "t");
    auto empty = makeRef<Texture>(Image{}, "empty");
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* name;
        const Texture* texture;
        Rect rect;
        Affine transform;
    };
    const Rect full{{0, 0}, {8, 8}};
    const std::vector<Case> cases = {
        {"parked at 1e8", tex.get(), full, Affine::translation(1e8f, 1e8f)},
        {"parked far negative", tex.get(), full, Affine::translation(-1e8f, 5)},
        {"parked at 5e10 with scale 1e4", tex.get(), full,
         Affine::translation(5e10f, 5e10f) * scaling(1e4f, 1e4f)},
        {"NaN position", tex.get(), full, Affine::translation(nan, 3)},
        {"infinite scale", tex.get(), full, scaling(inf, 1)},
        {"NaN rotation", tex.get(), full, Affine{nan, nan, nan, nan, 10, 10}},
        {"zero scale", tex.get(), full, Affine::translation(10, 10) * scaling(0, 1)},
        {"empty texture", empty.get(), full, Affine::translation(10, 10)},
        {"empty texture rect", tex.get(), {{0, 0}, {0, 8}}, Affine::translation(10, 10)},
        {"texture rect outside the texture", tex.get(), {{50, 50}, {8, 8}}, Affine::translation(10, 10)},
        {"NaN texture rect", tex.get(), {{nan, 0}, {8, 8}}, Affine::translation(10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer fb = noiseFramebuffer(32, 32);
        Framebuffer before = noiseFramebuffer(32, 32);
        SoftwareRenderer r(fb);
        r.drawQuad(plainQuad(c.texture, c.rect, c.transform));
        ReferenceRenderer(fb).drawQuad(plainQuad(c.texture, c.rect, c.transform));
        EXPECT_EQ(r.stats().rejected, 1u);
        int where = 0;
        EXPECT_EQ(maxDifference(fb, before, &where), 0);
    }
}

// A quad far larger than the screen still draws only the screen's pixels, correctly.
TEST(RenderRaster, HugeQuadCoveringTheScreenIsClippedInFloatingPoint) {
    auto tex = makeRef<Texture>(noiseImage(8, 8, 5), "t");
    DrawQuad q = plainQuad(tex.get(), {{0, 0}, {8, 8}},
                           Affine::translation(-4e6f, -4e6f) * rotation(10) * scaling(1e6f, 1e6f));
    Framebuffer fast = noiseFramebuffer(40, 30), ref = noiseFramebuffer(40, 30);
    SoftwareRenderer(fast).drawQuad(q);
    ReferenceRenderer(ref).drawQuad(q);
    int where = 0;
    EXPECT_LE(maxDifference(fast, ref, &where), 2);
}
