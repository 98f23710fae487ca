// What the screen shows, as pixels: the running scene drawn the way the desktop window draws it.
//
// Contract
// - renderScreenshot() draws the running scene into a fresh 768 x 1024 framebuffer cleared to
//   opaque black (what a phone shows where nothing is drawn) and returns its pixels
//   (premultiplied RGBA8, top row first). No running scene: an all-black picture.
// - writeScreenshot() saves a picture as an RGBA PNG, atomically (see png_writer.h); false when
//   it could not, with the reason logged.
#pragma once

#include "engine/texture.h"

#include <string>

namespace engine::headless {

Image renderScreenshot();
bool writeScreenshot(const Image& image, const std::string& path);

} // namespace engine::headless
