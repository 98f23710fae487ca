// vellora: the desktop game, or with --headless the scripted runner.
//
//   vellora [--assets DIR] [--data-dir DIR] [--seed N] [--window WxH] [--record FILE] [--renderer R]
//           [--exit-after N] [--click-at FRAME:X:Y]... [--screenshot-at FRAME:FILE.png]...
//           [--dump-at FRAME:FILE.json]...
//   vellora --headless --script FILE [--assets DIR] [--data-dir DIR] [--seed N]
//           [--host-missing METHOD,...] [--out DIR] [--any-output-path] [--renderer R]
//
// A script's shot and dump files stay inside --out (absolute paths and ".." are refused) unless
// --any-output-path is given: scripts travel between players, the command line is the user's own.
//
// --renderer software|gles|auto: who draws the frames. auto (the default) takes GLES only on a
// hardware-accelerated driver; headless, gles draws through an EGL context without a window.
//
// Exit status: 0 done, 1 a script error or a window that could not open, 2 bad flags.
#include "host/MessageBox.h"
#include "navigation/GameEntry.h"

#include "GlesPresenter.h"

#include "gles/egl_offscreen.h"
#include "gles/gles_renderer.h"
#include "headless/scene_dump.h"
#include "headless/script_runner.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"

#ifdef VELLORA_HAVE_SDL
#include "sdl/desktop.h"
#endif

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: vellora [--assets DIR] [--data-dir DIR] [--seed N] [--window WxH] [--record FILE]\n"
    "               [--renderer software|gles|auto]\n"
    "               [--exit-after N] [--click-at FRAME:X:Y]... [--screenshot-at FRAME:FILE.png]...\n"
    "               [--dump-at FRAME:FILE.json]...\n"
    "       vellora --headless --script FILE [--assets DIR] [--data-dir DIR] [--seed N]\n"
    "               [--host-missing METHOD,...] [--out DIR] [--any-output-path]\n"
    "               [--renderer software|gles|auto]\n";

// True only when the whole text is a number that fits T. from_chars stops at the first character
// it cannot use, so the check of end refuses "12x"; empty text, a leading space and a leading plus
// fail as well. After a failure out may still have changed: "12x" leaves 12 in it.
template <class T> bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Keeps empty parts, so "a,,b" gives "a", "" and "b", and empty text gives one empty part; the
// result is never empty. The parts are views into text and must not outlive its characters.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t at = text.find(sep, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

struct Flags {
    bool headless = false;
    bool anyOutputPath = false;
    std::string script, assets = VELLORA_ASSET_DIR, dataDir, outDir;
    // Unset differs from 0, which is a valid seed: without the flag a headless run takes 1 and a
    // window run takes the clock.
    std::optional<std::uint64_t> seed;
    std::vector<std::string> hostMissing;
    // Zero means that --window was not given, since the parser refuses sizes below 1.
    int windowW = 0, windowH = 0;
    // -1 means no limit was given; the parser refuses negative numbers, so the two cannot be
    // confused.
    std::int64_t exitAfter = -1;
    struct Click {
        std::int64_t frame;
        float x, y;
    };
    std::vector<Click> clicks;
    std::vector<std::pair<std::int64_t, std::string>> shots;
    std::vector<std::pair<std::int64_t, std::string>> dumps;
    std::string record;
    vellora::desktop::RendererChoice renderer = vellora::desktop::RendererChoice::Auto;
};

