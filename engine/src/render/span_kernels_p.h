// The per-span inner loops of the fast renderer: bilinear sampling along a span, and the
// premultiplied "over" of a run of texels. Three versions give the same result bit for bit:
// one pixel at a time (every target), four at a time with SSE2 (every x86-64) and eight at a
// time with AVX2 (picked at run time when the processor has it).
#pragma once

#include "render/blenders_p.h"
#include "render/kernel_level_p.h"
#include "render/pixel_ops_p.h"

#include <cstdint>
#include <type_traits>

#if VELLORA_RENDER_X86
#include <immintrin.h>
#define VELLORA_AVX2 __attribute__((target("avx2")))
#endif

namespace engine::render {

// Texel positions in 32.32 fixed point: stepping by adds keeps 2^-32 texel precision over any
// span. Pixel k of a span samples at u + k * du; every version of the loops takes that exact
// sum and drops it to 16.16 (which is all the weights need), so they all agree bit for bit.
using Fixed = std::int64_t;
inline constexpr double kFixedOne = 4294967296.0;
// Half of a 1/256 weight step, in 16.16: added after clamping so weights round to nearest.
inline constexpr std::int32_t kHalfWeight = 0x80;

inline int texelOf(std::int32_t v) { return v >> 16; }
inline std::uint32_t weightOf(std::int32_t v) { return static_cast<std::uint32_t>(v >> 8) & 255; }

// What every span of one quad shares: the texture, its clamp box, the per-pixel step, and the
// offsets of the first eight pixels (k * du, k * dv) for the vector loops.
struct SpanSource {
    const std::uint8_t* texels;     // the whole texture
    int texWidth;                   // texels per row
    int minX, minY, maxX, maxY;     // clamp box, inclusive
    const std::uint8_t* clearBlock; // see TextureSpans; null when clear texels must still be drawn
    Fixed du = 0, dv = 0;
    alignas(32) Fixed offU[8] = {}, offV[8] = {};

    void setStep(Fixed stepU, Fixed stepV) {
        du = stepU;
        dv = stepV;
        for (int k = 0; k < 8; ++k) {
            offU[k] = k * du;
            offV[k] = k * dv;
        }
    }
};

// One span: `count` pixels starting at dst, the first sampling at (u, v), each next one
// (du, dv) of its SpanSource further on. Positions are before clamping.
struct Span {
    std::uint8_t* dst;
    int count;
    Fixed u, v;
};

struct Clamped {
    std::int32_t u, v; // 16.16, clamped and rounded: texel in the top 16 bits, weight in the next 8
};
inline Clamped clampPosition(const SpanSource& s, Fixed u, Fixed v) {
    const std::int32_t lu = s.minX << 16, hu = s.maxX << 16, lv = s.minY << 16, hv = s.maxY << 16;
    const std::int32_t u16 = static_cast<std::int32_t>(u >> 16), v16 = static_cast<std::int32_t>(v >> 16);
    return {(u16 < lu ? lu : u16 > hu ? hu : u16) + kHalfWeight, (v16 < lv ? lv : v16 > hv ? hv : v16) + kHalfWeight};
}

// Bilinear as two linear blends (along x, then y), each rounded: the form the vector code
// computes, so every version agrees exactly.
inline std::uint32_t sampleAt(const SpanSource& s, Clamped c) {
    const int m0 = texelOf(c.u), n0 = texelOf(c.v);
    const std::size_t stride = static_cast<std::size_t>(s.texWidth) * 4;
    const std::uint8_t* p = s.texels + static_cast<std::size_t>(n0) * stride + static_cast<std::size_t>(m0) * 4;
    const std::size_t dm = m0 < s.maxX ? 4 : 0, dn = n0 < s.maxY ? stride : 0;
    const std::uint32_t fu = weightOf(c.u), fv = weightOf(c.v);
    return lerp(lerp(load(p), load(p + dm), fu), lerp(load(p + dn), load(p + dn + dm), fu), fv);
}

inline bool clearAt(const SpanSource& s, Clamped c) {
    return s.clearBlock[static_cast<std::size_t>(texelOf(c.v)) * s.texWidth + texelOf(c.u)] != 0;
}

template <bool Mod> inline std::uint32_t modulated(std::uint32_t s, const Modulation& m) {
    if constexpr (Mod) {
        return modulate(s, m);
    } else {
        (void)m;
        return s;
    }
}

template <class B, bool Mod>
inline void spanScalar(const SpanSource& src, Span sp, const B& blend, const Modulation& mod) {
    for (int k = 0; k < sp.count; ++k, sp.u += src.du, sp.v += src.dv) {
        const Clamped c = clampPosition(src, sp.u, sp.v);
        if (src.clearBlock && clearAt(src, c)) continue;
        blend(sp.dst + k * 4, modulated<Mod>(sampleAt(src, c), mod));
    }
}

#if VELLORA_RENDER_X86

// ---- SSE2: four pixels a step ---------------------------------------------------------------

// Per-pixel values (one 32-bit lane per pixel, 0..256) spread over that pixel's four 16-bit
// channel lanes: `lo` for pixels 0 and 1, `hi` for pixels 2 and 3.
inline void spreadPerPixel(__m128i v, __m128i& lo, __m128i& hi) {
    __m128i w = _mm_packs_epi32(v, v); // f0 f1 f2 f3 f0 f1 f2 f3
    w = _mm_unpacklo_epi16(w, w);      // f0 f0 f1 f1 f2 f2 f3 f3
    lo = _mm_unpacklo_epi32(w, w);     // f0 x4, f1 x4
    hi = _mm_unpackhi_epi32(w, w);     // f2 x4, f3 x4
}

// (a * (256 - f) + b * f + 128) >> 8 on 16-bit lanes; every sum stays below 65536.
inline __m128i lerp16(__m128i a, __m128i b, __m128i f) {
    const __m128i k256 = _mm_set1_epi16(256), k128 = _mm_set1_epi16(128);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(k256, f)), _mm_mullo_epi16(b, f));
    return _mm_srli_epi16(_mm_add_epi16(t, k128), 8);
}

