// A way for the desktop window to show frames other than copying the software renderer's
// framebuffer through an SDL renderer: the GLES renderer drawing straight into the window.
//
// Contract
// - runDesktop creates the window with SDL_WINDOW_OPENGL when it is given a presenter and calls
//   attach(); false (the reason is the presenter's to log) means the window falls back to the
//   software framebuffer and the presenter is not called again.
// - drawFrame draws the running scene into the box (window pixels, y down), the rest of the
//   window in the bars' colour, and shows it.
// - readBack gives the window's pixels as drawFrame presents them, top row first.
// - detach is called once before the window goes, while its context still exists.
#pragma once

#include "sdl/letterbox.h"

#include "engine/color.h"
#include "engine/texture.h"

struct SDL_Window;

namespace engine::sdl {

class GpuPresenter {
public:
    virtual ~GpuPresenter() = default;
    virtual bool attach(SDL_Window* window) = 0;
    virtual void drawFrame(const Letterbox& box, Color4B bars) = 0;
    virtual Image readBack(const Letterbox& box, Color4B bars) = 0;
    virtual void detach() = 0;
};

} // namespace engine::sdl
