// A way for the desktop window to show frames other than copying the software renderer's
// framebuffer through an SDL renderer: the GLES renderer drawing straight into the window.
//
// Contract
// - runDesktop creates the window with SDL_WINDOW_OPENGL when it is given a presenter and calls
//   attach(); false (the reason is the presenter's to log) means the window falls back to the
//   software framebuffer and the presenter is not called again.
// - drawFrame draws the running scene over the whole drawable area and shows it.
// - readBack gives the pixels as presented, top row first.
// - detach is called once before the window goes, while its context still exists.
#pragma once

#include "engine/texture.h"

struct SDL_Window;

namespace engine::sdl {

class GpuPresenter {
public:
    virtual ~GpuPresenter() = default;
    virtual bool attach(SDL_Window* window) = 0;
    virtual void drawFrame() = 0;
    virtual Image readBack() = 0;
    virtual void detach() = 0;
};

} // namespace engine::sdl
