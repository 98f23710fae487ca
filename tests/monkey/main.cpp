// vellora_monkey: random events across every screen of the headless game.
//
//   vellora_monkey [--seeds 1,2,3 | --seed S] [--events N] [--replay-to N] [--trace-from N]
//                  [--screenshot-every K] [--warmup N] [--max-growth-mb M] [--progress N] [--assets DIR]
//                  [--texture-budget MIB] [--inject-fault N:ubsan|asan|segv|leak] [--renderer gles]
//
// --renderer gles draws the screenshots through GLES in a windowless EGL context; a re-created
// surface then destroys the context and the game draws on in a new one, and a GL error left after
// a screenshot is a finding.
// Runs each seed in turn and prints what it reached. Exit status 1 when a seed left a screen
// that exists unreached, found a problem itself, or (with --max-growth-mb) let the held memory
// (memory.h: the resident set, or the live heap under AddressSanitizer) grow by more than M MiB
// from the window after its warm-up to its last window (see MonkeyOptions::warmupEvents). Anything that kills
// the process prints the seed and the event first, with the replay command:
// `--seed S --replay-to N` runs seed S up to event N and prints the last events it sends.
// `--inject-fault N:KIND` makes a fault of that kind at event N, to check that it is reported.
#include "failure.h"
#include "memory.h"
#include "monkey.h"

#ifdef VELLORA_MONKEY_GLES
#include "gles/egl_offscreen.h"
#include "gles/gles_renderer.h"

#include <GLES2/gl2.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using vellora::monkey::MonkeyOptions;
using vellora::monkey::MonkeyReport;

// How many events before the replayed one are printed.
constexpr std::int64_t kReplayTrace = 25;

double mib(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

bool parseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

std::vector<std::uint64_t> parseSeeds(const char* text) {
    std::vector<std::uint64_t> seeds;
    std::string item;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            long long v = 0;
            if (!parseInt(item.c_str(), v) || v < 0) return {};
            seeds.push_back(static_cast<std::uint64_t>(v));
            item.clear();
            if (*p == '\0') break;
        } else {
            item += *p;
        }
    }
    return seeds;
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--seeds 1,2,3 | --seed S] [--events N] [--replay-to N] [--trace-from N]\n"
                 "          [--screenshot-every K] [--warmup N] [--max-growth-mb M] [--progress N]\n"
                 "          [--assets DIR] [--texture-budget MIB] [--inject-fault N:ubsan|asan|segv|leak]\n"
                 "          [--renderer gles]\n",
                 program);
    return 2;
}

