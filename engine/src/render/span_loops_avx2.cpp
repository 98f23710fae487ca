// The span loops eight pixels at a time with AVX2, built with -mavx2 and used only when the
// processor reports AVX2. A quad whose clamp box is one texel wide goes to the SSE2 loops (see
// spanAvx2). Runs of texels take eight at a time, the last few in one masked step.
#include "render/span_sampling_p.h"

#include <immintrin.h>

#include <type_traits>

namespace engine::render {
namespace {

// One pixel per 32-bit lane, in order. Its channels are split the way the plain code splits
// them: R and B in the 16-bit halves of one register ("RB"), G and A in another ("GA"), so the
// blends need no shuffles at all. Lerps use the identity
//   (a * (256 - f) + b * f + 128) >> 8  ==  a + (((b - a) * f + 128) >> 8)
// and take the product from a rounding high multiply: mulhrs(b - a, f << 7) is exactly
// ((b - a) * f + 128) >> 8 for |b - a| <= 255 and f <= 255.

// Channels 0 and 2 of each pixel in the 16-bit halves of its lane.
inline __m256i rbOf(__m256i p) {
    return _mm256_and_si256(p, _mm256_set1_epi32(0x00FF00FF));
}
// Channels 1 and 3.
inline __m256i gaOf(__m256i p) {
    return _mm256_srli_epi16(p, 8);
}
inline __m256i joinChannels(__m256i rb, __m256i ga) {
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}
// a + (b - a) * f / 256, rounded as the plain lerp; w is f << 7 in both 16-bit halves.
inline __m256i lerpHalves(__m256i a, __m256i b, __m256i w) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w));
}
// round(x * f / 255) on 16-bit lanes, exact for x, f in 0..255: (t + (t >> 8)) >> 8 with
// t = x * f + 128 is the high half of t * 257.
inline __m256i mul255Halves(__m256i x, __m256i f) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}
// Premultiplied over of eight source pixels onto eight destination pixels.
inline __m256i over8(__m256i s, __m256i d) {
    // 255 - alpha of each pixel in both 16-bit halves of its lane.
    const __m256i alpha =
        _mm256_shuffle_epi8(s, _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3,
                                                -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    const __m256i kept = joinChannels(mul255Halves(rbOf(d), keep), mul255Halves(gaOf(d), keep));
    return _mm256_adds_epu8(s, kept);
}

// The first and second 32-bit halves of each 64-bit lane of a and b: pixels (0, 1, 4, 5) in a
// and (2, 3, 6, 7) in b give the eight pixels in order.
inline __m256i lefts(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
inline __m256i rights(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

inline __m256i load4(const Fixed* p) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
}

// What the groups of every span of one quad share, set up once per quad.
struct Avx2Quad {
    static constexpr Fixed kBias = kLaneBias;
    // Offsets k * du, k * dv of pixels (0, 1, 4, 5) ("A") and (2, 3, 6, 7) ("B") of a group,
    // and the step from one group to the next. That split makes the 32-bit lanes come out in
    // pixel order from one in-half shuffle.
    __m256i offUA, offUB, offVA, offVB, stepU, stepV;
    // Positions come out with the half weight step already added, so the clamp box is moved by it.
    __m256i unbias, loU, hiU, loV, hiV;
    __m256i maxX, lastRow, width, indexMul, modRB, modGA; // lastRow: maxY << 16

    void setUp(const SpanSource& src, const Modulation& mod) {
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

    Avx2Positions(const Avx2Quad& k, const Span& sp) {
        const __m256i u = _mm256_set1_epi64x(sp.u + Avx2Quad::kBias),
                      v = _mm256_set1_epi64x(sp.v + Avx2Quad::kBias);
        uA = _mm256_add_epi64(u, k.offUA);
        uB = _mm256_add_epi64(u, k.offUB);
        vA = _mm256_add_epi64(v, k.offVA);
        vB = _mm256_add_epi64(v, k.offVB);
    }
    // Clamped, rounded 16.16 positions of the next eight pixels; then steps on by eight.
    void next(const Avx2Quad& k, __m256i& U, __m256i& V) {
        auto lanes = [&k](__m256i a, __m256i b) {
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
inline __m256i loadPairs(const std::uint8_t* texels, __m256i index, int second) {
    const __m128i lo = _mm256_castsi256_si128(index), hi = _mm256_extracti128_si256(index, 1);
    const std::uint64_t a = std::uint64_t(second ? _mm_extract_epi64(lo, 1) : _mm_cvtsi128_si64(lo));
    const std::uint64_t b = std::uint64_t(second ? _mm_extract_epi64(hi, 1) : _mm_cvtsi128_si64(hi));
    auto pair = [texels](std::uint64_t i) { return texels + (i & 0xFFFFFFFFu) * 4; };
    const __m128d ab =
        _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair(a)))),
                     reinterpret_cast<const double*>(pair(a >> 32)));
    const __m128d cd =
        _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair(b)))),
                     reinterpret_cast<const double*>(pair(b >> 32)));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_castpd_si128(ab)), _mm_castpd_si128(cd), 1);
}

