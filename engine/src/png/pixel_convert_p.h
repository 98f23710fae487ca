// The pixel loops of PNG decoding: straight alpha to premultiplied, RGB to opaque RGBA.
// Both decoders run them on each row right after it was unfiltered; they live here so tests can
// check them against the plain arithmetic over every input.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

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

#if defined(__ARM_NEON) && !defined(__SSE2__)
// Eight pixels a step, split into channels; returns the pixels done. Never inlined, for the
// reason given at widenToOpaqueRgbaNeon below.
[[gnu::noinline]] inline std::size_t premultiplyIntoNeon(const std::uint8_t* src, std::uint8_t* dst,
                                                         std::size_t pixels) {
    const uint16x8_t k127 = vdupq_n_u16(127), k1 = vdupq_n_u16(1);
    std::size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        uint8x8x4_t p = vld4_u8(src + 4 * i);
        for (int c = 0; c < 3; ++c) {
            const uint16x8_t x = vaddq_u16(vmull_u8(p.val[c], p.val[3]), k127);
            p.val[c] = vshrn_n_u16(vsraq_n_u16(vaddq_u16(x, k1), x, 8), 8);
        }
        vst4_u8(dst + 4 * i, p);
    }
    return i;
}
#endif

// Premultiplies `pixels` straight RGBA8 pixels of `src` into `dst`, which is either `src` itself
// (in place) or apart from it. Four pixels a step in SSE2 (every x86-64) or eight in NEON (every
// aarch64), each channel's c * a and the rounding above in 16-bit lanes, which hold them without
// overflow (at most 65407); the alpha lane is multiplied by 255, which keeps it as it is. The
// compiler leaves the plain loop a byte at a time (the channels of a pixel are interleaved), and
// premultiplying was most of the time of reading a picture with alpha.
inline void premultiplyInto(const std::uint8_t* src, std::uint8_t* dst, std::size_t pixels) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alphaBy255 = _mm_and_si128(alphaLanes, _mm_set1_epi16(255));
    const __m128i k127 = _mm_set1_epi16(127), k1 = _mm_set1_epi16(1);
    // Two pixels in 16-bit lanes.
    const auto two = [&](__m128i v) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
        a = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), alphaBy255);
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(v, a), k127);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, k1), _mm_srli_epi16(x, 8)), 8);
    };
    // Art is mostly opaque or clear in long runs: four such pixels are kept or cleared as they are.
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(littleEndianAlpha()));
    for (; i + 4 <= pixels; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        const __m128i alpha = _mm_and_si128(v, alphaBytes);
        __m128i out;
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, alphaBytes)) == 0xFFFF) {
            out = v;
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, zero)) == 0xFFFF) {
            out = zero;
        } else {
            out = _mm_packus_epi16(two(_mm_unpacklo_epi8(v, zero)), two(_mm_unpackhi_epi8(v, zero)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), out);
    }
#elif defined(__ARM_NEON)
    i = premultiplyIntoNeon(src, dst, pixels);
#endif
    for (; i < pixels; ++i) {
        const std::uint8_t* in = src + 4 * i;
        std::uint8_t* px = dst + 4 * i;
        const unsigned a = in[3];
        px[0] = mulDiv255(in[0], a);
        px[1] = mulDiv255(in[1], a);
        px[2] = mulDiv255(in[2], a);
        px[3] = in[3];
    }
}

// Straight RGBA8 to premultiplied, in place.
inline void premultiplyRows(std::uint8_t* p, std::size_t pixels) {
    premultiplyInto(p, p, pixels);
}

#if defined(__SSE2__)
// Four pixels a step, spread by one byte shuffle (SSSE3, which nearly every x86-64 processor has
// and the base instruction set lacks, so it is asked of the processor at run time). Each step
// reads 16 bytes; it stops while that stays inside the row. Returns the pixels done.
__attribute__((target("ssse3"))) inline std::size_t
widenToOpaqueRgbaSsse3(const std::uint8_t* rgb, std::uint8_t* rgba, std::size_t pixels) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    for (; 3 * i + 16 <= 3 * pixels; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba + 4 * i),
                         _mm_or_si128(_mm_shuffle_epi8(v, spread), opaque));
    }
    return i;
}

inline bool processorHasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

#if defined(__ARM_NEON) && !defined(__SSE2__)
// Eight pixels a step; returns the pixels done. Never inlined: libpng's reader calls the
// conversions inside its setjmp frame, where the intrinsics' temporaries could be clobbered.
[[gnu::noinline]] inline std::size_t widenToOpaqueRgbaNeon(const std::uint8_t* rgb, std::uint8_t* rgba,
                                                           std::size_t pixels) {
    std::size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        const uint8x8x3_t c = vld3_u8(rgb + 3 * i);
        const uint8x8x4_t p = {{c.val[0], c.val[1], c.val[2], vdup_n_u8(0xFF)}};
        vst4_u8(rgba + 4 * i, p);
    }
    return i;
}
#endif

// RGB8 to opaque RGBA8. NEON reads and writes eight pixels a step, split into channels; the plain
// loop goes a word per pixel: four bytes loaded from the three of a pixel (and the next pixel's
// first), the fourth set opaque, the last pixel copied by bytes so nothing past the row is read.
inline void widenToOpaqueRgba(const std::uint8_t* rgb, std::uint8_t* rgba, std::size_t pixels) {
    if (pixels == 0) return;
    std::size_t i = 0;
#if defined(__SSE2__)
    if (processorHasSsse3()) i = widenToOpaqueRgbaSsse3(rgb, rgba, pixels);
    if (i == pixels) return;
#elif defined(__ARM_NEON)
    i = widenToOpaqueRgbaNeon(rgb, rgba, pixels);
    if (i == pixels) return;
#endif
    const std::uint32_t opaque = littleEndianAlpha();
    for (; i + 1 < pixels; ++i) {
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
