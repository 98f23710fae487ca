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
// offsets k * du, k * dv of the eight pixels of a group for the vector loops, in the order
// they take them: pixels 0, 1, 4, 5, 2, 3, 6, 7.
struct SpanSource {
    const std::uint8_t* texels;     // the whole texture
    int texWidth;                   // texels per row
    int minX, minY, maxX, maxY;     // clamp box, inclusive
    Fixed du = 0, dv = 0;
    alignas(32) Fixed offU[8] = {}, offV[8] = {};

    void setStep(Fixed stepU, Fixed stepV) {
        du = stepU;
        dv = stepV;
        constexpr int order[8] = {0, 1, 4, 5, 2, 3, 6, 7};
        for (int k = 0; k < 8; ++k) {
            offU[k] = order[k] * du;
            offV[k] = order[k] * dv;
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
    // More texels than a span ever reaches below 0 (starts are kept above -4096 texels, and
    // lanes past a span's end go at most 16 texels a pixel further), and little enough that
    // biased positions below 24576 texels still fit 16.16 in 32 bits.
    static constexpr Fixed kBias = Fixed{8192} << 32;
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
// One pixel per 32-bit lane, in order. Its channels are split the way the plain code splits
// them: R and B in the 16-bit halves of one register ("RB"), G and A in another ("GA"), so the
// blends need no shuffles at all. Lerps use the identity
//   (a * (256 - f) + b * f + 128) >> 8  ==  a + (((b - a) * f + 128) >> 8)
// and take the product from a rounding high multiply: mulhrs(b - a, f << 7) is exactly
// ((b - a) * f + 128) >> 8 for |b - a| <= 255 and f <= 255.

// Channels 0 and 2 of each pixel in the 16-bit halves of its lane.
VELLORA_AVX2 inline __m256i rbOf(__m256i p) { return _mm256_and_si256(p, _mm256_set1_epi32(0x00FF00FF)); }
// Channels 1 and 3.
VELLORA_AVX2 inline __m256i gaOf(__m256i p) { return _mm256_srli_epi16(p, 8); }
VELLORA_AVX2 inline __m256i joinChannels(__m256i rb, __m256i ga) {
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}
// a + (b - a) * f / 256, rounded as the plain lerp; w is f << 7 in both 16-bit halves.
VELLORA_AVX2 inline __m256i lerpHalves(__m256i a, __m256i b, __m256i w) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w));
}
// round(x * f / 255) on 16-bit lanes, exact for x, f in 0..255: (t + (t >> 8)) >> 8 with
// t = x * f + 128 is the high half of t * 257.
VELLORA_AVX2 inline __m256i mul255Halves(__m256i x, __m256i f) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}
// Premultiplied over of eight source pixels onto eight destination pixels.
VELLORA_AVX2 inline __m256i over8(__m256i s, __m256i d) {
    // 255 - alpha of each pixel in both 16-bit halves of its lane.
    const __m256i alpha = _mm256_shuffle_epi8(s, _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1,
                                                                   15, -1, 3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1,
                                                                   15, -1, 15, -1));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    const __m256i kept = joinChannels(mul255Halves(rbOf(d), keep), mul255Halves(gaOf(d), keep));
    return _mm256_adds_epu8(s, kept);
}

// The first and second 32-bit halves of each 64-bit lane of a and b: pixels (0, 1, 4, 5) in a
// and (2, 3, 6, 7) in b give the eight pixels in order.
VELLORA_AVX2 inline __m256i lefts(__m256i a, __m256i b) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
VELLORA_AVX2 inline __m256i rights(__m256i a, __m256i b) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

VELLORA_AVX2 inline __m256i load4(const Fixed* p) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(p)); }

// What the groups of every span of one quad share, set up once per quad.
struct Avx2Quad {
    static constexpr Fixed kBias = Lanes4::kBias;
    // Offsets k * du, k * dv of pixels (0, 1, 4, 5) ("A") and (2, 3, 6, 7) ("B") of a group,
    // and the step from one group to the next. That split makes the 32-bit lanes come out in
    // pixel order from one in-half shuffle.
    __m256i offUA, offUB, offVA, offVB, stepU, stepV;
    // Positions come out with the half weight step already added, so the clamp box is moved by it.
    __m256i unbias, loU, hiU, loV, hiV;
    __m256i maxX, lastRow, width, indexMul, modRB, modGA; // lastRow: maxY << 16