// The pairs at four of eight texel indices as loadPairs gives them, from the row of each index
// (`top`) and from the row below it (`below`, one row further on), for one extraction of the
// indices.
inline void loadPairRows(const std::uint8_t* top, const std::uint8_t* below, __m256i index, int second,
                         __m256i& upper, __m256i& lower) {
    const __m128i lo = _mm256_castsi256_si128(index), hi = _mm256_extracti128_si256(index, 1);
    const std::uint64_t a = std::uint64_t(second ? _mm_extract_epi64(lo, 1) : _mm_cvtsi128_si64(lo));
    const std::uint64_t b = std::uint64_t(second ? _mm_extract_epi64(hi, 1) : _mm_cvtsi128_si64(hi));
    const std::size_t i0 = (a & 0xFFFFFFFFu) * 4, i1 = (a >> 32) * 4, i2 = (b & 0xFFFFFFFFu) * 4,
                      i3 = (b >> 32) * 4;
    auto pairs = [i0, i1, i2, i3](const std::uint8_t* base) {
        const __m128d ab =
            _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + i0))),
                         reinterpret_cast<const double*>(base + i1));
        const __m128d cd =
            _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + i2))),
                         reinterpret_cast<const double*>(base + i3));
        return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_castpd_si128(ab)), _mm_castpd_si128(cd), 1);
    };
    upper = pairs(top);
    lower = pairs(below);
}

