// The pixel loops of PNG decoding: straight alpha to premultiplied, RGB to opaque RGBA.
// The decoder runs them on each row right after libpng filled it; they live here so tests can
// check them against the plain arithmetic over every input.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::detail {

// (c * a + 127) / 255 for c, a in 0..255, without the division: exact over that range, and
// branch-free so the pixel loops below vectorise. An opaque pixel keeps its colour.
inline std::uint8_t mulDiv255(unsigned c, unsigned a) {
    unsigned x = c * a + 127;
    return static_cast<std::uint8_t>((x + 1 + (x >> 8)) >> 8);
}

// Runs op(i) for every pixel index below `pixels`, in blocks of a fixed length: the compiler
// vectorises a loop whose trip count it knows, and -O2 does not vectorise the plain loop.
template <typename PixelOp> inline void forEachPixel(std::size_t pixels, PixelOp op) {
    constexpr std::size_t kBlock = 16;
    std::size_t i = 0;
    for (; i + kBlock <= pixels; i += kBlock)
        for (std::size_t k = i; k < i + kBlock; ++k) op(k);
    for (; i < pixels; ++i) op(i);
}

// Straight RGBA8 to premultiplied, in place.
inline void premultiplyRows(std::uint8_t* p, std::size_t pixels) {
    forEachPixel(pixels, [p](std::size_t i) {
        std::uint8_t* px = p + 4 * i;
        const unsigned a = px[3];
        px[0] = mulDiv255(px[0], a);
        px[1] = mulDiv255(px[1], a);
        px[2] = mulDiv255(px[2], a);
    });
}

// A plain loop on purpose: vectorised, the three-byte gathers cost more than they save.
inline void widenToOpaqueRgba(const std::uint8_t* rgb, std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, rgb += 3, rgba += 4) {
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        rgba[3] = 0xFF;
    }
}

} // namespace engine::detail
