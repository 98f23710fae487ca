/*
 * Keeps an RGBA image of four bytes a pixel, with colours multiplied by their alpha before they
 * are stored. A size that is not usable becomes an empty image instead of an error, and the
 * writing and reading methods cope with that: clear and fill then write nothing and pixel answers
 * transparent black.
 */
#include "engine/framebuffer.h"

#include "render/pixel_ops_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

Framebuffer::Framebuffer(int width, int height, float scale) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) width = height = 0;
    image_.width = width;
    image_.height = height;
    image_.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    scale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

Framebuffer Framebuffer::forScreen(float renderScale) {
    if (!std::isfinite(renderScale) || renderScale <= 0) renderScale = 1.0f;
    // Worked out in double and compared with kMaxSide before the conversion to int, which would be
    // undefined for a huge scale. A tiny scale can floor a side to 0, which gives an empty
    // framebuffer.
    double w = std::floor(kDesignWidth * double(renderScale)),
           h = std::floor(kDesignHeight * double(renderScale));
    if (w > kMaxSide || h > kMaxSide) return Framebuffer(kDesignWidth, kDesignHeight, 1.0f);
    return Framebuffer(int(w), int(h), renderScale);
}

void Framebuffer::clear(Color4B c) {
    using render::mul255;
    const std::uint8_t px[4] = {std::uint8_t(mul255(c.r, c.a)), std::uint8_t(mul255(c.g, c.a)),
                                std::uint8_t(mul255(c.b, c.a)), c.a};
    std::uint8_t* p = image_.pixels.data();
    const std::size_t n = image_.pixels.size() / 4;
    if ((px[0] | px[1] | px[2] | px[3]) == 0) {
        std::fill(image_.pixels.begin(), image_.pixels.end(), std::uint8_t(0));
        return;
    }
    for (std::size_t i = 0; i < n; ++i, p += 4) std::memcpy(p, px, 4);
}

void Framebuffer::fill(const PixelRect& area, Color4B c) {
    using render::mul255;
    // x1 and y1 are exclusive. On a framebuffer 4 wide, an area from -3 to 6 becomes 0 to 4 and
    // writes columns 0..3. Pixels are replaced, not blended.
    const int x0 = std::max(area.x0, 0), x1 = std::min(area.x1, width());
    const int y0 = std::max(area.y0, 0), y1 = std::min(area.y1, height());
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint8_t px[4] = {std::uint8_t(mul255(c.r, c.a)), std::uint8_t(mul255(c.g, c.a)),
                                std::uint8_t(mul255(c.b, c.a)), c.a};
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* p = row(y) + static_cast<std::ptrdiff_t>(x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) std::memcpy(p, px, 4);
    }
}

Color4B Framebuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
    const std::uint8_t* p = row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace engine
