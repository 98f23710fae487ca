#include "GlesPresenter.h"

#include "gles/gles_renderer.h"

#include "engine/log.h"

#include <GLES2/gl2.h>
#include <SDL.h>

namespace vellora::desktop {

bool GlesPresenter::attach(SDL_Window* window) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    auto refuse = [&](const std::string& why) {
        engine::logAt(engine::LogLevel::Info, "desktop", "drawing with the software renderer: %s",
                      why.c_str());
        if (context) SDL_GL_DeleteContext(context);
        return false;
    };
    if (!context) return refuse(std::string("no GLES 2 context: ") + SDL_GetError());
    const std::string driver = engine::gles::rendererName();
    if (choice_ == RendererChoice::Auto && engine::gles::isSoftwareDriver(driver))
        return refuse("the GL driver \"" + driver + "\" rasterises on the CPU");
    std::string why;
    if (!engine::gles::activate(&why)) return refuse(why);
    SDL_GL_SetSwapInterval(0); // the frame loop keeps its own beat
    window_ = window;
    context_ = context;
    engine::logAt(engine::LogLevel::Info, "desktop", "drawing through GLES on \"%s\"", driver.c_str());
    return true;
}

// The window in the bars' colour, then the scene in the box (GL counts rows from the bottom).
void GlesPresenter::draw(const engine::sdl::Letterbox& box, engine::Color4B bars, int& width, int& height) {
    SDL_GL_GetDrawableSize(window_, &width, &height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(bars.r / 255.0f, bars.g / 255.0f, bars.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    engine::gles::drawRunningScene(box.x, height - box.y - box.height, box.width, box.height);
}

void GlesPresenter::drawFrame(const engine::sdl::Letterbox& box, engine::Color4B bars) {
    int w = 0, h = 0;
    draw(box, bars, w, h);
    SDL_GL_SwapWindow(window_);
}

engine::Image GlesPresenter::readBack(const engine::sdl::Letterbox& box, engine::Color4B bars) {
    // The back buffer after a swap is undefined, so draw the frame once more without showing it.
    int w = 0, h = 0;
    draw(box, bars, w, h);
    engine::Image image = engine::gles::readPixels(w, h);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255; // the window is opaque
    return image;
}

void GlesPresenter::detach() {
    engine::gles::deactivate();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    window_ = nullptr;
}

} // namespace vellora::desktop