    VELLORA_AVX2 void setUp(const SpanSource& src, const Modulation& mod) {
        offUA = load4(src.offU);
        offUB = load4(src.offU + 4);
        offVA = load4(src.offV);
        offVB = load4(src.offV + 4);
        stepU = _mm256_set1_epi64x(8 * src.du);
        stepV = _mm256_set1_epi64x(8 * src.dv);
        unbias = _mm256_set1_epi32(int(kBias >> 16) - kHalfWeight);
        loU = _mm256_set1_epi32((src.minX << 16) + kHalfWeight);
        hiU = _mm256_set1_epi32((src.maxX << 16) + kHalfWeight);
        loV = _mm256_set1_epi32((src.minY << 16) + kHalfWeight);
        hiV = _mm256_set1_epi32((src.maxY << 16) + kHalfWeight);
        maxX = _mm256_set1_epi32(src.maxX);
        lastRow = _mm256_set1_epi32(src.maxY << 16);
        width = _mm256_set1_epi32(src.texWidth);
        indexMul = _mm256_set1_epi32(1 | (src.texWidth << 16));
        modRB = _mm256_set1_epi32(int(mod.r | mod.b << 16));
        modGA = _mm256_set1_epi32(int(mod.g | mod.a << 16));
    }
};

// Where the groups of one span sample: 64-bit positions (plus kBias) of the next group's
// pixels A and B.
struct Avx2Positions {
    __m256i uA, uB, vA, vB;

    VELLORA_AVX2 Avx2Positions(const Avx2Quad& k, const Span& sp) {
        const __m256i u = _mm256_set1_epi64x(sp.u + Avx2Quad::kBias), v = _mm256_set1_epi64x(sp.v + Avx2Quad::kBias);
        uA = _mm256_add_epi64(u, k.offUA);
        uB = _mm256_add_epi64(u, k.offUB);
        vA = _mm256_add_epi64(v, k.offVA);
        vB = _mm256_add_epi64(v, k.offVB);
    }
    // Clamped, rounded 16.16 positions of the next eight pixels; then steps on by eight.
    VELLORA_AVX2 void next(const Avx2Quad& k, __m256i& U, __m256i& V) {
        auto lanes = [&k](__m256i a, __m256i b) VELLORA_AVX2 {
            return _mm256_sub_epi32(lefts(_mm256_srli_epi64(a, 16), _mm256_srli_epi64(b, 16)), k.unbias);
        };
        U = _mm256_min_epi32(_mm256_max_epi32(lanes(uA, uB), k.loU), k.hiU);
        V = _mm256_min_epi32(_mm256_max_epi32(lanes(vA, vB), k.loV), k.hiV);
        uA = _mm256_add_epi64(uA, k.stepU);
        uB = _mm256_add_epi64(uB, k.stepU);
        vA = _mm256_add_epi64(vA, k.stepV);
        vB = _mm256_add_epi64(vB, k.stepV);
    }
};

// The texel pairs (two texels side by side) at four of eight texel indices, in order: those of
// pixels 0, 1, 4, 5 (second = 0) or 2, 3, 6, 7 (second = 1). The indices come out two at a time
// as 64-bit halves, which costs half the register-to-integer moves of taking them one by one.
VELLORA_AVX2 inline __m256i loadPairs(const std::uint8_t* texels, __m256i index, int second) {
    const __m128i lo = _mm256_castsi256_si128(index), hi = _mm256_extracti128_si256(index, 1);
    const std::uint64_t a = std::uint64_t(second ? _mm_extract_epi64(lo, 1) : _mm_cvtsi128_si64(lo));
    const std::uint64_t b = std::uint64_t(second ? _mm_extract_epi64(hi, 1) : _mm_cvtsi128_si64(hi));
    auto pair = [texels](std::uint64_t i) { return texels + (i & 0xFFFFFFFFu) * 4; };
    const __m128d ab = _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair(a)))),
                                    reinterpret_cast<const double*>(pair(a >> 32)));
    const __m128d cd = _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair(b)))),
                                    reinterpret_cast<const double*>(pair(b >> 32)));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_castpd_si128(ab)), _mm_castpd_si128(cd), 1);
}

