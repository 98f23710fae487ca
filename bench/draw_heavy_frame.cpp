// draw_heavy_frame: draws the benchmarks' heavy salon frame a given number of times with one
// span loop level and prints a checksum of the pixels. It needs nothing but the engine, so it
// runs where Google Benchmark is not built (the ARM cross build); arm_instructions.sh runs it
// under the emulator's instruction counter, where the difference between two frame counts is
// the instructions of the extra frames alone.
//
//   draw_heavy_frame [--level plain|sse2|avx2|neon] [--aligned] [--frames N]
#include "bench_content.h"
#include "engine/framebuffer.h"
#include "engine/render.h"
#include "render/kernel_level_p.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace engine;

int main(int argc, char** argv) {
    render::KernelLevel level = render::bestKernelLevel();
    bool spread = true;
    long frames = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--level" && i + 1 < argc) {
            const std::string name = argv[++i];
            if (name == "plain") {
                level = render::KernelLevel::Scalar;
            } else if (name == "sse2") {
                level = render::KernelLevel::Sse2;
            } else if (name == "avx2") {
                level = render::KernelLevel::Avx2;
            } else if (name == "neon") {
                level = render::KernelLevel::Neon;
            } else {
                std::fprintf(stderr, "draw_heavy_frame: unknown level \"%s\"\n", name.c_str());
                return 2;
            }
        } else if (arg == "--aligned") {
            spread = false;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr,
                         "usage: draw_heavy_frame [--level plain|sse2|avx2|neon] [--aligned] [--frames N]\n");
            return 2;
        }
    }
    if (!render::kernelLevelAvailable(level)) {
        std::fprintf(stderr, "draw_heavy_frame: this build or processor has no such span loop\n");
        return 2;
    }
    render::setKernelLevel(level);
    bench::HeavyFrame frame = bench::makeHeavyFrame(spread);
    Framebuffer fb = Framebuffer::forScreen();
    SoftwareRenderer r(fb);
    // The first frame builds the textures' lookup data, as in the benchmarks; it is counted in
    // every run, so it drops out of the difference.
    for (long f = 0; f < frames; ++f)
        for (const DrawQuad& q : frame.quads) r.drawQuad(q);
    std::uint64_t sum = 1469598103934665603ull;
    for (std::size_t i = 0; i < fb.byteSize(); ++i) sum = (sum ^ fb.data()[i]) * 1099511628211ull;
    std::printf("%016llx\n", static_cast<unsigned long long>(sum));
    return 0;
}