// round(x * f / 255) on 16-bit lanes, exact for x, f in 0..255.
inline __m128i mul255x16(__m128i x, __m128i f) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Premultiplied over of four source pixels onto four destination pixels (8-bit lanes).
inline __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    __m128i iaLo, iaHi;
    spreadPerPixel(_mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24)), iaLo, iaHi);
    __m128i lo = mul255x16(_mm_unpacklo_epi8(d, zero), iaLo);
    __m128i hi = mul255x16(_mm_unpackhi_epi8(d, zero), iaHi);
    return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

inline __m128i clampLanes(__m128i v, __m128i lo, __m128i hi) {
    __m128i above = _mm_cmpgt_epi32(v, hi);
    v = _mm_or_si128(_mm_and_si128(above, hi), _mm_andnot_si128(above, v));
    __m128i below = _mm_cmpgt_epi32(lo, v);
    return _mm_or_si128(_mm_and_si128(below, lo), _mm_andnot_si128(below, v));
}

// 16.16 positions of four consecutive pixels, exactly (u + k * du) >> 16. The 64-bit sums are
// taken with a bias that keeps them positive, so a logical shift floors them.
struct Lanes4 {
    static constexpr Fixed kBias = Fixed{128} << 32; // 128 texels: more than a span ever reaches below 0
    __m128i p01, p23, unbias;
    Lanes4(Fixed u, Fixed du)
        : p01(_mm_set_epi64x(u + du + kBias, u + kBias)), p23(_mm_set_epi64x(u + 3 * du + kBias, u + 2 * du + kBias)),
          unbias(_mm_set1_epi32(int(kBias >> 16))), step(du) {}
    __m128i at(int k) const {
        const __m128i d = _mm_set1_epi64x(Fixed(k) * step);
        const __m128i a = _mm_srli_epi64(_mm_add_epi64(p01, d), 16), b = _mm_srli_epi64(_mm_add_epi64(p23, d), 16);
        const __m128i lanes = _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
        return _mm_sub_epi32(lanes, unbias);
    }
    Fixed step;
};