void printReport(const MonkeyReport& r) {
    std::printf("monkey: seed %llu: %lld events, %lld touch sets, %.0f s of game time, %lld screenshots\n",
                static_cast<unsigned long long>(r.seed), static_cast<long long>(r.events),
                static_cast<long long>(r.touchSets), r.gameSeconds, static_cast<long long>(r.screenshots));
    std::size_t reached = 0;
    for (const std::string& name : r.existingScreens) reached += r.screenVisits.count(name);
    std::printf("monkey: seed %llu: screens reached %zu of %zu:", static_cast<unsigned long long>(r.seed),
                reached, r.existingScreens.size());
    for (const auto& [name, visits] : r.screenVisits)
        std::printf(" %s x%lld", name.c_str(), static_cast<long long>(visits));
    std::printf("\nmonkey: seed %llu: tools picked %zu:", static_cast<unsigned long long>(r.seed),
                r.toolsPicked.size());
    for (const std::string& tool : r.toolsPicked) std::printf(" %s", tool.c_str());
    std::printf("\nmonkey: seed %llu: host-style touches on %zu screens:",
                static_cast<unsigned long long>(r.seed), r.hostTouchesOn.size());
    for (const auto& [name, count] : r.hostTouchesOn)
        std::printf(" %s x%lld", name.c_str(), static_cast<long long>(count));
    std::printf("\nmonkey: seed %llu: memory (%s) peaks %.1f MiB after warm-up, %.1f MiB at the end, %.1f "
                "MiB overall\n",
                static_cast<unsigned long long>(r.seed), vellora::monkey::heldBytesMeasure(),
                mib(r.heldAfterWarmup), mib(r.heldAtEnd), mib(r.heldPeak));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    vellora::monkey::installFailureReport(argv[0]);

    MonkeyOptions base;
    base.assetDir = VELLORA_ASSET_DIR;
    std::vector<std::uint64_t> seeds{1};
    long long maxGrowthMb = -1;
    bool gles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        auto number = [&] { return value && parseInt(value, n) && n >= 0; };
        if (arg == "--seeds" && value) {
            seeds = parseSeeds(value);
            if (seeds.empty()) return usage(argv[0]);
        } else if (arg == "--seed" && number()) {
            seeds = {static_cast<std::uint64_t>(n)};
        } else if (arg == "--events" && number() && n > 0) {
            base.events = n;
        } else if (arg == "--replay-to" && number()) {
            base.replayTo = n;
        } else if (arg == "--trace-from" && number()) {
            base.traceFrom = n;
        } else if (arg == "--screenshot-every" && number()) {
            base.screenshotEvery = static_cast<int>(n);
        } else if (arg == "--progress" && number()) {
            base.progressEvery = n;
        } else if (arg == "--warmup" && number()) {
            base.warmupEvents = n;
        } else if (arg == "--max-growth-mb" && number()) {
            maxGrowthMb = n;
        } else if (arg == "--texture-budget" && number()) {
            base.textureBudgetMb = n;
        } else if (arg == "--assets" && value) {
            base.assetDir = value;
        } else if (arg == "--renderer" && value && std::strcmp(value, "gles") == 0) {
            gles = true;
        } else if (arg == "--inject-fault" && value) {
            const std::string spec = value;
            const std::size_t colon = spec.find(':');
            if (colon == std::string::npos || !parseInt(spec.substr(0, colon).c_str(), n) || n < 0)
                return usage(argv[0]);
            base.faultAt = n;
            base.faultKind = spec.substr(colon + 1);
            if (base.faultKind != "ubsan" && base.faultKind != "asan" && base.faultKind != "segv" &&
                base.faultKind != "leak")
                return usage(argv[0]);
        } else {
            return usage(argv[0]);
        }
        ++i;
    }
    if (base.replayTo >= 0) {
        if (base.traceFrom < 0)
            base.traceFrom = base.replayTo > kReplayTrace ? base.replayTo - kReplayTrace : 0;
        if (base.replayTo >= base.events) base.events = base.replayTo + 1;
    }

#ifdef VELLORA_MONKEY_GLES
    // Every screenshot through GLES in a windowless context; each re-created surface destroys
    // that context and draws on in a new one, as a device does.
    engine::gles::OffscreenContext context;
    if (gles) {
        std::string why;
        if (!context.open(&why) || !engine::gles::activate(&why)) {
            std::fprintf(stderr, "monkey: cannot draw through GLES: %s\n", why.c_str());
            return 2;
        }
        base.loseSurface = [&context] {
            context.close();
            std::string reason;
            if (!context.open(&reason)) {
                std::fprintf(stderr, "monkey: no new GLES context: %s\n", reason.c_str());
                std::abort();
            }
            engine::gles::contextLost();
        };
        base.gpuProblem = []() -> std::string {
            const GLenum error = glGetError();
            if (error == GL_NO_ERROR) return {};
            char text[48];
            std::snprintf(text, sizeof text, "GL error 0x%04x", unsigned(error));
            while (glGetError() != GL_NO_ERROR) {
            }
            return text;
        };
    }
#else
    if (gles) {
        std::fprintf(stderr, "monkey: built without GLES\n");
        return 2;
    }
#endif

    int status = 0;
    for (std::uint64_t seed : seeds) {
        MonkeyOptions options = base;
        options.seed = seed;
        const MonkeyReport report = runMonkey(options);
        printReport(report);
        if (!report.problem.empty()) {
            status = 1;
            continue;
        }
        if (base.replayTo >= 0) {
            std::printf("monkey: seed %llu replayed to event %lld without a finding\n",
                        static_cast<unsigned long long>(seed), static_cast<long long>(base.replayTo));
            continue;
        }
        for (const std::string& name : report.unreachedScreens()) {
            std::printf("monkey: FAILED seed %llu never reached the screen %s\n",
                        static_cast<unsigned long long>(seed), name.c_str());
            status = 1;
        }
        const double growth = mib(report.heldAtEnd) - mib(report.heldAfterWarmup);
        if (maxGrowthMb >= 0 && growth > static_cast<double>(maxGrowthMb)) {
            std::printf("monkey: FAILED seed %llu: memory grew %.1f MiB after the warm-up (limit %lld MiB)\n",
                        static_cast<unsigned long long>(seed), growth, maxGrowthMb);
            status = 1;
        }
    }
    std::printf("monkey: %s\n", status == 0 ? "no findings" : "FAILED");
    return status;
}
