// The span loops four pixels at a time with SSE2, which every x86-64 processor has. The last
// pixels of a span (fewer than four) go one at a time.
#include "render/span_sampling_p.h"

#include <emmintrin.h>

#include <type_traits>

namespace engine::render {
namespace {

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
    static constexpr Fixed kBias = kLaneBias;
    __m128i p01, p23, unbias;
    Lanes4(Fixed u, Fixed du)
        : p01(_mm_set_epi64x(u + du + kBias, u + kBias)),
          p23(_mm_set_epi64x(u + 3 * du + kBias, u + 2 * du + kBias)),
          unbias(_mm_set1_epi32(int(kBias >> 16))), step(du) {}
    __m128i at(int k) const {
        const __m128i d = _mm_set1_epi64x(Fixed(k) * step);
        const __m128i a = _mm_srli_epi64(_mm_add_epi64(p01, d), 16),
                      b = _mm_srli_epi64(_mm_add_epi64(p23, d), 16);
        const __m128i lanes = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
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
template <class B, bool Mod> struct Sse2Loop {
    static void draw(const SpanSource& src, const Span* spans, int n, const Modulation& mod,
                     const GenericBlend& g) {
        const B blend = makeBlend<B>(g);
        for (int s = 0; s < n; ++s) {
            Span sp = spans[s];
            if (sp.count >= 4) spanSse2<B, Mod>(src, sp, blend, mod);
            if (sp.count > 0) spanScalar<B, Mod>(src, sp, blend, mod);
        }
    }
};

void overRun(std::uint8_t* dst, const std::uint8_t* src, int count) {
    overRunSse2(dst, src, count);
    overRunScalar(dst, src, count);
}

constexpr SpanLoops kSse2 = spanLoopsOf<Sse2Loop>(&overRun);

} // namespace

const SpanLoops& sse2SpanLoops() {
    return kSse2;
}

} // namespace engine::render
