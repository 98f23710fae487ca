/*
 * Builds a synthetic full-screen salon frame for benchmarks, without any asset files. The painters
 * fill a Canvas, or for hair the image bytes directly, and hand back 8-bit premultiplied images.
 * makeHeavyFrame turns these into textures and lists the quads that use them: four full-screen
 * layers first, then kLocks hair locks. Nothing is random, so the same argument gives the same
 * frame each time.
 */
#include "bench_content.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace engine;

namespace bench {
namespace {

constexpr int kW = 768, kH = 1024;

struct Rgba {
    double r, g, b, a; // straight colour 0..1
};

// Draws into straight-alpha float pixels; premultiplied on the way out.
struct Canvas {
    int w, h;
    std::vector<Rgba> px;
    Canvas(int width, int height) : w(width), h(height), px(std::size_t(width) * height, {0, 0, 0, 0}) {}

    // Source-over blending in straight alpha. Pixels outside the canvas are ignored, so shapes may
    // overhang it, and cover above 1 counts as 1. Half-covered opaque red on a clear pixel gives a
    // = outA = 0.5 and red 0.5 / 0.5 = 1: the colour stays full and only alpha drops.
    void blend(int x, int y, Rgba c, double cover) {
        if (x < 0 || y < 0 || x >= w || y >= h || cover <= 0) return;
        Rgba& d = px[std::size_t(y) * w + x];
        double a = c.a * std::min(cover, 1.0);
        double outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }
    // Anti-aliased ellipse, optionally with a vertical gradient.
    void ellipse(double cx, double cy, double rx, double ry, Rgba top, Rgba bottom) {
        for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y) {
            for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
                double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                // Approximate signed distance to the edge in pixels, negative inside. It is exact
                // along the shorter axis; with radii 60 and 40, one pixel past the end of the long
                // axis gives (61/60 - 1) * 40, about 0.67. Both radii must be above 0.
                double dist = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
                double t = std::clamp((y - (cy - ry)) / (2 * ry), 0.0, 1.0);
                Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                       top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
                // Cover is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel
                // outside.
                blend(x, y, c, 0.5 - dist);
            }
        }
    }
    // Anti-aliased rounded rectangle.
    void roundRect(double x0, double y0, double x1, double y1, double radius, Rgba c) {
        for (int y = int(y0) - 1; y <= int(y1) + 1; ++y) {
            for (int x = int(x0) - 1; x <= int(x1) + 1; ++x) {
                // Nearest point of the box shrunk by the radius; the distance to it minus the
                // radius gives straight sides and round corners alike. For x0 = 60 and radius 18,
                // the pixel centre 59.5 is 18.5 from 78, so it gets no cover, and 60.5 gets full
                // cover. The box must be at least two radii wide and high, as std::clamp needs
                // ordered bounds.
                double px0 = std::clamp(x + 0.5, x0 + radius, x1 - radius);
                double py0 = std::clamp(y + 0.5, y0 + radius, y1 - radius);
                double dist = std::hypot(x + 0.5 - px0, y + 0.5 - py0) - radius;
                blend(x, y, c, 0.5 - dist);
            }
        }
    }
    Image toImage() const {
        Image img{w, h, PixelBytes(std::size_t(w) * h * 4, 0)};
        for (std::size_t i = 0; i < px.size(); ++i) {
            const Rgba& p = px[i];
            // Colour is multiplied by alpha before rounding: white at alpha 0.5 becomes 128 in all
            // four bytes. Channels must stay within 0..1 to fit a byte.
            img.pixels[i * 4 + 0] = std::uint8_t(std::lround(p.r * p.a * 255));
            img.pixels[i * 4 + 1] = std::uint8_t(std::lround(p.g * p.a * 255));
            img.pixels[i * 4 + 2] = std::uint8_t(std::lround(p.b * p.a * 255));
            img.pixels[i * 4 + 3] = std::uint8_t(std::lround(p.a * 255));
        }
        return img;
    }
};

