// The span loops four pixels at a time with NEON, which every 64-bit ARM processor has (so no
// flag and no run-time check). The arithmetic is the plain loop's, lane by lane: positions stepped
// in 64 bits and dropped to 16.16, both linear blends of the bilinear rounded, the tint as
// round(x * f / 255) and "over" as a saturating add of the kept destination.
//
// The work is laid out to fill the registers: a pixel's channels are split into R, B and G, A
// pairs in the 16-bit halves of its own 32-bit lane ("RB" and "GA"), so one register holds four
// pixels' worth of two channels and needs no widening; each pixel's two texels side by side are
// one 64-bit load; and the last one to three pixels of a span take one more group, loading and
// storing only their own lanes, rather than going one at a time.
#include "render/span_sampling_p.h"

#include <arm_neon.h>

#include <type_traits>

namespace engine::render {
namespace {

// Byte lookups that spread a per-pixel byte over that pixel's four 16-bit channel lanes: byte
// `at` of pixels 0 and 1 (first table) or 2 and 3 (second) of a register of four 32-bit lanes.
// An index of 255 reads as 0.
template <int At> uint8x16_t spreadTable(int firstPixel) {
    const std::uint8_t a = std::uint8_t(firstPixel * 4 + At), b = std::uint8_t(a + 4);
    const std::uint8_t bytes[16] = {a, 255, a, 255, a, 255, a, 255, b, 255, b, 255, b, 255, b, 255};
    return vld1q_u8(bytes);
}

// Byte `at` of each 32-bit lane into both 16-bit halves of that lane, as their low byte or
// (`high`) their top byte; the other byte 0.
template <int At, bool High> uint8x16_t halvesTable() {
    std::uint8_t bytes[16];
    for (int lane = 0; lane < 4; ++lane) {
        const std::uint8_t b = std::uint8_t(lane * 4 + At), none = 255;
        for (int half = 0; half < 2; ++half) {
            bytes[lane * 4 + half * 2] = High ? none : b;
            bytes[lane * 4 + half * 2 + 1] = High ? b : none;
        }
    }
    return vld1q_u8(bytes);
}

// Channels 0 and 2 of each pixel in the 16-bit halves of its lane, and channels 1 and 3.
inline uint16x8_t rbOf(uint32x4_t p) {
    return vreinterpretq_u16_u32(vandq_u32(p, vdupq_n_u32(0x00FF00FF)));
}
inline uint16x8_t gaOf(uint32x4_t p) {
    return vshrq_n_u16(vreinterpretq_u16_u32(p), 8);
}
inline uint32x4_t joinChannels(uint16x8_t rb, uint16x8_t ga) {
    return vreinterpretq_u32_u16(vsliq_n_u16(rb, ga, 8));
}
// (a * (256 - f) + b * f + 128) >> 8, as a + (((b - a) * f + 128) >> 8); w is f << 7, and the
// rounding doubling high multiply of (b - a) by it is exactly ((b - a) * f + 128) >> 8 for
// |b - a| <= 255 and f <= 255.
inline uint16x8_t lerpHalves(uint16x8_t a, uint16x8_t b, int16x8_t w) {
    const int16x8_t d = vreinterpretq_s16_u16(vsubq_u16(b, a));
    return vaddq_u16(a, vreinterpretq_u16_s16(vqrdmulhq_s16(d, w)));
}
// round(x * f / 255) on 16-bit lanes, exact for x, f in 0..255: t = x * f + 128, (t + (t >> 8)) >> 8.
inline uint16x8_t mul255x16(uint16x8_t x, uint16x8_t f) {
    const uint16x8_t t = vmlaq_u16(vdupq_n_u16(128), x, f);
    return vshrq_n_u16(vsraq_n_u16(t, t, 8), 8);
}

// Premultiplied over of four source pixels onto four destination pixels, channels split.
inline uint32x4_t overSplit(uint32x4_t s, uint32x4_t d, uint8x16_t alphaTable) {
    const uint16x8_t keep =
        vsubq_u16(vdupq_n_u16(255), vreinterpretq_u16_u8(vqtbl1q_u8(vreinterpretq_u8_u32(s), alphaTable)));
    const uint32x4_t kept = joinChannels(mul255x16(rbOf(d), keep), mul255x16(gaOf(d), keep));
    return vreinterpretq_u32_u8(vqaddq_u8(vreinterpretq_u8_u32(s), vreinterpretq_u8_u32(kept)));
}

// Premultiplied over of four source pixels onto four destination pixels (8-bit lanes).
inline uint8x16_t over4(uint8x16_t s, uint8x16_t d, uint8x16_t alphaLo, uint8x16_t alphaHi) {
    const uint16x8_t k255 = vdupq_n_u16(255);
    const uint16x8_t keepLo = vsubq_u16(k255, vreinterpretq_u16_u8(vqtbl1q_u8(s, alphaLo)));
    const uint16x8_t keepHi = vsubq_u16(k255, vreinterpretq_u16_u8(vqtbl1q_u8(s, alphaHi)));
    const uint16x8_t lo = mul255x16(vmovl_u8(vget_low_u8(d)), keepLo);
    const uint16x8_t hi = mul255x16(vmovl_high_u8(d), keepHi);
    return vqaddq_u8(s, vcombine_u8(vmovn_u16(lo), vmovn_u16(hi)));
}

// Positions of four consecutive pixels in 64-bit lanes, stepping four pixels a time; take() is
// exactly (u + k * du) >> 16 dropped to 32 bits, as the plain loop takes it.
struct Lanes4 {
    int64x2_t p01, p23, step4;
    Lanes4(Fixed u, Fixed du) {
        const Fixed first[2] = {u, u + du}, next[2] = {u + 2 * du, u + 3 * du};
        p01 = vld1q_s64(first);
        p23 = vld1q_s64(next);
        step4 = vdupq_n_s64(4 * du);
    }
    int32x4_t take() {
        const int32x4_t lanes = vshrn_high_n_s64(vshrn_n_s64(p01, 16), p23, 16);
        p01 = vaddq_s64(p01, step4);
        p23 = vaddq_s64(p23, step4);
        return lanes;
    }
};

// What the groups of every span of one quad share, set up once per quad.
struct NeonQuad {
    int32x4_t loU, hiU, loV, hiV; // the clamp box with the half weight step added
    int32x4_t maxX, lastRow, width;
    uint8x16_t weightTable, alphaTable;
    uint16x8_t modRB, modGA;

