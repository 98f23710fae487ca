// Which vector instructions the renderer's inner loops use. Picked once from what the
// processor reports; tests lower it to check every version against the reference.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELLORA_RENDER_X86 1
#else
#define VELLORA_RENDER_X86 0
#endif

namespace engine::render {

enum class KernelLevel { Scalar, Sse2, Avx2 };

// The best level this processor runs.
KernelLevel bestKernelLevel();
// The level in use (the best one unless lowered).
KernelLevel kernelLevel();
// Uses `level`, or the best one if the processor lacks it; returns the level it replaced.
KernelLevel setKernelLevel(KernelLevel level);

} // namespace engine::render
