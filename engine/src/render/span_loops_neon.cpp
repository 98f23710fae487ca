// The span loops four pixels at a time with NEON, which every 64-bit ARM processor has (so no
// flag and no run-time check). The arithmetic is the plain loop's, lane by lane: positions stepped
// in 64 bits and dropped to 16.16, both linear blends of the bilinear rounded in 16-bit lanes,
// the tint as round(x * f / 255) and "over" as a saturating add of the kept destination. The last
// pixels of a span (fewer than four) go one at a time.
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

// (a * (256 - f) + b * f + 128) >> 8 on 16-bit lanes; every sum stays below 65536.
inline uint16x8_t lerp16(uint16x8_t a, uint16x8_t b, uint16x8_t f) {
    const uint16x8_t t = vmlaq_u16(vmulq_u16(a, vsubq_u16(vdupq_n_u16(256), f)), b, f);
    return vrshrq_n_u16(t, 8);
}

// round(x * f / 255) on 16-bit lanes, exact for x, f in 0..255: t = x * f + 128, (t + (t >> 8)) >> 8.
inline uint16x8_t mul255x16(uint16x8_t x, uint16x8_t f) {
    const uint16x8_t t = vmlaq_u16(vdupq_n_u16(128), x, f);
    return vshrq_n_u16(vsraq_n_u16(t, t, 8), 8);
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

// The four texels at four texel indices, as one register of four pixels.
inline uint8x16_t fetch(const std::uint8_t* texels, int32x4_t index) {
    alignas(16) std::int32_t at[4];
    vst1q_s32(at, index);
    alignas(16) std::uint32_t px[4];
    for (int k = 0; k < 4; ++k) px[k] = load(texels + static_cast<std::size_t>(at[k]) * 4);
    return vreinterpretq_u8_u32(vld1q_u32(px));
}

// Positions of four consecutive pixels in 64-bit lanes, stepping four pixels a time; at() is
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
        const int32x4_t lanes =
            vcombine_s32(vmovn_s64(vshrq_n_s64(p01, 16)), vmovn_s64(vshrq_n_s64(p23, 16)));
        p01 = vaddq_s64(p01, step4);
        p23 = vaddq_s64(p23, step4);
        return lanes;
    }
};

template <class B, bool Mod>
void spanNeon(const SpanSource& src, Span& sp, const B& blend, const Modulation& mod) {
    Lanes4 lu(sp.u, src.du), lv(sp.v, src.dv);
    const int32x4_t loU = vdupq_n_s32(src.minX << 16), hiU = vdupq_n_s32(src.maxX << 16);
    const int32x4_t loV = vdupq_n_s32(src.minY << 16), hiV = vdupq_n_s32(src.maxY << 16);
    const int32x4_t half = vdupq_n_s32(kHalfWeight);
    const int32x4_t maxX = vdupq_n_s32(src.maxX), maxY = vdupq_n_s32(src.maxY);
    const int32x4_t width = vdupq_n_s32(src.texWidth), one = vdupq_n_s32(1);
    const uint8x16_t weightLo = spreadTable<1>(0), weightHi = spreadTable<1>(2);
    const uint8x16_t alphaLo = spreadTable<3>(0), alphaHi = spreadTable<3>(2);
    const std::uint16_t m[8] = {std::uint16_t(mod.r), std::uint16_t(mod.g), std::uint16_t(mod.b),
                                std::uint16_t(mod.a), std::uint16_t(mod.r), std::uint16_t(mod.g),
                                std::uint16_t(mod.b), std::uint16_t(mod.a)};
    const uint16x8_t modv = vld1q_u16(m);

    int done = 0;
    for (; sp.count >= 4; sp.count -= 4, sp.dst += 16, done += 4) {
        const int32x4_t U = vaddq_s32(vminq_s32(vmaxq_s32(lu.take(), loU), hiU), half);
        const int32x4_t V = vaddq_s32(vminq_s32(vmaxq_s32(lv.take(), loV), hiV), half);
        const int32x4_t m0 = vshrq_n_s32(U, 16), n0 = vshrq_n_s32(V, 16);
        const int32x4_t i00 = vmlaq_s32(m0, n0, width);
        const int32x4_t dm = vandq_s32(vreinterpretq_s32_u32(vcltq_s32(m0, maxX)), one);
        const int32x4_t dn = vandq_s32(vreinterpretq_s32_u32(vcltq_s32(n0, maxY)), width);
        const uint8x16_t p00 = fetch(src.texels, i00), p10 = fetch(src.texels, vaddq_s32(i00, dm));
        const uint8x16_t p01 = fetch(src.texels, vaddq_s32(i00, dn));
        const uint8x16_t p11 = fetch(src.texels, vaddq_s32(vaddq_s32(i00, dn), dm));
        const uint8x16_t Ub = vreinterpretq_u8_s32(U), Vb = vreinterpretq_u8_s32(V);
        const uint16x8_t fuLo = vreinterpretq_u16_u8(vqtbl1q_u8(Ub, weightLo));
        const uint16x8_t fuHi = vreinterpretq_u16_u8(vqtbl1q_u8(Ub, weightHi));
        const uint16x8_t fvLo = vreinterpretq_u16_u8(vqtbl1q_u8(Vb, weightLo));
        const uint16x8_t fvHi = vreinterpretq_u16_u8(vqtbl1q_u8(Vb, weightHi));
        uint16x8_t lo = lerp16(lerp16(vmovl_u8(vget_low_u8(p00)), vmovl_u8(vget_low_u8(p10)), fuLo),
                               lerp16(vmovl_u8(vget_low_u8(p01)), vmovl_u8(vget_low_u8(p11)), fuLo), fvLo);
        uint16x8_t hi = lerp16(lerp16(vmovl_high_u8(p00), vmovl_high_u8(p10), fuHi),
                               lerp16(vmovl_high_u8(p01), vmovl_high_u8(p11), fuHi), fvHi);
        if constexpr (Mod) {
            lo = mul255x16(lo, modv);
            hi = mul255x16(hi, modv);
        }
        const uint8x16_t s = vcombine_u8(vmovn_u16(lo), vmovn_u16(hi));
        if constexpr (std::is_same_v<B, BlendOver>) {
            if (vmaxvq_u8(s) == 0) continue;
            vst1q_u8(sp.dst, over4(s, vld1q_u8(sp.dst), alphaLo, alphaHi));
        } else {
            alignas(16) std::uint32_t px[4];
            vst1q_u32(px, vreinterpretq_u32_u8(s));
            for (int n = 0; n < 4; ++n) blend(sp.dst + n * 4, px[n]);
        }
    }
    sp.u += done * src.du;
    sp.v += done * src.dv;
}

template <class B, bool Mod> struct NeonLoop {
    static void draw(const SpanSource& src, const Span* spans, int n, const Modulation& mod,
                     const GenericBlend& g) {
        const B blend = makeBlend<B>(g);
        for (int s = 0; s < n; ++s) {
            Span sp = spans[s];
            if (sp.count >= 4) spanNeon<B, Mod>(src, sp, blend, mod);
            if (sp.count > 0) spanScalar<B, Mod>(src, sp, blend, mod);
        }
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
    overRunScalar(dst, src, count);
}

constexpr SpanLoops kNeon = spanLoopsOf<NeonLoop>(&overRun);

} // namespace

const SpanLoops& neonSpanLoops() {
    return kNeon;
}

} // namespace engine::render
