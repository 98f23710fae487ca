// The memory a tour of the game takes: the four salons one after the other, each drawn, and the
// photo from the last one into the decoration screen, drawn too. It prints the peak resident set
// of the process (VmHWM) and the peak pixel memory of the live textures, with the textures live
// at the end, in one line per step and a summary:
//
//   bench_tour_memory              the software renderer
//   bench_tour_memory --gles       the GLES renderer on Mesa's llvmpipe without a window
//   --budget MIB                   the texture cache's budget for unheld pictures (the default
//                                  is the cache's own)
//
// Each figure comes from a fresh process (run it once per renderer), since the resident peak is
// the process's whole life. Targets: at most 64 MiB resident (software), 48 MiB of textures.
#include "bench_session.h"
#include "navigation/GameEntry.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

#ifdef VELLORA_BENCH_GLES
#include "gles/egl_offscreen.h"
#include "gles/gles_renderer.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

using benchsession::centreOf;

constexpr double kMiB = 1024.0 * 1024.0;

// A field of /proc/self/status in MiB (VmHWM: the resident peak, VmRSS: the resident set now).
double statusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::strlen(field) + 1, nullptr) / 1024.0;
    return 0;
}

void report(const char* step) {
    const engine::TextureMemory t = engine::textureMemory();
    std::printf("%-12s resident %6.1f MiB (peak %6.1f)  textures %6.1f MiB in %3zu (peak %6.1f)  cached %zu",
                step, statusMiB("VmRSS:"), statusMiB("VmHWM:"), t.liveBytes / kMiB, t.liveTextures,
                t.peakBytes / kMiB, engine::TextureCache::get().size());
#ifdef VELLORA_BENCH_GLES
    if (engine::gles::active()) {
        const engine::gles::GpuMemory g = engine::gles::gpuMemory();
        std::printf("  gpu %6.1f MiB (peak %6.1f)", g.liveBytes / kMiB, g.peakBytes / kMiB);
    }
#endif
    std::printf("\n");
}

int tour(double budgetMiB) {
    engine::headless::SessionOptions o;
    o.assetDir = VELLORA_ASSET_DIR;
    o.keepRecords = false;
    engine::headless::Session s(vellora::navigation::gameEntry(), o);
    // After the session's start, which puts the cache back as the game has it.
    if (budgetMiB >= 0)
        engine::TextureCache::get().setUnusedBudget(static_cast<std::size_t>(budgetMiB * kMiB));
    std::printf("unheld pictures kept: up to %.1f MiB\n", engine::TextureCache::get().unusedBudget() / kMiB);
    s.frames(2);
    (void)s.screenshot();
    report("splash");
    for (int character = 1; character <= 4; ++character) {
        vellora::shell::goTo(vellora::shell::playareaScene(character));
        s.frames(2);
        (void)s.screenshot();
        const std::string step = "salon " + std::to_string(character);
        report(step.c_str());
        if (std::getenv("TOUR_LIST")) {
            for (const std::string& n : engine::TextureCache::get().requestedNames()) {
                auto t = engine::TextureCache::get().textureForKey(n);
                if (t && t->width() * t->height() >= 200000)
                    std::printf("   %s %dx%d refs %d\n", n.c_str(), t->width(), t->height(), t->refCount());
            }
        }
    }
    const engine::Node* button = s.find("photoButton");
    if (!button) {
        std::fprintf(stderr, "bench_tour_memory: no photoButton in the salon\n");
        return 1;
    }
    const engine::Vec2 at = centreOf(button);
    s.down(at.x, at.y);
    s.up(at.x, at.y);
    s.frames(2);
    (void)s.screenshot();
    if (s.screenName() != "Design") {
        std::fprintf(stderr, "bench_tour_memory: the photo button did not open the decoration screen\n");
        return 1;
    }
    report("decoration");
    const engine::TextureMemory t = engine::textureMemory();
    std::printf("tour: peak resident %.1f MiB, peak texture memory %.1f MiB", statusMiB("VmHWM:"),
                t.peakBytes / kMiB);
#ifdef VELLORA_BENCH_GLES
    if (engine::gles::active())
        std::printf(", peak GPU texture memory %.1f MiB", engine::gles::gpuMemory().peakBytes / kMiB);
#endif
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool gles = false;
    double budget = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gles") == 0) {
            gles = true;
        } else if (std::strcmp(argv[i], "--budget") == 0 && i + 1 < argc) {
            budget = std::strtod(argv[++i], nullptr);
        } else {
            std::fprintf(stderr, "usage: bench_tour_memory [--gles] [--budget MIB]\n");
            return 2;
        }
    }
    if (!gles) return tour(budget);
#ifdef VELLORA_BENCH_GLES
    engine::gles::OffscreenContext context;
    std::string why;
    if (!context.open(&why) || !engine::gles::activate(&why)) {
        std::fprintf(stderr, "bench_tour_memory: no GLES: %s\n", why.c_str());
        return 1;
    }
    report("mesa");
    const int status = tour(budget);
    engine::gles::deactivate();
    return status;
#else
    std::fprintf(stderr, "bench_tour_memory: built without the GLES renderer\n");
    return 1;
#endif
}