    NeonQuad(const SpanSource& src, const Modulation& mod) {
        loU = vdupq_n_s32((src.minX << 16) + kHalfWeight);
        hiU = vdupq_n_s32((src.maxX << 16) + kHalfWeight);
        loV = vdupq_n_s32((src.minY << 16) + kHalfWeight);
        hiV = vdupq_n_s32((src.maxY << 16) + kHalfWeight);
        maxX = vdupq_n_s32(src.maxX);
        lastRow = vdupq_n_s32(src.maxY << 16);
        width = vdupq_n_s32(src.texWidth);
        weightTable = halvesTable<1, true>();
        alphaTable = halvesTable<3, false>();
        modRB = vreinterpretq_u16_u32(vdupq_n_u32(mod.r | mod.b << 16));
        modGA = vreinterpretq_u16_u32(vdupq_n_u32(mod.g | mod.a << 16));
    }
};

// The texel pairs (two texels side by side) at four texel indices: pixels 0 and 1 in `a`, 2 and 3
// in `b`, each as (left, right, left, right).
inline void loadPairs(const std::uint8_t* texels, int32x4_t index, uint32x4_t& a, uint32x4_t& b) {
    const uint64x2_t two = vreinterpretq_u64_s32(index);
    const std::uint64_t i01 = vgetq_lane_u64(two, 0), i23 = vgetq_lane_u64(two, 1);
    auto at = [texels](std::uint64_t i) {
        return reinterpret_cast<const std::uint32_t*>(texels + (i & 0xFFFFFFFFu) * 4);
    };
    a = vcombine_u32(vld1_u32(at(i01)), vld1_u32(at(i01 >> 32)));
    b = vcombine_u32(vld1_u32(at(i23)), vld1_u32(at(i23 >> 32)));
}

// Four pixels' samples, modulated: each pixel's top and bottom texel pairs are one 64-bit load
// each. A pair must not run past the texture: a sample on the clamp box's right column (whose
// weight is then 0) takes the pair to its left and uses its right texel for both, so the loop
// needs a clamp box at least two texels wide.
template <bool Mod>
[[gnu::always_inline]] inline uint32x4_t sample4(const NeonQuad& k, const std::uint8_t* texels, Lanes4& lu,
                                                 Lanes4& lv) {
    const int32x4_t U = vminq_s32(vmaxq_s32(vaddq_s32(lu.take(), vdupq_n_s32(kHalfWeight)), k.loU), k.hiU);
    const int32x4_t V = vminq_s32(vmaxq_s32(vaddq_s32(lv.take(), vdupq_n_s32(kHalfWeight)), k.loV), k.hiV);
    const int32x4_t m0 = vshrq_n_s32(U, 16), n0 = vshrq_n_s32(V, 16);
    const uint32x4_t atEdge = vceqq_s32(m0, k.maxX); // all ones there: the pair starts one left
    const int32x4_t top = vmlaq_s32(vaddq_s32(m0, vreinterpretq_s32_u32(atEdge)), n0, k.width);
    // The row below, unless this is the clamp box's bottom row.
    const int32x4_t bottom =
        vaddq_s32(top, vandq_s32(vreinterpretq_s32_u32(vcgtq_s32(k.lastRow, V)), k.width));
    uint32x4_t t01, t23, b01, b23;
    loadPairs(texels, top, t01, t23);
    loadPairs(texels, bottom, b01, b23);
    const uint32x4_t p10 = vuzp2q_u32(t01, t23), p11 = vuzp2q_u32(b01, b23);
    const uint32x4_t p00 = vbslq_u32(atEdge, p10, vuzp1q_u32(t01, t23));
    const uint32x4_t p01 = vbslq_u32(atEdge, p11, vuzp1q_u32(b01, b23));
    // The weight f is the second byte of a 16.16 position: moved to the top byte of both 16-bit
    // halves and shifted down one, it is f << 7 there, as lerpHalves wants.
    const int16x8_t wu = vreinterpretq_s16_u16(
        vshrq_n_u16(vreinterpretq_u16_u8(vqtbl1q_u8(vreinterpretq_u8_s32(U), k.weightTable)), 1));
    const int16x8_t wv = vreinterpretq_s16_u16(
        vshrq_n_u16(vreinterpretq_u16_u8(vqtbl1q_u8(vreinterpretq_u8_s32(V), k.weightTable)), 1));
    uint16x8_t rb =
        lerpHalves(lerpHalves(rbOf(p00), rbOf(p10), wu), lerpHalves(rbOf(p01), rbOf(p11), wu), wv);
    uint16x8_t ga =
        lerpHalves(lerpHalves(gaOf(p00), gaOf(p10), wu), lerpHalves(gaOf(p01), gaOf(p11), wu), wv);
    if constexpr (Mod) {
        rb = mul255x16(rb, k.modRB);
        ga = mul255x16(ga, k.modGA);
    }
    return joinChannels(rb, ga);
}

// The first n (1 to 3) pixels at p into the lowest lanes, and back; the others are not touched.
inline uint32x4_t loadFew(const std::uint8_t* p, int n) {
    const auto* px = reinterpret_cast<const std::uint32_t*>(p);
    uint32x4_t v = vld1q_lane_u32(px, vdupq_n_u32(0), 0);
    if (n > 1) v = vld1q_lane_u32(px + 1, v, 1);
    if (n > 2) v = vld1q_lane_u32(px + 2, v, 2);
    return v;
}
inline void storeFew(std::uint8_t* p, uint32x4_t v, int n) {
    auto* px = reinterpret_cast<std::uint32_t*>(p);
    vst1q_lane_u32(px, v, 0);
    if (n > 1) vst1q_lane_u32(px + 1, v, 1);
    if (n > 2) vst1q_lane_u32(px + 2, v, 2);
}

template <class B>
[[gnu::always_inline]] inline void blend4(const NeonQuad& k, std::uint8_t* dst, uint32x4_t s, int n,
                                          const B& blend) {
    if constexpr (std::is_same_v<B, BlendOver>) {
        if (vmaxvq_u32(s) == 0) return;
        if (n >= 4) {
            vst1q_u32(reinterpret_cast<std::uint32_t*>(dst),
                      overSplit(s, vld1q_u32(reinterpret_cast<const std::uint32_t*>(dst)), k.alphaTable));
        } else {
            // Pixels past the span are neither read nor written.
            storeFew(dst, overSplit(s, loadFew(dst, n), k.alphaTable), n);
        }
    } else {
        alignas(16) std::uint32_t px[4];
        vst1q_u32(px, s);
        for (int p = 0; p < (n < 4 ? n : 4); ++p) blend(dst + p * 4, px[p]);
    }
}

// One span, four pixels a group; positions of the lanes past its end stay inside the clamp box.
template <class B, bool Mod>
[[gnu::always_inline]] inline void spanNeon(const NeonQuad& k, const SpanSource& src, const Span& sp,
                                            const B& blend) {
    Lanes4 lu(sp.u, src.du), lv(sp.v, src.dv);
    const int count = sp.count;
    std::uint8_t* const row = sp.dst;
    const std::uint8_t* const texels = src.texels;
    for (int at = 0; at < count; at += 4)
        blend4(k, row + at * 4, sample4<Mod>(k, texels, lu, lv), count - at, blend);
}

template <class B, bool Mod> struct NeonLoop {
    static void draw(const SpanSource& src, const Span* spans, int n, const Modulation& mod,
                     const GenericBlend& g) {
        const B blend = makeBlend<B>(g);
        if (src.maxX <= src.minX) {
            for (int s = 0; s < n; ++s) spanScalar<B, Mod>(src, spans[s], blend, mod);
            return;
        }
        const NeonQuad k(src, mod);
        for (int s = 0; s < n; ++s) spanNeon<B, Mod>(k, src, spans[s], blend);
    }
};

void overRun(std::uint8_t* dst, const std::uint8_t* src, int count) {
    const uint8x16_t alphaLo = spreadTable<3>(0), alphaHi = spreadTable<3>(2);
    const uint32x4_t opaque = vdupq_n_u32(0xFF000000u);
    for (; count >= 4; count -= 4, dst += 16, src += 16) {
        const uint8x16_t s = vld1q_u8(src);
        if (vminvq_u32(vceqq_u32(vandq_u32(vreinterpretq_u32_u8(s), opaque), opaque)) != 0) {
            vst1q_u8(dst, s);
        } else if (vmaxvq_u8(s) != 0) {
            vst1q_u8(dst, over4(s, vld1q_u8(dst), alphaLo, alphaHi));
        }
    }
    // The last one to three texels (most runs at a thin picture's edge are that short) in one
    // group, nothing past the run read or written.
    if (count > 0) {
        const uint8x16_t s = vreinterpretq_u8_u32(loadFew(src, count));
        storeFew(dst,
                 vreinterpretq_u32_u8(over4(s, vreinterpretq_u8_u32(loadFew(dst, count)), alphaLo, alphaHi)),
                 count);
    }
}

constexpr SpanLoops kNeon = spanLoopsOf<NeonLoop>(&overRun);

} // namespace

const SpanLoops& neonSpanLoops() {
    return kNeon;
}

} // namespace engine::render