// Texels fetched by index; both blends of the bilinear in 16-bit lanes.
template <class B, bool Mod>
inline void spanSse2(const SpanSource& src, Span& sp, const B& blend, const Modulation& mod) {
    const __m128i zero = _mm_setzero_si128();
    const Lanes4 lu(sp.u, src.du), lv(sp.v, src.dv);
    const __m128i loU = _mm_set1_epi32(src.minX << 16), hiU = _mm_set1_epi32(src.maxX << 16);
    const __m128i loV = _mm_set1_epi32(src.minY << 16), hiV = _mm_set1_epi32(src.maxY << 16);
    const __m128i half = _mm_set1_epi32(0x80), lowByte = _mm_set1_epi32(0xFF);
    const __m128i maxX = _mm_set1_epi32(src.maxX), maxY = _mm_set1_epi32(src.maxY);
    const __m128i one = _mm_set1_epi32(1), width = _mm_set1_epi32(src.texWidth);
    const __m128i indexMul = _mm_set1_epi32(1 | (src.texWidth << 16));
    const __m128i modv = _mm_setr_epi16(short(mod.r), short(mod.g), short(mod.b), short(mod.a), short(mod.r),
                                        short(mod.g), short(mod.b), short(mod.a));
    const std::uint32_t* tex = reinterpret_cast<const std::uint32_t*>(src.texels);
    alignas(16) std::int32_t idx[16];

    int at = 0;
    for (; sp.count >= 4; sp.count -= 4, sp.dst += 16, at += 4) {
        __m128i U = lu.at(at), V = lv.at(at);
        U = _mm_add_epi32(clampLanes(U, loU, hiU), half);
        V = _mm_add_epi32(clampLanes(V, loV, hiV), half);
        const __m128i m0 = _mm_srai_epi32(U, 16), n0 = _mm_srai_epi32(V, 16);
        // texel index m0 + n0 * width, both below 32768, as one multiply-add of 16-bit pairs.
        const __m128i i00 = _mm_madd_epi16(_mm_or_si128(m0, _mm_slli_epi32(n0, 16)), indexMul);
        _mm_store_si128(reinterpret_cast<__m128i*>(idx), i00);
        const std::uint8_t* clear = src.clearBlock;
        if (clear && (clear[idx[0]] & clear[idx[1]] & clear[idx[2]] & clear[idx[3]])) continue;
        const __m128i dm = _mm_and_si128(_mm_cmplt_epi32(m0, maxX), one);
        const __m128i dn = _mm_and_si128(_mm_cmplt_epi32(n0, maxY), width);
        _mm_store_si128(reinterpret_cast<__m128i*>(idx + 4), _mm_add_epi32(i00, dm));
        _mm_store_si128(reinterpret_cast<__m128i*>(idx + 8), _mm_add_epi32(i00, dn));
        _mm_store_si128(reinterpret_cast<__m128i*>(idx + 12), _mm_add_epi32(_mm_add_epi32(i00, dn), dm));
        auto fetch = [&](int first) {
            return _mm_setr_epi32(int(tex[idx[first]]), int(tex[idx[first + 1]]), int(tex[idx[first + 2]]),
                                  int(tex[idx[first + 3]]));
        };
        const __m128i p00 = fetch(0), p10 = fetch(4), p01 = fetch(8), p11 = fetch(12);
        __m128i fuLo, fuHi, fvLo, fvHi;
        spreadPerPixel(_mm_and_si128(_mm_srli_epi32(U, 8), lowByte), fuLo, fuHi);
        spreadPerPixel(_mm_and_si128(_mm_srli_epi32(V, 8), lowByte), fvLo, fvHi);
        __m128i lo = lerp16(lerp16(_mm_unpacklo_epi8(p00, zero), _mm_unpacklo_epi8(p10, zero), fuLo),
                            lerp16(_mm_unpacklo_epi8(p01, zero), _mm_unpacklo_epi8(p11, zero), fuLo), fvLo);
        __m128i hi = lerp16(lerp16(_mm_unpackhi_epi8(p00, zero), _mm_unpackhi_epi8(p10, zero), fuHi),
                            lerp16(_mm_unpackhi_epi8(p01, zero), _mm_unpackhi_epi8(p11, zero), fuHi), fvHi);
        if constexpr (Mod) {
            lo = mul255x16(lo, modv);
            hi = mul255x16(hi, modv);
        }
        const __m128i s = _mm_packus_epi16(lo, hi);
        if constexpr (std::is_same_v<B, BlendOver>) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == 0xFFFF) continue;
            __m128i* d = reinterpret_cast<__m128i*>(sp.dst);
            _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
        } else {
            alignas(16) std::uint32_t px[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(px), s);
            for (int n = 0; n < 4; ++n) blend(sp.dst + n * 4, px[n]);
        }
    }
    sp.u += at * src.du;
    sp.v += at * src.dv;
}

