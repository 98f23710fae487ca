/*
 * Draws the running scene into the framebuffer: a render device, when there is one, takes the
 * whole frame, clear included; otherwise software does.
 */
#include "engine/render.h"

#include "engine/director.h"
#include "engine/render_device.h"

namespace engine {

void renderRunningScene(Framebuffer& screen, Color4B clear) {
    if (RenderDevice* device = renderDevice()) {
        device->renderScene(screen, clear);
        return;
    }
    screen.clear(clear);
    SoftwareRenderer renderer(screen, renderThreads());
    Director::get().drawScene(renderer);
    renderer.flush();
}

} // namespace engine
