// The per-span inner loops of the fast renderer, one version per instruction set, each in its
// own file built with that set's flags: span_loops_plain.cpp (one pixel at a time, every
// processor), span_loops_sse2.cpp (four at a time, every x86-64), span_loops_avx2.cpp (eight
// at a time) and span_loops_neon.cpp (four at a time, every 64-bit ARM). They all give the same
// bits. Each file fills one SpanLoops table; the renderer calls through the table of the level
// picked at start-up (see kernel_level_p.h).
//
// Only plain data crosses between the files: the types here have no member functions, so no
// inline code is ever shared between builds for different processors.
#pragma once

#include "engine/color.h"
#include "render/kernel_level_p.h"

#include <cstdint>

namespace engine::render {

// Texel positions in 32.32 fixed point: stepping by adds keeps 2^-32 texel precision over any
// span. Pixel k of a span samples at u + k * du; every version of the loops takes that exact
// sum and drops it to 16.16 (which is all the weights need), so they all agree bit for bit.
using Fixed = std::int64_t;
inline constexpr double kFixedOne = 4294967296.0;
// Half of a 1/256 weight step, in 16.16: added after clamping so weights round to nearest.
inline constexpr std::int32_t kHalfWeight = 0x80;

// Per-channel multipliers 0..255 (tint times opacity, and opacity for alpha).
struct Modulation {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
};

// What every span of one quad shares: the texture, its clamp box, the per-pixel step, and the
// offsets k * du, k * dv of the eight pixels of a group for the vector loops, in the order
// they take them: pixels 0, 1, 4, 5, 2, 3, 6, 7 (filled by setSpanStep).
struct SpanSource {
    const std::uint8_t* texels; // the whole texture
    int texWidth;               // texels per row
    int minX, minY, maxX, maxY; // clamp box, inclusive
    Fixed du = 0, dv = 0;
    alignas(32) Fixed offU[8] = {}, offV[8] = {};
    // Whether the texture has a row below the clamp box. A sample on the box's bottom row has a
    // vertical weight of 0, so the row under it changes nothing and may be read as it is, which
    // lets a vector loop take both rows of a sample from one index; on the texture's last row
    // (false) it must not be read.
    bool rowBelowBox = false;
};

// One span: `count` pixels starting at dst, the first sampling at (u, v), each next one
// (du, dv) of its SpanSource further on. Positions are before clamping. A span changes no pixel
// outside its `count`, and reads none except the `spare` pixels right after it (the rest of its
// framebuffer row, which only the thread drawing the span touches): a vector loop may load its
// last group whole and store it back with those pixels as they were, which costs far less than
// a masked load and store.
struct Span {
    std::uint8_t* dst;
    int count;
    Fixed u, v;
    int spare = 0;
};

// The blends with a loop of their own, and the factors of the generic one.
enum class BlendKind { Over, StraightOver, Erase, Generic };
inline constexpr int kBlendKinds = 4;
struct GenericBlend {
    BlendFunc func;
    bool skipsClear;
};

struct SpanLoops {
    // Bilinear spans: draws spans[0..n) of one quad, sampled, modulated (when the second index
    // is 1) and blended. The vector loops need the step limits of vectorLoopsFit().
    using DrawSpans = void (*)(const SpanSource& src, const Span* spans, int n, const Modulation& mod,
                               const GenericBlend& generic);
    DrawSpans draw[kBlendKinds][2];
    // Premultiplied over of `count` unmodulated texels at src onto dst.
    void (*overRun)(std::uint8_t* dst, const std::uint8_t* src, int count);
};

// The vector loops take positions plus this bias, so that they stay positive and a logical
// shift floors them: more texels than a span ever reaches below 0 (starts are kept above -4096
// texels, and lanes past a span's end go at most 16 texels a pixel further), and little enough
// that biased positions below 24576 texels still fit 16.16 in 32 bits.
inline constexpr Fixed kLaneBias = Fixed{8192} << 32;

// Positions of the vector loops' lanes run a few pixels past either end of a span and must stay
// within their bias: a step of at most 16 texels a pixel (a picture shrunk further than that is
// drawn one pixel at a time), and textures below 32768 texels a side.
inline bool vectorLoopsFit(const SpanSource& src) {
    constexpr Fixed kMaxStep = Fixed{16} << 32;
    return src.du < kMaxStep && src.du > -kMaxStep && src.dv < kMaxStep && src.dv > -kMaxStep &&
           src.texWidth < 32768;
}

// Sets the step and the group offsets.
void setSpanStep(SpanSource& src, Fixed du, Fixed dv);

// The table of the level in use.
const SpanLoops& spanLoops();
// The table of one level; null when this build or processor has none.
const SpanLoops* spanLoopsAt(KernelLevel level);

// Each level's own table, defined in its file.
const SpanLoops& plainSpanLoops();
#if VELLORA_RENDER_X86
const SpanLoops& sse2SpanLoops();
const SpanLoops& avx2SpanLoops();
#endif
#if VELLORA_RENDER_NEON
const SpanLoops& neonSpanLoops();
#endif

} // namespace engine::render