inline void overRunSse2(std::uint8_t*& dst, const std::uint8_t*& src, int& count) {
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; count >= 4; count -= 4, dst += 16, src += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        __m128i* d = reinterpret_cast<__m128i*>(dst);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
            _mm_storeu_si128(d, s);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) != 0xFFFF) {
            _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
        }
    }
}

// ---- AVX2: eight pixels a step --------------------------------------------------------------
// The same arithmetic as SSE2 on twice the lanes. 256-bit unpacks work within each 128-bit
// half, so "lo" holds pixels 0, 1, 4, 5 and "hi" pixels 2, 3, 6, 7; the weight spreads and
// the final pack follow the same layout, which puts the pixels back in order.

VELLORA_AVX2 inline __m256i spreadLo8(__m256i v) {
    const __m256i c = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1, 0, -1, 0, -1, 0, -1, 0,
                                       -1, 4, -1, 4, -1, 4, -1, 4, -1);
    return _mm256_shuffle_epi8(v, c);
}
VELLORA_AVX2 inline __m256i spreadHi8(__m256i v) {
    const __m256i c = _mm256_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1, 8, -1, 8, -1, 8,
                                       -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
    return _mm256_shuffle_epi8(v, c);
}
VELLORA_AVX2 inline __m256i lerp16x(__m256i a, __m256i b, __m256i f) {
    const __m256i k256 = _mm256_set1_epi16(256), k128 = _mm256_set1_epi16(128);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(k256, f)), _mm256_mullo_epi16(b, f));
    return _mm256_srli_epi16(_mm256_add_epi16(t, k128), 8);
}
VELLORA_AVX2 inline __m256i mul255x16x(__m256i x, __m256i f) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
VELLORA_AVX2 inline __m256i over8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    // 255 - alpha sits in the low byte of each pixel's 32-bit lane.
    const __m256i ia = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24));
    __m256i lo = mul255x16x(_mm256_unpacklo_epi8(d, zero), spreadLo8(ia));
    __m256i hi = mul255x16x(_mm256_unpackhi_epi8(d, zero), spreadHi8(ia));
    return _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi));
}

// The 16-bit weight (0..256) of the pixels in 32-bit lanes K and K + 1 of each half to four
// 16-bit lanes each: K = 0 gives pixels (0, 1 | 4, 5), K = 2 pixels (2, 3 | 6, 7).
template <int K> VELLORA_AVX2 inline __m256i spreadWeights(__m256i w) {
    constexpr char a = 4 * K, b = 4 * K + 1, c = 4 * K + 4, d = 4 * K + 5;
    return _mm256_shuffle_epi8(w, _mm256_setr_epi8(a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d, a, b, a, b, a, b,
                                                    a, b, c, d, c, d, c, d, c, d));
}

// Bilinear samples of two pixels per half from their top and bottom texel pairs (the pairs of
// pixels (0, 1 | 4, 5) or (2, 3 | 6, 7)): the left texels of both pixels side by side and the
// right ones likewise, so one lerp weighs four channels of two pixels per half. Horizontal
// blends first, then the vertical one, each rounded, as the plain loop does.
VELLORA_AVX2 inline __m256i sampleTwoPerHalf(__m256i topPairs, __m256i bottomPairs, __m256i wu, __m256i wv) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i t = _mm256_shuffle_epi32(topPairs, _MM_SHUFFLE(3, 1, 2, 0)); // L L R R per half
    const __m256i b = _mm256_shuffle_epi32(bottomPairs, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i top = lerp16x(_mm256_unpacklo_epi8(t, zero), _mm256_unpackhi_epi8(t, zero), wu);
    const __m256i bottom = lerp16x(_mm256_unpacklo_epi8(b, zero), _mm256_unpackhi_epi8(b, zero), wu);
    return lerp16x(top, bottom, wv);
}

