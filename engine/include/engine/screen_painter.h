// ScreenPainter: the running scene drawn into a screen framebuffer that is kept from frame to
// frame, redrawing only where something changed.
//
// Contract
// - paint() leaves in screen() exactly the pixels renderRunningScene(screen, clear) would draw,
//   bit for bit, every frame.
// - It draws only the rectangles where this frame's quads and the last frame's may differ (a
//   node moved, turned, scaled, changed picture, tint, opacity, blend, flip, visibility or
//   drawing order; a node added or removed; particles alive; a render target that shows a new
//   picture; another scene) and returns them: whole pixels, top-left origin, none overlapping,
//   at most a handful. Empty: the screen is as it was and need not be shown again. The whole
//   screen on the first frame, after invalidate(), when the clear colour changes, and every
//   frame with setFullRedraw(true) (for a backend that cannot keep what it showed).
// - The painter owns its framebuffer and nothing else writes into it, which is what lets it
//   keep the pixels outside the rectangles. Only the quads' descriptions are kept between
//   frames; no texture is held once paint() returns.
// - Cost of a frame: going over the scene and comparing its quads with the last frame's (a few
//   tens of microseconds for a thousand nodes), plus drawing the rectangles.
// - Frame-loop thread only, like the renderer.
#pragma once

#include "engine/color.h"
#include "engine/framebuffer.h"

#include <memory>
#include <vector>

namespace engine {

class ScreenPainter {
public:
    // The screen is Framebuffer::forScreen(renderScale).
    explicit ScreenPainter(float renderScale = 1.0f);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Draws the director's running scene (nothing but the clear colour without one) and returns
    // the rectangles redrawn.
    const std::vector<PixelRect>& paint(Color4B clear = {0, 0, 0, 255});

    const Framebuffer& screen() const { return screen_; }
    // The next paint() redraws the whole screen.
    void invalidate() { valid_ = false; }
    void setFullRedraw(bool always) { fullRedraw_ = always; }
    bool isFullRedraw() const { return fullRedraw_; }
    // The quads of the last frame painted.
    std::size_t quadCount() const;

private:
    struct Frames;
    Framebuffer screen_;
    std::unique_ptr<Frames> frames_;
    std::vector<PixelRect> damage_;
    Color4B clear_{};
    bool valid_ = false;
    bool fullRedraw_ = false;
};

} // namespace engine