Image backdrop() {
    Canvas c(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            double t = y / double(kH);
            // Wall gradient above, checked floor below, soft stripes on the wall.
            Rgba wall{0.95 - 0.2 * t, 0.82 - 0.1 * t, 0.88 + 0.05 * t, 1};
            if ((x / 48) % 2 == 0) wall.r -= 0.03;
            Rgba floor{((x / 64 + y / 64) % 2) ? 0.85 : 0.7, 0.7, 0.65, 1};
            c.px[std::size_t(y) * kW + x] = y > 760 ? floor : wall;
        }
    }
    c.roundRect(60, 80, 250, 330, 18, {1, 1, 1, 1});                     // a window
    c.roundRect(520, 120, 700, 300, 12, {0.6, 0.8, 0.95, 1});            // a poster
    c.ellipse(140, 700, 60, 40, {0.3, 0.7, 0.3, 1}, {0.2, 0.5, 0.2, 1}); // a plant
    return c.toImage();
}

Image chairAndCharacter() {
    Canvas c(kW, kH);
    c.roundRect(170, 560, 600, 900, 60, {0.75, 0.2, 0.3, 1});                   // chair back
    c.roundRect(220, 860, 550, 960, 20, {0.5, 0.5, 0.55, 1});                   // chair foot
    c.ellipse(384, 640, 170, 200, {1.0, 0.86, 0.74, 1}, {0.95, 0.78, 0.66, 1}); // face
    // Painted after the face, so the shoulders cover its lower end where the two overlap, rows 760
    // to 840.
    c.ellipse(384, 900, 210, 140, {0.3, 0.5, 0.9, 1}, {0.2, 0.35, 0.75, 1});    // shoulders
    c.ellipse(320, 600, 22, 28, {1, 1, 1, 1}, {1, 1, 1, 1});
    c.ellipse(450, 600, 22, 28, {1, 1, 1, 1}, {1, 1, 1, 1});
    c.ellipse(320, 606, 10, 14, {0.2, 0.15, 0.1, 1}, {0.1, 0.1, 0.1, 1});
    c.ellipse(450, 606, 10, 14, {0.2, 0.15, 0.1, 1}, {0.1, 0.1, 0.1, 1});
    c.ellipse(384, 720, 50, 18, {0.85, 0.3, 0.35, 1}, {0.8, 0.25, 0.3, 1}); // mouth
    return c.toImage();
}

Image mirrorSheen() {
    Canvas c(kW, kH);
    // A translucent glass panel with diagonal highlights: soft alpha everywhere inside it.
    for (int y = 40; y < 520; ++y) {
        for (int x = 300; x < 740; ++x) {
            // Runs from 0 to 1, which puts the panel's alpha between 0.12 and 0.30.
            double band = 0.5 + 0.5 * std::sin((x + y) / 40.0);
            c.blend(x, y, {0.85, 0.95, 1.0, 0.12 + 0.18 * band}, 1);
        }
    }
    c.ellipse(620, 860, 90, 30, {0, 0, 0, 0.25}, {0, 0, 0, 0.35}); // a shadow on the floor
    return c.toImage();
}

Image toolTray() {
    Canvas c(kW, kH);
    // Overhangs the canvas at the left, right and bottom; blend drops what lies outside.
    c.roundRect(-30, 830, 798, 1060, 40, {0.95, 0.75, 0.4, 1});
    for (int i = 0; i < 5; ++i) {
        double x = 80 + i * 150;
        c.roundRect(x - 55, 870, x + 55, 990, 22, {1, 1, 1, 1});
        c.ellipse(x, 930, 35, 35, {0.3 + 0.1 * i, 0.5, 0.8 - 0.1 * i, 1}, {0.2, 0.3 + 0.1 * i, 0.6, 1});
    }
    return c.toImage();
}

