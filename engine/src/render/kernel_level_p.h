// Which vector instructions the renderer's inner loops use. Picked once from what the
// processor reports; tests and benchmarks lower it to check every version against the plain one.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELLORA_RENDER_X86 1
#else
#define VELLORA_RENDER_X86 0
#endif

// Every 64-bit ARM processor has NEON.
#if defined(__aarch64__)
#define VELLORA_RENDER_NEON 1
#else
#define VELLORA_RENDER_NEON 0
#endif

namespace engine::render {

enum class KernelLevel { Scalar, Sse2, Avx2, Neon };
inline constexpr KernelLevel kKernelLevels[] = {KernelLevel::Scalar, KernelLevel::Sse2, KernelLevel::Avx2,
                                                KernelLevel::Neon};

// The best level this processor runs.
KernelLevel bestKernelLevel();
// Whether this build has the level and this processor runs it.
bool kernelLevelAvailable(KernelLevel level);
// The level in use (the best one unless lowered).
KernelLevel kernelLevel();
// Uses `level`, or the best one if it is not available; returns the level it replaced.
KernelLevel setKernelLevel(KernelLevel level);

} // namespace engine::render
