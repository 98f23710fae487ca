// The software renderer: turns DrawQuads into framebuffer pixels.
//
// Conventions (shared by the fast renderer and the reference, and by everything that reads
// the pixels back)
// - Pixel (i, j) of a framebuffer is the unit square [i, i+1) x [j, j+1) in pixel space, whose
//   y runs down from the top; its centre is (i + 0.5, j + 0.5). Design point (x, y) is pixel
//   position (x * scale, height - y * scale) (see framebuffer.h).
// - Coverage: a quad touches exactly the pixels whose centre, mapped back into the quad's
//   local rectangle (0,0)..(w,h), lands in [0, w) x [0, h). Pixels outside are never read or
//   written. Edges are hard (no anti-aliasing of the quad's outline), as on a GPU without
//   multisampling; the texture's own alpha gives soft edges.
// - Sampling: bilinear at the pixel centre. Texel (m, n) has its centre at (m + 0.5, n + 0.5)
//   in texel space; a pixel whose centre maps to texel position (u, v) blends the four texels
//   around (u - 0.5, v - 0.5), clamped to the quad's texture rectangle (the picture's edge
//   texels repeat; a neighbouring picture in the same texture never bleeds in). A quad drawn
//   at scale 1 and whole-pixel offsets therefore copies its texels exactly.
// - Colour: the sampled premultiplied texel s is multiplied by the tint and opacity:
//   rgb' = s.rgb * tint / 255 * opacity / 255, a' = s.a * opacity / 255.
// - Blending, GL style: out = src' * F(src factor) + dst * F(dst factor), per channel, clamped
//   to 0..255. Every factor constant in color.h is supported: ZERO, ONE, SRC_COLOR,
//   ONE_MINUS_SRC_COLOR, SRC_ALPHA, ONE_MINUS_SRC_ALPHA, DST_ALPHA, ONE_MINUS_DST_ALPHA,
//   DST_COLOR, ONE_MINUS_DST_COLOR; the factor applies to alpha too. Any other value behaves
//   as the default (ONE, ONE_MINUS_SRC_ALPHA).
//   ONE / ONE_MINUS_SRC_ALPHA is premultiplied "over"; SRC_ALPHA / ONE_MINUS_SRC_ALPHA is
//   "over" for straight-alpha content; ZERO / ONE_MINUS_SRC_ALPHA is the eraser (removes the
//   destination where the source is opaque).
// - Rejection: quads whose corners are not finite, whose area is zero, whose texture or texture
//   rectangle is empty, or that lie wholly outside the framebuffer (a node parked at 1e8) are
//   dropped in floating point before any conversion to integers. They cost almost nothing.
//
// The reference (engine/testing/reference_renderer.h, for tests) draws by the same conventions
// one pixel at a time in double.
// Precision: the fast renderer works in fixed point (8-bit bilinear weights, rounded 8-bit
// products); the reference works in double and rounds once. They agree within 2 per channel,
// and exactly on whole-pixel copies. Coverage is the same pixel set in both.
//
// Threading: a renderer and its framebuffer belong to the frame-loop thread, and so does the
// lookup data the first draw of a texture builds (Texture::renderSpans). A renderer made with
// more than one thread queues the quads it is given and draws them in flush() (or when it is
// destroyed): it starts no more threads than the cores the process may use (cores.h), the
// framebuffer's rows are split into one band per thread, of about equal work, every band gets
// every quad in the order given, and flush() returns when all threads are done, so the pixels
// are exactly those one thread draws. Nothing runs in the background between frames.
#pragma once

#include "engine/canvas.h"
#include "engine/framebuffer.h"

#include <cstdint>
#include <memory>

namespace engine {

// Which inner loop drew each quad; the tests use it to show that every path is exercised.
struct RenderStats {
    std::uint64_t rejected = 0; // off-screen, degenerate or non-finite
    std::uint64_t copies = 0;   // scale 1, whole-pixel offset, no rotation
    std::uint64_t scaled = 0;   // axis-aligned, any scale or offset (flips included)
    std::uint64_t affine = 0;   // rotated or sheared
};

namespace render {
struct QuadQueue;
}

// The fast renderer. Draws into a framebuffer it does not own (the framebuffer must outlive
// the renderer). With threads = 1 (the default) each quad is drawn at once; with more, see
// "Threading" above: read the pixels only after flush().
class SoftwareRenderer : public Canvas {
public:
    explicit SoftwareRenderer(Framebuffer& target, int threads = 1);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void drawQuad(const DrawQuad& quad) override;
    // Draws what is queued; does nothing for a one-thread renderer.
    void flush();

    // Quads given from now on touch only the pixels inside `clip` (cut to the framebuffer), and
    // each of those comes out exactly as it would without a clip: the rows and columns outside
    // are left out, the quad itself is not changed. A quad wholly outside counts as rejected.
    // clearClip() (the starting state) draws everywhere.
    void setClip(const PixelRect& clip);
    void clearClip() { setClip(target_->bounds()); }
    const PixelRect& clip() const { return clip_; }

    Framebuffer& target() const { return *target_; }
    int threads() const { return threads_; }
    const RenderStats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

private:
    Framebuffer* target_;
    int threads_;
    PixelRect clip_;
    RenderStats stats_;
    std::unique_ptr<render::QuadQueue> queue_;
};

// How many threads renderRunningScene and render targets draw with: 1 (the default) up to 64.
void setRenderThreads(int threads);
int renderThreads();

// What the screen shows: clears `screen` to the straight colour `clear` (opaque black unless
// told) and draws the director's running scene into it (nothing more without a scene). The
// desktop window, the headless runner's screenshots and the Android surface all present this.
void renderRunningScene(Framebuffer& screen, Color4B clear = {0, 0, 0, 255});

} // namespace engine
