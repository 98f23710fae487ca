/*
 * Clears the framebuffer, then draws the director's scene over it in software, finishing before
 * return.
 */
#include "engine/director.h"
#include "engine/render.h"

namespace engine {

void renderRunningScene(Framebuffer& screen, Color4B clear) {
    screen.clear(clear);
    SoftwareRenderer renderer(screen, renderThreads());
    Director::get().drawScene(renderer);
    renderer.flush();
}

} // namespace engine