// The constants of one span, and the two steps every group of eight pixels takes.
struct Avx2Span {
    static constexpr Fixed kBias = Fixed{128} << 32; // as Lanes4
    __m256i u03, u47, v03, v47, unbias, loU, hiU, loV, hiV, half, lowByte, indexMul;
    Fixed du, dv;

    VELLORA_AVX2 Avx2Span(const SpanSource& src, const Span& sp) : du(src.du), dv(src.dv) {
        const __m256i u = _mm256_set1_epi64x(sp.u + kBias), v = _mm256_set1_epi64x(sp.v + kBias);
        u03 = _mm256_add_epi64(u, _mm256_load_si256(reinterpret_cast<const __m256i*>(src.offU)));
        u47 = _mm256_add_epi64(u, _mm256_load_si256(reinterpret_cast<const __m256i*>(src.offU + 4)));
        v03 = _mm256_add_epi64(v, _mm256_load_si256(reinterpret_cast<const __m256i*>(src.offV)));
        v47 = _mm256_add_epi64(v, _mm256_load_si256(reinterpret_cast<const __m256i*>(src.offV + 4)));
        unbias = _mm256_set1_epi32(int(kBias >> 16));
        loU = _mm256_set1_epi32(src.minX << 16);
        hiU = _mm256_set1_epi32(src.maxX << 16);
        loV = _mm256_set1_epi32(src.minY << 16);
        hiV = _mm256_set1_epi32(src.maxY << 16);
        half = _mm256_set1_epi32(kHalfWeight);
        lowByte = _mm256_set1_epi32(0xFF);
        indexMul = _mm256_set1_epi32(1 | (src.texWidth << 16));
    }
    // (p + k * step) >> 16 for the eight pixels, in order.
    VELLORA_AVX2 static __m256i lanes(__m256i p03, __m256i p47, Fixed offset, __m256i unbias) {
        const __m256i d = _mm256_set1_epi64x(offset);
        const __m256i a = _mm256_srli_epi64(_mm256_add_epi64(p03, d), 16);
        const __m256i b = _mm256_srli_epi64(_mm256_add_epi64(p47, d), 16);
        // Low halves of the 64-bit lanes: (0, 1, 4, 5 | 2, 3, 6, 7), then into order.
        const __m256i mixed = _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
        return _mm256_sub_epi32(_mm256_permute4x64_epi64(mixed, _MM_SHUFFLE(3, 1, 2, 0)), unbias);
    }
    // Clamped, rounded 16.16 positions of the eight pixels from `at` on.
    VELLORA_AVX2 void positions(int at, __m256i& U, __m256i& V) const {
        U = lanes(u03, u47, Fixed(at) * du, unbias);
        V = lanes(v03, v47, Fixed(at) * dv, unbias);
        U = _mm256_add_epi32(_mm256_min_epi32(_mm256_max_epi32(U, loU), hiU), half);
        V = _mm256_add_epi32(_mm256_min_epi32(_mm256_max_epi32(V, loV), hiV), half);
    }
    // Bit k set when pixel at + k of the span samples a block that is not clear.
    VELLORA_AVX2 int notClear(const SpanSource& src, int count, int at) const {
        __m256i U, V;
        positions(at, U, V);
        const __m256i i = _mm256_madd_epi16(
            _mm256_or_si256(_mm256_srai_epi32(U, 16), _mm256_slli_epi32(_mm256_srai_epi32(V, 16), 16)), indexMul);
        // One byte per block, read as words (the table has spare bytes at its end).
        const __m256i c =
            _mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(src.clearBlock), i, 1), lowByte);
        const int n = count - at < 8 ? count - at : 8;
        return _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(c, _mm256_setzero_si256()))) &
               ((1 << n) - 1);
    }
};