// Each pixel's horizontal texel pair is one 64-bit load; the pairs of pixels (0, 1, 4, 5) and
// (2, 3, 6, 7) then split into left and right texels in pixel order with one in-half shuffle
// each. A pair must not run past the texture: a sample on the clamp box's right column (whose
// weight is then 0) takes the pair to its left and uses its right texel for both, so the loop
// needs a clamp box at least two texels wide. (Gathers were measured: no faster than plain
// loads on the processors at hand, and slower on some.)
template <class B, bool Mod>
[[gnu::always_inline]] inline void spanAvx2(const Avx2Quad& k, const SpanSource& src, const Span& sp,
                                            const B& blend) {
    const __m256i weightBytes = _mm256_setr_epi8(-1, 1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1,
                                                 1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13);
    const __m256i texelBits = _mm256_set1_epi32(int(0xFFFF0000u));
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const std::uint8_t* const texels = src.texels;
    const std::uint8_t* const texelsBelow = texels + std::size_t(src.texWidth) * 4;
    const bool rowBelowBox = src.rowBelowBox;
    std::uint8_t* const row = sp.dst;
    const int end = sp.count, spare = sp.spare;

    // The row loop has already cut the span to the pixels that may sample something other than
    // clear texels (see SampledRows). A group that still samples nothing is blended like the
    // rest (over of clear texels gives the destination back as it was): a test for it, waiting
    // on the whole sample, cost more than the few groups it skipped.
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
        const __m256i top = _mm256_madd_epi16(
            _mm256_or_si256(_mm256_add_epi32(m0, atEdge), _mm256_and_si256(V, texelBits)), k.indexMul);
        // The row below, unless this is the clamp box's bottom row (n < maxY: V below maxY << 16).
        // There the vertical weight is 0 and any row below does as well, so where the texture has
        // one, or no pixel is on that row, both rows come from the same indices.
        const __m256i aboveLast = _mm256_cmpgt_epi32(k.lastRow, V);
        __m256i top0145, top2367, bot0145, bot2367;
        if (rowBelowBox || _mm256_movemask_epi8(aboveLast) == -1) {
            loadPairRows(texels, texelsBelow, top, 0, top0145, bot0145);
            loadPairRows(texels, texelsBelow, top, 1, top2367, bot2367);
        } else {
            const __m256i bottom = _mm256_add_epi32(top, _mm256_and_si256(aboveLast, k.width));
            top0145 = loadPairs(texels, top, 0);
            top2367 = loadPairs(texels, top, 1);
            bot0145 = loadPairs(texels, bottom, 0);
            bot2367 = loadPairs(texels, bottom, 1);
        }
        const __m256i p10 = rights(top0145, top2367), p11 = rights(bot0145, bot2367);
        const __m256i p00 = _mm256_blendv_epi8(lefts(top0145, top2367), p10, atEdge);
        const __m256i p01 = _mm256_blendv_epi8(lefts(bot0145, bot2367), p11, atEdge);
        __m256i rb =
            lerpHalves(lerpHalves(rbOf(p00), rbOf(p10), wu), lerpHalves(rbOf(p01), rbOf(p11), wu), wv);
        __m256i ga =
            lerpHalves(lerpHalves(gaOf(p00), gaOf(p10), wu), lerpHalves(gaOf(p01), gaOf(p11), wu), wv);
        if constexpr (Mod) {
            rb = mul255Halves(rb, k.modRB);
            ga = mul255Halves(ga, k.modGA);
        }
        const __m256i s = joinChannels(rb, ga);
        std::uint8_t* dst = row + at * 4;
        if constexpr (std::is_same_v<B, BlendOver>) {
            if (n >= 8) {
                __m256i* d = reinterpret_cast<__m256i*>(dst);
                _mm256_storeu_si256(d, over8(s, _mm256_loadu_si256(d)));
            } else if (n + spare >= 8) {
                // The pixels past the span go back as they were.
                const __m256i inSpan = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lane);
                __m256i* d = reinterpret_cast<__m256i*>(dst);
                const __m256i before = _mm256_loadu_si256(d);
                _mm256_storeu_si256(d, _mm256_blendv_epi8(before, over8(s, before), inSpan));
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
void spansAvx2(const Avx2Quad& k, const SpanSource& src, const Span* spans, int n, const B& blend) {
    for (int s = 0; s < n; ++s) spanAvx2<B, Mod>(k, src, spans[s], blend);
}

inline void overRunAvx2(std::uint8_t*& dst, const std::uint8_t*& src, int& count) {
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
template <class B, bool Mod> struct Avx2Loop {
    static void draw(const SpanSource& src, const Span* spans, int n, const Modulation& mod,
                     const GenericBlend& g) {
        if (src.maxX <= src.minX) {
            sse2SpanLoops().draw[int(kindOf<B>())][Mod](src, spans, n, mod, g);
            return;
        }
        Avx2Quad k;
        k.setUp(src, mod);
        spansAvx2<B, Mod>(k, src, spans, n, makeBlend<B>(g));
    }
};

// The last one to seven texels of a run in one masked step: runs of a thin picture (a lock of
// hair one to a few texels wide at its edges) are mostly shorter than a vector. Lanes past the
// run are neither read nor written.
inline void overTailAvx2(std::uint8_t* dst, const std::uint8_t* src, int count) {
    const __m256i inRun =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src), inRun);
    if (_mm256_testz_si256(s, s)) return;
    int* d = reinterpret_cast<int*>(dst);
    _mm256_maskstore_epi32(d, inRun, over8(s, _mm256_maskload_epi32(d, inRun)));
}

void overRun(std::uint8_t* dst, const std::uint8_t* src, int count) {
    overRunAvx2(dst, src, count);
    if (count > 0) overTailAvx2(dst, src, count);
}

constexpr SpanLoops kAvx2 = spanLoopsOf<Avx2Loop>(&overRun);

} // namespace

const SpanLoops& avx2SpanLoops() {
    return kAvx2;
}

} // namespace engine::render
