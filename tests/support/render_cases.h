// The placements, blends, tints and backdrops the renderer comparisons share: the software
// renderer against the reference, and the GPU renderer against the software renderer.
#pragma once

#include "engine/canvas.h"
#include "engine/framebuffer.h"
#include "engine/ref.h"
#include "engine/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace render_cases {

using namespace engine;

// Small deterministic generator so the pictures are the same on every run.
struct Lcg {
    std::uint32_t s;
    std::uint32_t next() { return s = s * 1664525u + 1013904223u, s >> 8; }
    int below(int n) { return int(next() % unsigned(n)); }
};

// Premultiplied noise with clear, opaque and translucent texels in patches, so skipping of
// clear and copying of opaque runs are both exercised, and any sampling offset shows.
inline Image noiseImage(int w, int h, std::uint32_t seed) {
    Image img{w, h, PixelBytes(std::size_t(w) * h * 4, 0)};
    Lcg rng{seed};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.row(y) + x * 4;
            int patch = ((x / 5) + (y / 3) * 7 + int(seed)) % 4;
            int a = patch == 0 ? 0 : patch == 1 ? 255 : rng.below(256);
            for (int k = 0; k < 3; ++k) p[k] = std::uint8_t(a ? rng.below(a + 1) : 0);
            p[3] = std::uint8_t(a);
        }
    }
    return img;
}

inline Framebuffer noiseFramebuffer(int w, int h, float scale = 1.0f) {
    Framebuffer fb(w, h, scale);
    Image bg = noiseImage(w, h, 99);
    // An opaque-ish backdrop so every blend factor shows its effect.
    for (std::size_t i = 0; i < bg.pixels.size(); i += 4)
        bg.pixels[i + 3] = std::uint8_t(128 + bg.pixels[i + 3] / 2);
    for (std::size_t i = 0; i < bg.pixels.size(); ++i) fb.data()[i] = bg.pixels[i];
    for (std::size_t i = 0; i < bg.pixels.size(); i += 4)
        for (int k = 0; k < 3; ++k) fb.data()[i + k] = std::min(fb.data()[i + k], fb.data()[i + 3]);
    return fb;
}

inline Affine rotation(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f;
    // Clockwise in y-up design space, as nodes rotate.
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
}
inline Affine scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

inline DrawQuad plainQuad(const Texture* t, Rect r, Affine transform) {
    DrawQuad q;
    q.texture = t;
    q.texRect = r;
    q.transform = transform;
    return q;
}

struct Placement {
    const char* name;
    Affine transform;
    bool flipX = false, flipY = false;
    Rect texRect{{0, 0}, {20, 12}};
};

struct Modulate {
    Color3B tint;
    std::uint8_t opacity;
};

inline std::vector<Placement> placementCases() {
    return {
        {"copy at whole pixels", Affine::translation(5, 9)},
        {"copy of an atlas cell", Affine::translation(30, 4), false, false, {{6, 5}, {13, 11}}},
        {"copy across the corner", Affine::translation(-7, 41)},
        {"half-pixel offset", Affine::translation(5.5f, 9.25f)},
        {"scaled up", Affine::translation(3.3f, 2.7f) * scaling(2.25f, 3.0f)},
        {"scaled down", Affine::translation(40.1f, 10) * scaling(0.6f, 0.45f)},
        {"mirrored", Affine::translation(10, 8), true, true},
        {"negative scale", Affine::translation(30, 40) * scaling(-1.5f, -1.0f)},
        {"rotated 30", Affine::translation(20, 6) * rotation(30)},
        {"rotated 90", Affine::translation(12, 30) * rotation(90)},
        {"rotated 180", Affine::translation(40, 30) * rotation(180)},
        {"rotated 250 scaled", Affine::translation(30, 30) * rotation(250) * scaling(1.7f, 0.8f), true,
         false},
        {"sheared", Affine{1, 0.3f, 0.6f, 1, 4, 2}},
        {"rotated off the edge", Affine::translation(55, 40) * rotation(-20) * scaling(2, 2)},
        {"texture rect past the texture", Affine::translation(8, 8), false, false, {{24, 16}, {12, 12}}},
    };
}

