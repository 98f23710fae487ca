#include "headless/screenshot.h"

#include "engine/director.h"
#include "engine/framebuffer.h"
#include "engine/log.h"
#include "engine/render.h"

namespace engine::headless {

Image renderScreenshot() {
    Framebuffer screen = Framebuffer::forScreen();
    screen.clear({0, 0, 0, 255});
    SoftwareRenderer renderer(screen);
    Director::get().drawScene(renderer);
    return screen.image();
}

bool writeScreenshot(const Image&, const std::string& path) {
    logTagged("headless", "cannot write \"%s\": PNG writing is not in this build yet", path.c_str());
    return false;
}

} // namespace engine::headless