// Reads the flags; on a mistake names it and returns false.
bool parseFlags(int argc, char** argv, Flags& f, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // Takes the next argument as the value, even one that starts with "--", and moves i past
        // it so the loop does not read it as a flag. Callers with a message of their own overwrite
        // the error set here.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (flag == "--headless") {
            f.headless = true;
        } else if (flag == "--any-output-path") {
            f.anyOutputPath = true;
        } else if (flag == "--script" || flag == "--assets" || flag == "--data-dir" || flag == "--out") {
            if (!value(v)) return false;
            // The last arm stands for --out, so a flag added to the condition above needs its own
            // arm here, or its value lands in outDir.
            std::string& target = flag == "--script"     ? f.script
                                  : flag == "--assets"   ? f.assets
                                  : flag == "--data-dir" ? f.dataDir
                                                         : f.outDir;
            target = std::string(v);
        } else if (flag == "--seed") {
            // Parsed into a local first, so f.seed is set only by a number that was read in full.
            std::uint64_t seed = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, seed)) {
                error = "--seed needs a whole number, not \"" + std::string(v) + "\"";
                return false;
            }
            f.seed = seed;
        } else if (flag == "--host-missing") {
            if (!value(v)) return false;
            // Empty names are skipped, so a trailing comma does no harm, and repeated flags add to
            // the list.
            for (std::string_view m : split(v, ','))
                if (!m.empty()) f.hostMissing.emplace_back(m);
        } else if (flag == "--renderer") {
            if (!value(v) || !vellora::desktop::parseRendererChoice(std::string(v), f.renderer)) {
                error = "--renderer needs software, gles or auto";
                return false;
            }
        } else if (flag == "--window") {
            // A missing value becomes an empty list, which the size check below catches before
            // parts is indexed. "576x768" gives two parts; "576x768x2" gives three and is refused.
            auto parts = value(v) ? split(v, 'x') : std::vector<std::string_view>{};
            if (parts.size() != 2 || !parseNumber(parts[0], f.windowW) || !parseNumber(parts[1], f.windowH) ||
                f.windowW <= 0 || f.windowH <= 0) {
                error = "--window needs WIDTHxHEIGHT, such as 576x768";
                return false;
            }
        } else if (flag == "--exit-after") {
            // Zero is accepted; only negative or unreadable counts are refused.
            if (!value(v) || !parseNumber(v, f.exitAfter) || f.exitAfter < 0) {
                error = "--exit-after needs a number of frames";
                return false;
            }
        } else if (flag == "--click-at") {
            auto parts = value(v) ? split(v, ':') : std::vector<std::string_view>{};
            Flags::Click c{};
            // "120:288:400.5" becomes frame 120, x 288 and y 400.5; the frame must be whole, while
            // the coordinates may have fractions.
            if (parts.size() != 3 || !parseNumber(parts[0], c.frame) || !parseNumber(parts[1], c.x) ||
                !parseNumber(parts[2], c.y)) {
                error = "--click-at needs FRAME:X:Y (design units, y up)";
                return false;
            }
            f.clicks.push_back(c);
        } else if (flag == "--screenshot-at" || flag == "--dump-at") {
            const bool shot = flag == "--screenshot-at";
            std::int64_t frame = 0;
            // Only the first colon divides, so the file name may contain more: "60:C:/a.png" is
            // frame 60 and "C:/a.png". With nothing after the colon, as in "60:", the flag is
            // refused.
            std::size_t colon = value(v) ? v.find(':') : std::string_view::npos;
            if (colon == std::string_view::npos || !parseNumber(v.substr(0, colon), frame) ||
                colon + 1 == v.size()) {
                error = shot ? "--screenshot-at needs FRAME:FILE.png" : "--dump-at needs FRAME:FILE.json";
                return false;
            }
            (shot ? f.shots : f.dumps).emplace_back(frame, std::string(v.substr(colon + 1)));
        } else if (flag == "--record") {
            // An empty f.record is the state without the flag, so an empty name is refused rather
            // than taken as no recording.
            if (!value(v) || v.empty()) {
                error = "--record needs a FILE to write the session into";
                return false;
            }
            f.record = std::string(v);
        } else {
            error = "unknown flag \"" + std::string(flag) + "\"";
            return false;
        }
    }
    // These two checks wait until all flags are read, so --script may come before or after
    // --headless.
    if (f.headless && f.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    if (!f.headless && !f.script.empty()) {
        error = "--script runs only with --headless";
        return false;
    }
    return true;
}

// Headless GLES: an EGL context without a window, current for the whole run. Returns false only
// when GLES was asked for outright and cannot be had.
bool openHeadlessGles(const Flags& f, engine::gles::OffscreenContext& context) {
    using vellora::desktop::RendererChoice;
    // True means that the run may go on, not that GLES is in use; callers ask
    // engine::gles::active() for that.
    if (f.renderer == RendererChoice::Software) return true;
    std::string why;
    if (context.open(&why)) {
        const std::string driver = engine::gles::rendererName();
        // The driver's name can be asked for only once a context is open, so auto opens one first
        // and gives it back if the driver works on the CPU.
        if (f.renderer == RendererChoice::Auto && engine::gles::isSoftwareDriver(driver)) {
            context.close();
            return true;
        }
        if (engine::gles::activate(&why)) return true;
        // The renderer did not start, so the context is closed here; why now holds the reason from
        // activate() for the message below.
        context.close();
    }
    // For auto, a failed open or activate is no error: the run goes on without GLES and nothing is
    // printed.
    if (f.renderer == RendererChoice::Auto) return true;
    std::fprintf(stderr, "vellora: cannot draw through GLES: %s\n", why.c_str());
    return false;
}

