// The desktop window's frames through the GLES renderer (a GLES 2 context made by SDL).
#pragma once

#include "sdl/gpu_presenter.h"

#include <string>

namespace vellora::desktop {

enum class RendererChoice { Software, Gles, Auto };

// Parses "software", "gles" or "auto".
inline bool parseRendererChoice(const std::string& text, RendererChoice& out) {
    if (text == "software")
        out = RendererChoice::Software;
    else if (text == "gles")
        out = RendererChoice::Gles;
    else if (text == "auto")
        out = RendererChoice::Auto;
    else
        return false;
    return true;
}

class GlesPresenter : public engine::sdl::GpuPresenter {
public:
    // Auto: only a hardware-accelerated context is kept; a CPU driver (llvmpipe) is slower than
    // the software renderer, which then draws instead.
    explicit GlesPresenter(RendererChoice choice) : choice_(choice) {}
    bool attach(SDL_Window* window) override;
    void drawFrame(const engine::sdl::Letterbox& box, engine::Color4B bars) override;
    engine::Image readBack(const engine::sdl::Letterbox& box, engine::Color4B bars) override;
    void detach() override;

private:
    void draw(const engine::sdl::Letterbox& box, engine::Color4B bars, int& width, int& height);

    RendererChoice choice_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace vellora::desktop
