// What every version of the span loops shares: the clamped 16.16 sample positions, the plain
// bilinear sample, the one-pixel-at-a-time loop every version finishes a span with, and the
// building of a level's table. Compiled into each span loop file in its own namespace.
#pragma once

#include "render/blenders_p.h"
#include "render/isa_p.h"
#include "render/pixel_ops_p.h"
#include "render/span_loops_p.h"

#include <cstddef>
#include <cstdint>

namespace engine::render {
inline namespace VELLORA_ISA {

inline int texelOf(std::int32_t v) {
    return v >> 16;
}
inline std::uint32_t weightOf(std::int32_t v) {
    return static_cast<std::uint32_t>(v >> 8) & 255;
}

struct Clamped {
    std::int32_t u, v; // 16.16, clamped and rounded: texel in the top 16 bits, weight in the next 8
};
inline Clamped clampPosition(const SpanSource& s, Fixed u, Fixed v) {
    const std::int32_t lu = s.minX << 16, hu = s.maxX << 16, lv = s.minY << 16, hv = s.maxY << 16;
    const std::int32_t u16 = static_cast<std::int32_t>(u >> 16), v16 = static_cast<std::int32_t>(v >> 16);
    return {(u16 < lu   ? lu
             : u16 > hu ? hu
                        : u16) +
                kHalfWeight,
            (v16 < lv   ? lv
             : v16 > hv ? hv
                        : v16) +
                kHalfWeight};
}

// Bilinear as two linear blends (along x, then y), each rounded: the form the vector code
// computes, so every version agrees exactly.
inline std::uint32_t sampleAt(const SpanSource& s, Clamped c) {
    const int m0 = texelOf(c.u), n0 = texelOf(c.v);
    const std::size_t stride = static_cast<std::size_t>(s.texWidth) * 4;
    const std::uint8_t* p =
        s.texels + static_cast<std::size_t>(n0) * stride + static_cast<std::size_t>(m0) * 4;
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

// One pixel at a time.
template <class B, bool Mod>
inline void spanScalar(const SpanSource& src, Span sp, const B& blend, const Modulation& mod) {
    for (int k = 0; k < sp.count; ++k, sp.u += src.du, sp.v += src.dv) {
        const Clamped c = clampPosition(src, sp.u, sp.v);
        blend(sp.dst + k * 4, modulated<Mod>(sampleAt(src, c), mod));
    }
}

inline void overRunScalar(std::uint8_t* dst, const std::uint8_t* src, int count) {
    const BlendOver blend;
    for (int k = 0; k < count; ++k) blend(dst + k * 4, load(src + k * 4));
}

// A level's table from its loop: Loop<B, Mod>::draw for every blend kind and modulation.
template <template <class, bool> class Loop>
constexpr SpanLoops spanLoopsOf(void (*overRun)(std::uint8_t*, const std::uint8_t*, int)) {
    return {{{&Loop<BlendOver, false>::draw, &Loop<BlendOver, true>::draw},
             {&Loop<BlendStraightOver, false>::draw, &Loop<BlendStraightOver, true>::draw},
             {&Loop<BlendErase, false>::draw, &Loop<BlendErase, true>::draw},
             {&Loop<BlendGeneric, false>::draw, &Loop<BlendGeneric, true>::draw}},
            overRun};
}

} // namespace VELLORA_ISA
} // namespace engine::render
