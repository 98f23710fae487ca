#include "GlesFrame.h"

#include "gles/gles_renderer.h"

#include <GLES2/gl2.h>

#include "engine/director.h"
#include "engine/framebuffer.h"
#include "engine/log.h"
#include "engine/render.h"

#include <memory>
#include <string>

namespace vellora::android {
namespace {

struct Surface {
    int surfaces = 0;
    int width = 0, height = 0;
    bool toldSoftware = false;
    bool glesRefused = false;  // setting up failed in this context: tried again after nativeInit
    GLint hostFramebuffer = 0; // what the host had bound when the frame began (its window)
    std::unique_ptr<engine::Framebuffer> framebuffer; // the software renderer's picture
};

Surface& surface() {
    static Surface s;
    return s;
}

void drawInSoftware(Surface& s, const std::string& why, bool animating) {
    if (!s.toldSoftware)
        engine::logAt(engine::LogLevel::Warning, "render", "drawing with the software renderer: %s",
                      why.c_str());
    s.toldSoftware = true;
    if (!animating) return; // nothing shows this picture, and nothing in it moved
    if (!s.framebuffer)
        s.framebuffer = std::make_unique<engine::Framebuffer>(engine::Framebuffer::forScreen());
    s.framebuffer->clear({0, 0, 0, 255});
    engine::SoftwareRenderer renderer(*s.framebuffer);
    engine::Director::get().drawScene(renderer);
}

} // namespace

void surfaceReady(int widthPx, int heightPx) {
    Surface& s = surface();
    if (s.surfaces++ > 0) engine::gles::contextLost();
    s.glesRefused = false;
    s.width = widthPx;
    s.height = heightPx;
}

void frameBegins() {
    // The game's own passes during the frame (a photo, the painting canvas) bind framebuffer
    // objects of their own; the frame itself belongs in the one the host bound.
    Surface& s = surface();
    s.hostFramebuffer = 0;
    if (engine::gles::active() && engine::gles::contextIsCurrent())
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &s.hostFramebuffer);
}

bool drawFrame(bool animating) {
    Surface& s = surface();
    std::string why;
    if (!engine::gles::contextIsCurrent(&why)) {
        if (engine::gles::active()) engine::gles::deactivate();
        drawInSoftware(s, why, animating);
        return false;
    }
    const bool justActivated = !engine::gles::active();
    if (justActivated) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &s.hostFramebuffer);
    if (justActivated && (s.glesRefused || !engine::gles::activate(&why))) {
        s.glesRefused = true;
        drawInSoftware(s, why, animating);
        return false;
    }
    if (s.width <= 0 || s.height <= 0) {
        drawInSoftware(s, "the surface has no size", animating);
        return false;
    }
    // The host shows whatever is in its buffer after every call, so the frame is drawn even while
    // the game's loop is stopped.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.hostFramebuffer));
    engine::gles::drawRunningScene(s.width, s.height);
    return true;
}

} // namespace vellora::android
