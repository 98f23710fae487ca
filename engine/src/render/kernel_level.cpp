/*
 * Detects the processor's best level once, on first use, and keeps beside it a current level that
 * starts there and can be lowered.
 */
#include "render/kernel_level_p.h"

namespace engine::render {
namespace {

KernelLevel detect() {
#if VELLORA_RENDER_X86
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? KernelLevel::Avx2 : KernelLevel::Sse2;
#else
    return KernelLevel::Scalar;
#endif
}

KernelLevel& current() {
    static KernelLevel level = bestKernelLevel();
    return level;
}

} // namespace

KernelLevel bestKernelLevel() {
    static const KernelLevel best = detect();
    return best;
}

KernelLevel kernelLevel() { return current(); }

KernelLevel setKernelLevel(KernelLevel level) {
    KernelLevel previous = current();
    // Levels compare by their enum order: asking for Avx2 where Sse2 is best gives Sse2.
    current() = static_cast<int>(level) <= static_cast<int>(bestKernelLevel()) ? level : bestKernelLevel();
    return previous;
}

} // namespace engine::render
