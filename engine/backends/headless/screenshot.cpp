#include "headless/screenshot.h"

#include "engine/director.h"
#include "engine/framebuffer.h"
#include "engine/png_writer.h"
#include "engine/render.h"

namespace engine::headless {

Image renderScreenshot() {
    Framebuffer screen = Framebuffer::forScreen();
    screen.clear({0, 0, 0, 255});
    SoftwareRenderer renderer(screen);
    Director::get().drawScene(renderer);
    return screen.image();
}

bool writeScreenshot(const Image& image, const std::string& path) { return savePng(path, image, true); }

} // namespace engine::headless
