// Play-area benchmarks: building a salon (the heaviest screen, about a thousand nodes) and
// drawing one frame of it, for each character.
//
// The game runs in a headless session with the generated art, so the figures include the real
// pictures. BM_PlayareaBuild takes its textures from the cache, as on a second visit to the
// screen; BM_PlayareaBuildCold decodes every picture again, as on the first. The frame is the
// salon right after it opened, hair and tray shown.
#include "Playarea1.h"
#include "Playarea2.h"
#include "Playarea3.h"
#include "Playarea4.h"
#include "bench_gles_target.h"
#include "bench_session.h"
#include "navigation/GameEntry.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/framebuffer.h"
#include "engine/image.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "png/png_decode_p.h"

#include <benchmark/benchmark.h>

#include <string>

#ifdef VELLORA_BENCH_GLES
#include "gles/egl_offscreen.h"
#include "gles/gles_renderer.h"

#include <GLES2/gl2.h>
#endif

namespace {

using benchsession::options;

std::size_t countNodes(const engine::Node& node) {
    std::size_t n = 1;
    for (const auto& child : node.getChildren()) n += countNodes(*child);
    return n;
}

engine::RefPtr<vellora::playarea::Playarea> build(int character) {
    switch (character) {
    case 2:
        return vellora::Playarea2::create();
    case 3:
        return vellora::Playarea3::create();
    case 4:
        return vellora::Playarea4::create();
    default:
        return vellora::Playarea1::create();
    }
}

void BM_PlayareaBuild(benchmark::State& state) {
    const int character = static_cast<int>(state.range(0));
    engine::headless::Session session(vellora::navigation::gameEntry(), options());
    build(character); // loads every picture into the cache
    std::size_t nodes = 0;
    for (auto _ : state) {
        engine::RefPtr<vellora::playarea::Playarea> screen = build(character);
        benchmark::DoNotOptimize(screen.get());
        nodes = countNodes(*screen);
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

// The first visit: every picture is decoded from its file during the build, the larger ones
// by the cache's preload on range(1) threads (0: one per hardware thread).
void BM_PlayareaBuildCold(benchmark::State& state) {
    const int character = static_cast<int>(state.range(0));
    engine::headless::Session session(vellora::navigation::gameEntry(), options());
    engine::TextureCache::get().setPreloadThreads(static_cast<unsigned>(state.range(1)));
    state.counters["threads"] = engine::TextureCache::get().preloadThreads();
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::get().removeAllTextures();
        state.ResumeTiming();
        engine::RefPtr<vellora::playarea::Playarea> screen = build(character);
        benchmark::DoNotOptimize(screen.get());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    engine::TextureCache::get().setPreloadThreads(0);
}

// One full-screen picture decoded from its file, as the cache does for each backdrop; the
// _Libpng twin reads it with libpng alone, the way every picture was read before the quick path.
void decodeFullScreenPicture(benchmark::State& state, const char* name, bool libpngOnly) {
    engine::headless::Session session(vellora::navigation::gameEntry(), options());
    const std::string path = engine::Files::get().fullPathForFilename(name);
    for (auto _ : state) {
        engine::ImageResult decoded;
        if (libpngOnly) {
            const engine::FileData file = engine::Files::readFile(path, engine::kPictureFileLimit);
            decoded = engine::detail::decodePngWithLibpng(file.bytes);
        } else {
            decoded = engine::loadPngFile(path);
        }
        benchmark::DoNotOptimize(decoded.image.pixels.data());
        if (!decoded.ok()) state.SkipWithError(decoded.error.c_str());
    }
}

// The eight full-screen pictures of the first salon's cold build: opaque ones (RGB in the file,
// widened on load) and ones with alpha (RGBA, premultiplied on load).
struct FullScreenPicture {
    const char* label;
    const char* file;
};
constexpr FullScreenPicture kFullScreenPictures[] = {
    {"backdrop", "playarea1_Bg.png"},   {"body", "character1_body.png"},
    {"tilt", "ms_movebg.png"},          {"first_backdrop", "Play_BackGround0.png"},
    {"palette", "color_bg.png"},        {"photo_frame", "Main_Photo_Frame.png"},
    {"flash_white", "Flash_White.png"}, {"flash_black", "Flash_Black.png"},
};

void BM_PlayareaFrame(benchmark::State& state) {
    const int character = static_cast<int>(state.range(0));
    engine::headless::Session session(vellora::navigation::gameEntry(), options());
    vellora::shell::goTo(vellora::shell::playareaScene(character));
    session.frames(2);
    engine::Framebuffer screen = engine::Framebuffer::forScreen();
    engine::SoftwareRenderer renderer(screen);
    for (auto _ : state) {
        screen.clear({0, 0, 0, 255});
        engine::Director::get().drawScene(renderer);
        benchmark::DoNotOptimize(screen.data());
    }
    const engine::RenderStats& s = renderer.stats();
    const double frames = static_cast<double>(state.iterations());
    state.counters["drawn"] = static_cast<double>(s.copies + s.scaled + s.affine) / frames;
    state.counters["rejected"] = static_cast<double>(s.rejected) / frames;
}

#ifdef VELLORA_BENCH_GLES
// The same frame through the GLES renderer (Mesa's llvmpipe without a window) into a
// screen-sized framebuffer object, timed to glFinish, with its number of draw calls.
void BM_PlayareaFrame_Gles(benchmark::State& state) {
    const int character = static_cast<int>(state.range(0));
    engine::gles::OffscreenContext context;
    std::string why;
    if (!context.open(&why) || !engine::gles::activate(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    {
        engine::headless::Session session(vellora::navigation::gameEntry(), options());
        vellora::shell::goTo(vellora::shell::playareaScene(character));
        session.frames(2);
        const benchsession::DesignTarget target;
        engine::gles::drawRunningScene(engine::kDesignWidth, engine::kDesignHeight); // the uploads
        glFinish();
        engine::gles::resetStats();
        for (auto _ : state) {
            engine::gles::drawRunningScene(engine::kDesignWidth, engine::kDesignHeight);
            glFinish();
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["draw_calls"] = static_cast<double>(engine::gles::stats().drawCalls) / frames;
        state.counters["quads"] = static_cast<double>(engine::gles::stats().quads) / frames;
    }
    engine::gles::deactivate();
}
#endif

} // namespace

BENCHMARK(BM_PlayareaBuild)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayareaBuildCold)
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({1, 2})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);
// BM_DecodeFullScreenPicture/<label> and BM_DecodeFullScreenPicture_Libpng/<label>.
[[maybe_unused]] const bool kDecodeBenchmarks = [] {
    for (bool libpngOnly : {false, true}) {
        for (const FullScreenPicture& p : kFullScreenPictures) {
            const std::string name = std::string(libpngOnly ? "BM_DecodeFullScreenPicture_Libpng/"
                                                            : "BM_DecodeFullScreenPicture/") +
                                     p.label;
            benchmark::RegisterBenchmark(name.c_str(), decodeFullScreenPicture, p.file, libpngOnly)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();
BENCHMARK(BM_PlayareaFrame)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
#ifdef VELLORA_BENCH_GLES
BENCHMARK(BM_PlayareaFrame_Gles)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

BENCHMARK_MAIN();