// Each pixel's horizontal texel pair is one 64-bit load; the pairs of pixels (0, 1, 4, 5) and
// (2, 3, 6, 7) then split into left and right texels in pixel order with one in-half shuffle
// each. A pair must not run past the texture: a sample on the clamp box's right column (whose
// weight is then 0) takes the pair to its left and uses its right texel for both, so the loop
// needs a clamp box at least two texels wide. (Gathers were measured: no faster than plain
// loads on the processors at hand, and slower on some.)
template <class B, bool Mod>
[[gnu::always_inline]] VELLORA_AVX2 inline void spanAvx2(const Avx2Quad& k, const SpanSource& src, const Span& sp,
                                                         const B& blend) {
    const __m256i weightBytes = _mm256_setr_epi8(-1, 1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1, 1, -1, 1,
                                                 -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13);
    const __m256i texelBits = _mm256_set1_epi32(int(0xFFFF0000u));
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const std::uint8_t* const texels = src.texels;
    std::uint8_t* const row = sp.dst;
    const int end = sp.count;

    // The row loop has already cut the span to the pixels that may sample something other than
    // clear texels (see SampledRows); groups that still sample nothing are dropped after sampling.
    Avx2Positions g(k, sp);
    for (int at = 0; at < end; at += 8) {
        const int n = end - at;
        __m256i U, V;
        g.next(k, U, V);
        // The weight f is the second byte of a 16.16 position: moved to the top byte of both
        // 16-bit halves and shifted down one, it is f << 7 there, as lerpHalves wants.
        const __m256i wu = _mm256_srli_epi16(_mm256_shuffle_epi8(U, weightBytes), 1);
        const __m256i wv = _mm256_srli_epi16(_mm256_shuffle_epi8(V, weightBytes), 1);
        const __m256i m0 = _mm256_srai_epi32(U, 16);
        const __m256i atEdge = _mm256_cmpeq_epi32(m0, k.maxX); // all ones there: the pair starts one left
        // m + n * width from the texel row n, left where it is in the top half of V.
        const __m256i top = _mm256_madd_epi16(_mm256_or_si256(_mm256_add_epi32(m0, atEdge), _mm256_and_si256(V, texelBits)),
                                              k.indexMul);
        // The row below, unless this is the clamp box's bottom row (n < maxY: V below maxY << 16).
        const __m256i bottom = _mm256_add_epi32(top, _mm256_and_si256(_mm256_cmpgt_epi32(k.lastRow, V), k.width));
        const __m256i top0145 = loadPairs(texels, top, 0), top2367 = loadPairs(texels, top, 1);
        const __m256i bot0145 = loadPairs(texels, bottom, 0), bot2367 = loadPairs(texels, bottom, 1);
        const __m256i p10 = rights(top0145, top2367), p11 = rights(bot0145, bot2367);
        const __m256i p00 = _mm256_blendv_epi8(lefts(top0145, top2367), p10, atEdge);
        const __m256i p01 = _mm256_blendv_epi8(lefts(bot0145, bot2367), p11, atEdge);
        __m256i rb = lerpHalves(lerpHalves(rbOf(p00), rbOf(p10), wu), lerpHalves(rbOf(p01), rbOf(p11), wu), wv);
        __m256i ga = lerpHalves(lerpHalves(gaOf(p00), gaOf(p10), wu), lerpHalves(gaOf(p01), gaOf(p11), wu), wv);
        if constexpr (Mod) {
            rb = mul255Halves(rb, k.modRB);
            ga = mul255Halves(ga, k.modGA);
        }
        const __m256i s = joinChannels(rb, ga);
        std::uint8_t* dst = row + at * 4;
        if constexpr (std::is_same_v<B, BlendOver>) {
            if (_mm256_testz_si256(s, s)) continue;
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
            for (int p = 0; p < (n >= 8 ? 8 : n); ++p) blend(dst + p * 4, px[p]);
        }
    }
}

// A batch of spans of one quad in one call: no call, stack set-up or register clean-up per span.
template <class B, bool Mod>
VELLORA_AVX2 void spansAvx2(const Avx2Quad& k, const SpanSource& src, const Span* spans, int n, const B& blend) {
    for (int s = 0; s < n; ++s) spanAvx2<B, Mod>(k, src, spans[s], blend);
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
    // Which loops this quad's spans may use, settled once per quad. The AVX2 loop also needs a
    // clamp box at least two texels wide.
    SpanDrawer(const SpanSource& source, const Modulation& mod) : src(source) {
#if VELLORA_RENDER_X86
        constexpr Fixed kMaxStep = Fixed{16} << 32;
        const bool fits = src.du < kMaxStep && src.du > -kMaxStep && src.dv < kMaxStep && src.dv > -kMaxStep &&
                          src.texWidth < 32768;
        const KernelLevel level = fits ? kernelLevel() : KernelLevel::Scalar;
        avx2 = level == KernelLevel::Avx2 && src.maxX > src.minX;
        sse2 = level != KernelLevel::Scalar;
        if (avx2) avx2Quad.setUp(src, mod);
#else
        (void)mod;
#endif
    }
    void operator()(const Span* spans, int n, const B& blend, const Modulation& mod) const {
#if VELLORA_RENDER_X86
        if (avx2) {
            spansAvx2<B, Mod>(avx2Quad, src, spans, n, blend);
            return;
        }
#endif
        for (int s = 0; s < n; ++s) {
            Span sp = spans[s];
#if VELLORA_RENDER_X86
            if (sse2 && sp.count >= 4) spanSse2<B, Mod>(src, sp, blend, mod);
#endif
            if (sp.count > 0) spanScalar<B, Mod>(src, sp, blend, mod);
        }
    }
    const SpanSource& src;
#if VELLORA_RENDER_X86
    Avx2Quad avx2Quad;
#endif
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
