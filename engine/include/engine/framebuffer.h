// The pixels the renderer draws into: the screen, a render target, a screenshot.
//
// Contract
// - Premultiplied RGBA8, memory order R, G, B, A, row 0 at the TOP of the picture, no padding
//   (the same layout as Image, so a framebuffer reads back as an Image without conversion).
// - A framebuffer shows a design-space area of width / scale x height / scale design units.
//   Design space has y up, so design point (x, y) lands at pixel position
//   (x * scale, height - y * scale). The screen is 768 x 1024 design units times the render
//   scale; render targets pick their own size.
// - Any size from 0 x 0 up; a size that would not fit in memory (more than 16384 per side) is
//   treated as 0 x 0 and draws nothing.
#pragma once

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/texture.h"

#include <cstdint>

namespace engine {

class Framebuffer {
public:
    static constexpr int kMaxSide = 16384;

    Framebuffer() = default;
    Framebuffer(int width, int height, float scale = 1.0f);
    // The screen: the design size times `renderScale` (rounded down to whole pixels).
    static Framebuffer forScreen(float renderScale = 1.0f);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // Pixels per design unit.
    float scale() const { return scale_; }
    bool empty() const { return image_.empty(); }

    std::uint8_t* row(int y) { return image_.row(y); }
    const std::uint8_t* row(int y) const { return image_.row(y); }
    std::uint8_t* data() { return image_.pixels.data(); }
    const std::uint8_t* data() const { return image_.pixels.data(); }
    std::size_t byteSize() const { return image_.pixels.size(); }

    // Fills every pixel with the premultiplied form of the straight colour (r, g, b, a).
    void clear(Color4B straight);
    // The same for the pixels of `area` only (cut to the framebuffer).
    void fill(const PixelRect& area, Color4B straight);
    // The whole framebuffer as a PixelRect.
    PixelRect bounds() const { return {0, 0, width(), height()}; }
    Color4B pixel(int x, int y) const; // premultiplied; (0,0,0,0) outside
    // The pixels right side up (top row first), as an Image of the same size.
    const Image& image() const { return image_; }

private:
    Image image_;
    float scale_ = 1.0f;
};

} // namespace engine