// Each pixel's horizontal texel pair is one 64-bit gather element (top and bottom rows: two
// gathers of four pairs per four pixels). Gathers of pixels (0, 1, 4, 5) and (2, 3, 6, 7) line
// the pairs up with the 128-bit halves, so in-half shuffles pick each pixel's weights and the
// final pack puts the pixels back in order. A pair must not run past the texture: a sample on
// the clamp box's right column uses the pair to its left with all the weight on its right
// texel, which gives the same value. Needs a clamp box at least two texels wide.
template <class B, bool Mod>
VELLORA_AVX2 void spanAvx2(const SpanSource& src, Span& sp, const B& blend, const Modulation& mod) {
    if (src.maxX <= src.minX) return;
    const Avx2Span g(src, sp);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i maxX = _mm256_set1_epi32(src.maxX), maxY = _mm256_set1_epi32(src.maxY);
    const __m256i one = _mm256_set1_epi32(1), width = _mm256_set1_epi32(src.texWidth);
    const __m256i k256 = _mm256_set1_epi32(256);
    const __m256i pairOrder = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i modv = _mm256_setr_epi16(short(mod.r), short(mod.g), short(mod.b), short(mod.a), short(mod.r),
                                           short(mod.g), short(mod.b), short(mod.a), short(mod.r), short(mod.g),
                                           short(mod.b), short(mod.a), short(mod.r), short(mod.g), short(mod.b),
                                           short(mod.a));
    const long long* pairs = reinterpret_cast<const long long*>(src.texels);

    // Pixels first..end-1 of the span remain to be drawn.
    int first = 0, end = sp.count;
    if (src.clearBlock) {
        // Clear pixels at the ends of the span are dropped unsampled, eight per test. The first
        // tests of both ends go out together so their gathers overlap.
        const int lastAt = end > 8 ? end - 8 : 0;
        int headBits = g.notClear(src, end, 0), tailBits = g.notClear(src, end, lastAt);
        while (!headBits && first < end) {
            first = end - first < 8 ? end : first + 8;
            if (first < end) headBits = g.notClear(src, end, first);
        }
        if (first < end) {
            first += __builtin_ctz(unsigned(headBits));
            int at = lastAt;
            while (!tailBits && at > first) {
                end = at;
                at = end - first > 8 ? end - 8 : first;
                tailBits = g.notClear(src, end, at);
            }
            end = tailBits ? at + 32 - __builtin_clz(unsigned(tailBits)) : first;
        }
    }

    for (int at = first; at < end; at += 8) {
        const int n = end - at;
        __m256i U, V;
        g.positions(at, U, V);
        const __m256i m0 = _mm256_srai_epi32(U, 16), n0 = _mm256_srai_epi32(V, 16);
        const __m256i atEdge = _mm256_cmpeq_epi32(m0, maxX);
        const __m256i fu = _mm256_blendv_epi8(_mm256_and_si256(_mm256_srli_epi32(U, 8), g.lowByte), k256, atEdge);
        const __m256i fv = _mm256_and_si256(_mm256_srli_epi32(V, 8), g.lowByte);
        const __m256i start = _mm256_sub_epi32(m0, _mm256_and_si256(atEdge, one));
        const __m256i top = _mm256_madd_epi16(_mm256_or_si256(start, _mm256_slli_epi32(n0, 16)), g.indexMul);
        const __m256i bottom = _mm256_add_epi32(top, _mm256_and_si256(_mm256_cmpgt_epi32(maxY, n0), width));
        const __m256i t = _mm256_permutevar8x32_epi32(top, pairOrder);
        const __m256i b = _mm256_permutevar8x32_epi32(bottom, pairOrder);
        const __m256i top0145 = _mm256_i32gather_epi64(pairs, _mm256_castsi256_si128(t), 4);
        const __m256i top2367 = _mm256_i32gather_epi64(pairs, _mm256_extracti128_si256(t, 1), 4);
        const __m256i bot0145 = _mm256_i32gather_epi64(pairs, _mm256_castsi256_si128(b), 4);
        const __m256i bot2367 = _mm256_i32gather_epi64(pairs, _mm256_extracti128_si256(b, 1), 4);
        __m256i lo = sampleTwoPerHalf(top0145, bot0145, spreadWeights<0>(fu), spreadWeights<0>(fv)); // 0, 1 | 4, 5
        __m256i hi = sampleTwoPerHalf(top2367, bot2367, spreadWeights<2>(fu), spreadWeights<2>(fv)); // 2, 3 | 6, 7
        if constexpr (Mod) {
            lo = mul255x16x(lo, modv);
            hi = mul255x16x(hi, modv);
        }
        const __m256i s = _mm256_packus_epi16(lo, hi); // pixels 0..7 in order
        std::uint8_t* dst = sp.dst + at * 4;
        if constexpr (std::is_same_v<B, BlendOver>) {
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, zero)) == -1) continue;
            if (n >= 8) {
                __m256i* d = reinterpret_cast<__m256i*>(dst);
                _mm256_storeu_si256(d, over8(s, _mm256_loadu_si256(d)));
            } else {
                // Pixels past the span are neither read nor written.
                const __m256i inSpan = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lane);
                int* d = reinterpret_cast<int*>(dst);
                _mm256_maskstore_epi32(d, inSpan, over8(s, _mm256_maskload_epi32(d, inSpan)));
            }
        } else {
            alignas(32) std::uint32_t px[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(px), s);
            for (int k = 0; k < (n >= 8 ? 8 : n); ++k) blend(dst + k * 4, px[k]);
        }
    }
    sp.count = 0;
}

