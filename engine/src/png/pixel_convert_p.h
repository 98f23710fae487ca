// The pixel loops of PNG decoding: straight alpha to premultiplied, RGB to opaque RGBA.
// Both decoders run them on each row right after it was unfiltered; they live here so tests can
// check them against the plain arithmetic over every input.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::detail {

// The alpha byte of an RGBA pixel read as one native word, all ones.
inline std::uint32_t littleEndianAlpha() {
    if constexpr (std::endian::native == std::endian::little)
        return 0xFF000000u;
    else
        return 0x000000FFu;
}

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

// Straight RGBA8 in `src` to premultiplied in `dst`.
inline void premultiplyInto(const std::uint8_t* src, std::uint8_t* dst, std::size_t pixels) {
    forEachPixel(pixels, [src, dst](std::size_t i) {
        const std::uint8_t* in = src + 4 * i;
        std::uint8_t* px = dst + 4 * i;
        const unsigned a = in[3];
        px[0] = mulDiv255(in[0], a);
        px[1] = mulDiv255(in[1], a);
        px[2] = mulDiv255(in[2], a);
        px[3] = in[3];
    });
}

// A word per pixel: four bytes loaded from the three of a pixel (and the next pixel's first),
// the fourth set opaque. The last pixel is copied by bytes so nothing past the row is read.
inline void widenToOpaqueRgba(const std::uint8_t* rgb, std::uint8_t* rgba, std::size_t pixels) {
    if (pixels == 0) return;
    const std::uint32_t opaque = littleEndianAlpha();
    for (std::size_t i = 0; i + 1 < pixels; ++i) {
        std::uint32_t v;
        std::memcpy(&v, rgb + 3 * i, 4);
        v |= opaque;
        std::memcpy(rgba + 4 * i, &v, 4);
    }
    const std::uint8_t* last = rgb + 3 * (pixels - 1);
    std::uint8_t* out = rgba + 4 * (pixels - 1);
    out[0] = last[0];
    out[1] = last[1];
    out[2] = last[2];
    out[3] = 0xFF;
}

} // namespace engine::detail