int runHeadless(const Flags& f) {
    // Declared before closer because locals are destroyed in reverse order: the renderer is
    // deactivated while its context still exists.
    engine::gles::OffscreenContext context;
    if (!openHeadlessGles(f, context)) return 1;
    struct Closer {
        ~Closer() {
            // GLES may never have been activated, or loseSurface may have turned it off during the
            // run, so this asks first.
            if (engine::gles::active()) engine::gles::deactivate();
        }
    } closer;
    engine::headless::RunnerOptions options;
    options.session.assetDir = f.assets;
    options.session.dataDir = f.dataDir;
    options.session.useDefaultDataDir = f.dataDir.empty();
    // A fixed default seed gives repeated runs of one script the same random start.
    options.session.seed = f.seed.value_or(1);
    options.session.missingHostMethods = f.hostMissing;
    // A `surface` line loses the GLES context for real: the old one goes, every GL object with
    // it, and the game draws on through a new one (the renderer makes each object again).
    if (engine::gles::active()) {
        // Set only when GLES draws, since otherwise there is no context to lose. The reference to
        // context stays valid because the script runs to its end inside this function.
        options.session.loseSurface = [&context] {
            context.close();
            std::string why;
            if (!context.open(&why)) {
                engine::logTagged("render", "no new GLES context (%s): drawing with the software renderer",
                                  why.c_str());
                // The old context is already closed and no new one came, so the renderer must not
                // go on with GLES.
                engine::gles::deactivate();
                return;
            }
            // Called only once the new context is open, since GL objects can be made only in a
            // current context.
            engine::gles::contextLost();
            engine::logTagged("render", "the GLES context was lost and made again");
        };
    }
    options.outDir = f.outDir;
    options.anyOutputPath = f.anyOutputPath;
    return engine::headless::runScriptFile(f.script, vellora::navigation::gameEntry(), options, std::cout,
                                           std::cerr);
}

int runWindow(const Flags& f) {
#ifdef VELLORA_HAVE_SDL
    engine::Files& files = engine::Files::get();
    files.setSearchPaths({f.assets});
    if (!f.dataDir.empty()) files.setWritablePath(f.dataDir);
    // Kept in a variable because the same number must reach both the random generator and the
    // recording below; the clock makes it differ from run to run.
    const std::uint64_t seed = f.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::seedRandom(seed);
    engine::sdl::DesktopOptions options;
    options.windowWidth = f.windowW;
    options.windowHeight = f.windowH;
    options.exitAfterFrames = f.exitAfter;
    for (const auto& c : f.clicks) options.clicks.push_back({c.frame, c.x, c.y});
    for (const auto& [frame, path] : f.shots) options.shots.push_back({frame, path});
    for (const auto& [frame, path] : f.dumps) options.dumps.push_back({frame, path});
    // Looks up the running scene when a dump is due, not now, because no scene has been started at
    // this point.
    options.writeDump = [](const std::string& path, double seconds) {
        const std::string json =
            engine::headless::dumpScene(engine::Director::get().getRunningScene(), seconds);
        return engine::Files::writeFileAtomic(path, json);
    };
    options.recordPath = f.record;
    options.recordSeed = seed;
    // Declared outside the condition because options.gpu holds only a pointer to it, which must
    // stay valid until runDesktop returns.
    vellora::desktop::GlesPresenter gles(f.renderer);
    // This only offers GLES: attach() can still refuse, for gles as well as auto, and then logs
    // that the software renderer draws.
    if (f.renderer != vellora::desktop::RendererChoice::Software) options.gpu = &gles;
    vellora::host::setMessageBoxPresenter(engine::sdl::showMessageBox);
    int status = engine::sdl::runDesktop(vellora::navigation::gameEntry(), options);
    // The empty function removes the SDL presenter, so no message box is sent to it after the
    // window loop has ended.
    vellora::host::setMessageBoxPresenter({});
    return status;
#else
    (void)f;
    std::fprintf(stderr,
                 "vellora: this build has no window (SDL2 was not found); use --headless --script FILE\n");
    return 1;
#endif
}

} // namespace

int main(int argc, char** argv) {
    // Help is looked for before any flag is parsed, so it wins even beside a mistaken flag and
    // exits with 0. It also counts in a value's place, as in "--script -h".
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    Flags flags;
    std::string error;
    if (!parseFlags(argc, argv, flags, error)) {
        // A mistake prints the usage to stderr, leaving stdout clear; asked for with --help, it
        // goes to stdout.
        std::fprintf(stderr, "vellora: %s\n%s", error.c_str(), kUsage);
        return kExitUsage;
    }
    return flags.headless ? runHeadless(flags) : runWindow(flags);
}