// `rounded once`: at most one of the two products is not a plain 0 or 1 factor, so even
// the fast renderer rounds only once and a whole-pixel copy must be exact.
struct BlendCase {
    BlendFunc f;
    bool roundedOnce;
};

inline std::vector<BlendCase> blendCases() {
    return {
        {kBlendPremultiplied, true},
        {kBlendStraightAlpha, false},
        {kBlendEraser, true},
        {{blend::DST_COLOR, blend::ZERO}, true},
        {{blend::ONE, blend::ONE}, true},
        {{blend::ONE_MINUS_DST_ALPHA, blend::ONE_MINUS_SRC_COLOR}, false},
        {{blend::SRC_COLOR, blend::DST_ALPHA}, false},
        {{0x9999, 0x7777}, true}, // unknown constants: the default pair
    };
}

inline std::vector<Modulate> modulationCases() {
    return {{{255, 255, 255}, 255},
            {{255, 255, 255}, 140},
            {{200, 90, 30}, 255},
            {{10, 250, 128}, 77},
            {{255, 255, 255}, 0}};
}

// The heavy case, as the hair field draws: sixty overlapping rotated, scaled, some tinted, some
// faded locks, then long spans of noise (translucent, clear and opaque patches) in three other
// blends, over a noiseFramebuffer of kWidth x kHeight. The spans are long enough for every vector
// loop, and the blends change from quad to quad, so batching must keep the order.
struct HairFieldCase {
    static constexpr int kWidth = 96, kHeight = 80;
    RefPtr<Texture> lock, noise;
    std::vector<DrawQuad> quads;
};

inline HairFieldCase hairFieldCase() {
    Image lock(Image{12, 40, PixelBytes(12 * 40 * 4, 0)});
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 12; ++x) {
            const double half = 4.5 * (1 - y / 48.0), centre = 6 + 2 * std::sin(y / 7.0);
            const double cover = std::clamp(half - std::fabs(x + 0.5 - centre), 0.0, 1.0);
            const auto a = std::uint8_t(std::lround(cover * 255));
            std::uint8_t* p = lock.row(y) + x * 4;
            p[0] = std::uint8_t(a * (120 + y) / 255);
            p[1] = std::uint8_t(a * 70 / 255);
            p[2] = std::uint8_t(a * 20 / 255);
            p[3] = a;
        }
    }
    HairFieldCase c;
    c.lock = makeRef<Texture>(std::move(lock), "lock");
    c.noise = makeRef<Texture>(noiseImage(48, 40, 11), "noise");
    for (int i = 0; i < 60; ++i) {
        const float angle = float(i) * 360.0f / 60.0f, length = 0.3f + float(i % 7) * 0.4f;
        DrawQuad q = plainQuad(c.lock.get(), {{0, 0}, {12, 40}},
                               Affine::translation(20.0f + float(i % 9) * 7.0f, 15.0f + float(i / 9) * 8.0f) *
                                   rotation(angle) * scaling(1.5f, length) * Affine::translation(-6, 0));
        if (i % 5 == 0) q.tint = {200, 120, 255};
        if (i % 4 == 0) q.opacity = 180;
        c.quads.push_back(q);
    }
    for (int i = 0; i < 6; ++i) {
        DrawQuad q = plainQuad(c.noise.get(), {{0, 0}, {48, 40}},
                               Affine::translation(10.0f + 9.0f * float(i), 5) * rotation(float(i) * 23.0f) *
                                   scaling(1.3f, 1.1f));
        q.blend = i % 3 == 0   ? kBlendEraser
                  : i % 3 == 1 ? kBlendStraightAlpha
                               : BlendFunc{blend::DST_COLOR, blend::ZERO};
        c.quads.push_back(q);
    }
    return c;
}

} // namespace render_cases