VELLORA_AVX2 inline void overRunAvx2(std::uint8_t*& dst, const std::uint8_t*& src, int& count) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(int(0xFF000000u));
    for (; count >= 8; count -= 8, dst += 32, src += 32) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
        __m256i* d = reinterpret_cast<__m256i*>(dst);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), opaque)) == -1) {
            _mm256_storeu_si256(d, s);
        } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, zero)) != -1) {
            _mm256_storeu_si256(d, over8(s, _mm256_loadu_si256(d)));
        }
    }
}

#endif // VELLORA_RENDER_X86

// Draws spans by the widest loop the processor and the step allow; the remainder one by one.
// The vector loops need a step of at most 16 texels a pixel, so that positions a few pixels
// past either end of the span stay within the lanes' bias (a picture shrunk further than that
// is drawn one pixel at a time), and textures below 32768 texels a side.
template <class B, bool Mod> struct SpanDrawer {
    // Which loops this quad's spans may use, settled once per quad.
    explicit SpanDrawer(const SpanSource& source) : src(source) {
#if VELLORA_RENDER_X86
        constexpr Fixed kMaxStep = Fixed{16} << 32;
        const bool fits = src.du < kMaxStep && src.du > -kMaxStep && src.dv < kMaxStep && src.dv > -kMaxStep &&
                          src.texWidth < 32768;
        const KernelLevel level = fits ? kernelLevel() : KernelLevel::Scalar;
        avx2 = level == KernelLevel::Avx2;
        sse2 = level != KernelLevel::Scalar;
#endif
    }
    void operator()(Span sp, const B& blend, const Modulation& mod) const {
#if VELLORA_RENDER_X86
        if (avx2) spanAvx2<B, Mod>(src, sp, blend, mod);
        if (sse2 && sp.count >= 4) spanSse2<B, Mod>(src, sp, blend, mod);
#endif
        if (sp.count > 0) spanScalar<B, Mod>(src, sp, blend, mod);
    }
    const SpanSource& src;
    bool avx2 = false, sse2 = false;
};

// Premultiplied over of a run of unmodulated texels onto the framebuffer.
inline void overRun(std::uint8_t* dst, const std::uint8_t* src, int count) {
#if VELLORA_RENDER_X86
    const KernelLevel level = kernelLevel();
    if (level == KernelLevel::Avx2) overRunAvx2(dst, src, count);
    if (level != KernelLevel::Scalar) overRunSse2(dst, src, count);
#endif
    const BlendOver blend;
    for (int k = 0; k < count; ++k) blend(dst + k * 4, load(src + k * 4));
}

} // namespace engine::render