// A tapering, gently curving lock of hair with strands of light and shade, on clear texels.
Image hairLock(int variant) {
    const int w = 24, h = 300;
    Image img{w, h, PixelBytes(std::size_t(w) * h * 4, 0)};
    const double base[3][3] = {{0.45, 0.28, 0.12}, {0.85, 0.7, 0.35}, {0.2, 0.15, 0.12}};
    const double* col = base[variant % 3];
    for (int y = 0; y < h; ++y) {
        double t = y / double(h); // 0 at the tip (top row), 1 at the root
        // The centre sways at most 3.5 texels around 12 and the half width stays below 7, so with
        // the soft edge the lock keeps within about 1 to 23 of its 24 columns and is never cut off
        // at the sides.
        double centre = 12 + 3.5 * std::sin(t * 5 + variant);
        double half = 1.0 + 6.0 * std::sqrt(t);
        for (int x = 0; x < w; ++x) {
            double d = std::fabs(x + 0.5 - centre);
            double cover = std::clamp(half - d + 0.5, 0.0, 1.0);
            if (cover <= 0) continue;
            double shade = 0.8 + 0.2 * std::sin((x - centre) * 2.1 + y * 0.05);
            std::uint8_t* p = img.row(y) + x * 4;
            double a = cover;
            p[0] = std::uint8_t(std::lround(col[0] * shade * a * 255));
            p[1] = std::uint8_t(std::lround(col[1] * shade * a * 255));
            p[2] = std::uint8_t(std::lround(col[2] * shade * a * 255));
            p[3] = std::uint8_t(std::lround(a * 255));
        }
    }
    return img;
}

} // namespace

HeavyFrame makeHeavyFrame(bool spreadAngles) {
    HeavyFrame f;
    const Rect screen{{0, 0}, {float(kW), float(kH)}};
    for (Image img : {backdrop(), chairAndCharacter(), mirrorSheen(), toolTray()}) {
        f.textures.push_back(makeRef<Texture>(std::move(img), "layer"));
        DrawQuad q;
        // The quad holds a plain pointer; the frame's texture list keeps the texture alive, so the
        // two must stay together.
        q.texture = f.textures.back().get();
        q.texRect = screen;
        f.quads.push_back(q);
    }
    std::vector<Texture*> locks;
    for (int v = 0; v < 3; ++v) {
        f.textures.push_back(makeRef<Texture>(hairLock(v), "lock"));
        locks.push_back(f.textures.back().get());
    }
    // Roots over the scalp in rows, as the hair field lays them out (design space, y up).
    for (int i = 0; i < kLocks; ++i) {
        // Fifty locks to a row, odd rows shifted by 3. Lock 51 is row 1, column 1: x = 200 + 7.5 +
        // 3 = 210.5, rounded to 211 below, and y = 588.
        int row = i / 50, col = i % 50;
        float rootX = 200.0f + float(col) * 7.5f + float(row % 2) * 3.0f;
        float rootY = 560.0f + float(row) * 28.0f;
        // Spread locks share out one full turn in equal steps; otherwise all stand upright.
        float angle = spreadAngles ? float(i) * 360.0f / kLocks : 0.0f;
        float rad = angle * 3.14159265f / 180.0f;
        // Anchor at the middle of the bottom edge, rotated clockwise about the root.
        Affine rotate{std::cos(rad), -std::sin(rad), std::sin(rad), std::cos(rad), 0, 0};
        // Applied from right to left: the middle of the bottom edge, (12, 0), moves to the origin,
        // the lock turns there, then goes to its root. Another order would swing it around the
        // wrong point.
        Affine t =
            Affine::translation(std::round(rootX), std::round(rootY)) * rotate * Affine::translation(-12, 0);
        DrawQuad q;
        // Cycles through the three textures, so neighbouring locks in the list never share one.
        q.texture = locks[std::size_t(i) % locks.size()];
        q.texRect = {{0, 0}, {24, 300}};
        q.transform = t;
        f.quads.push_back(q);
    }
    return f;
}

} // namespace bench
