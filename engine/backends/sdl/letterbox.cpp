/*
 * Sizes a centred box for the picture in whole-number arithmetic, then scales points linearly
 * through that box in either direction, so toPicture and toWindow undo each other only when given
 * the same box and picture size.
 */
#include "sdl/letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl {

Letterbox letterboxFor(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    // Compared in whole numbers: the window is wider than the picture's shape when
    // windowWidth / windowHeight > pictureWidth / pictureHeight.
    const std::int64_t wide = std::int64_t{windowWidth} * pictureHeight,
                       tall = std::int64_t{windowHeight} * pictureWidth;
    Letterbox box;
    // A 1920 x 1080 window with a 768 x 1024 picture gives wide 1966080 and tall 829440, so the
    // height fills and the width is 829440 / 1024 = 810, rounded to nearest.
    if (wide > tall) {
        box.height = windowHeight;
        box.width = static_cast<int>(std::max<std::int64_t>(1, (tall + pictureHeight / 2) / pictureHeight));
    } else {
        box.width = windowWidth;
        box.height = static_cast<int>(std::max<std::int64_t>(1, (wide + pictureWidth / 2) / pictureWidth));
    }
    box.width = std::min(box.width, windowWidth);
    box.height = std::min(box.height, windowHeight);
    // Integer division puts an odd spare pixel in the right or bottom bar.
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

PicturePoint toPicture(const Letterbox& box, float windowX, float windowY, int pictureWidth,
                       int pictureHeight) {
    PicturePoint p;
    // An empty box would divide by zero below; the default point returned instead is not inside.
    if (box.width <= 0 || box.height <= 0) return p;
    p.x = (windowX - static_cast<float>(box.x)) * static_cast<float>(pictureWidth) /
          static_cast<float>(box.width);
    p.y = (windowY - static_cast<float>(box.y)) * static_cast<float>(pictureHeight) /
          static_cast<float>(box.height);
    p.inside = p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(pictureWidth) &&
               p.y < static_cast<float>(pictureHeight);
    return p;
}

// Adds no half pixel, and the picture's sides must not be zero.
void toWindow(const Letterbox& box, float pictureX, float pictureY, int pictureWidth, int pictureHeight,
              float& windowX, float& windowY) {
    windowX = static_cast<float>(box.x) +
              pictureX * static_cast<float>(box.width) / static_cast<float>(pictureWidth);
    windowY = static_cast<float>(box.y) +
              pictureY * static_cast<float>(box.height) / static_cast<float>(pictureHeight);
}

} // namespace engine::sdl
