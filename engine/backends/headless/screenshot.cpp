/*
 * Draws the running scene into an off-screen framebuffer and returns its image, which a separate
 * call saves as a PNG.
 */
#include "headless/screenshot.h"

#include "engine/framebuffer.h"
#include "engine/png_writer.h"
#include "engine/render.h"

namespace engine::headless {

Image renderScreenshot() {
    Framebuffer screen = Framebuffer::forScreen();
    renderRunningScene(screen);
    return screen.image();
}

bool writeScreenshot(const Image& image, const std::string& path) {
    return savePng(path, image, true);
}

} // namespace engine::headless
