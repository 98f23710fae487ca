// Picks the span loops' table once from what the processor reports.
#include "render/span_loops_p.h"

namespace engine::render {
namespace {

// Detects the processor's best level once and keeps one shared pair of level and matching loop
// table, which spanLoops() hands out. A null from spanLoopsAt() means the level cannot run here,
// and setKernelLevel() checks for that before swapping both together. setSpanStep() separately
// prepares a source's per-pixel offsets.
KernelLevel detect() {
#if VELLORA_RENDER_X86
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? KernelLevel::Avx2 : KernelLevel::Sse2;
#elif VELLORA_RENDER_NEON
    return KernelLevel::Neon;
#else
    return KernelLevel::Scalar;
#endif
}

struct Active {
    KernelLevel level;
    const SpanLoops* loops;
};
Active& active() {
    static Active current{bestKernelLevel(), spanLoopsAt(bestKernelLevel())};
    return current;
}

} // namespace

KernelLevel bestKernelLevel() {
    static const KernelLevel best = detect();
    return best;
}

const SpanLoops* spanLoopsAt(KernelLevel level) {
    switch (level) {
    case KernelLevel::Scalar:
        return &plainSpanLoops();
#if VELLORA_RENDER_X86
    case KernelLevel::Sse2:
        return &sse2SpanLoops();
    case KernelLevel::Avx2:
        // Being compiled in is not enough: without processor support these loops would hit illegal
        // instructions.
        return bestKernelLevel() == KernelLevel::Avx2 ? &avx2SpanLoops() : nullptr;
#endif
#if VELLORA_RENDER_NEON
    case KernelLevel::Neon:
        return &neonSpanLoops();
#endif
    default:
        return nullptr;
    }
}

bool kernelLevelAvailable(KernelLevel level) {
    return spanLoopsAt(level) != nullptr;
}

KernelLevel kernelLevel() {
    return active().level;
}

const SpanLoops& spanLoops() {
    return *active().loops;
}

KernelLevel setKernelLevel(KernelLevel level) {
    const KernelLevel previous = active().level;
    // Falling back keeps the stored table non-null, since spanLoops() dereferences it unchecked.
    if (!kernelLevelAvailable(level)) level = bestKernelLevel();
    active() = {level, spanLoopsAt(level)};
    return previous;
}

void setSpanStep(SpanSource& src, Fixed du, Fixed dv) {
    src.du = du;
    src.dv = dv;
    // The AVX2 loop loads each half as one register, and its in-half shuffle then restores pixel
    // order. With du = 10, offU holds 0, 10, 40, 50, 20, 30, 60, 70.
    constexpr int order[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int k = 0; k < 8; ++k) {
        src.offU[k] = order[k] * du;
        src.offV[k] = order[k] * dv;
    }
}

} // namespace engine::render
