// Frame benchmarks: what one frame of each screen costs to draw, redrawing the whole screen
// (renderRunningScene) against redrawing only what changed (ScreenPainter).
//
// Each iteration lets the game run one frame (not timed) and then draws it (timed), so the
// figures are one frame of the screen left idle, only its own animations running. BM_Unchanged
// draws the same frame again: nothing changed, so nothing is drawn. BM_ScissorsDrag is a salon
// with the scissors, the finger moving a step across the hair every frame. The "redrawn"
// counter is the share of the screen's pixels drawn per frame.
#include "navigation/GameEntry.h"
#include "playarea/Playarea.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/director.h"
#include "engine/framebuffer.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/screen_painter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using engine::headless::Session;

enum Screen { Splash, Home, Level, Salon1, Salon2, Salon3, Salon4, Decoration };

std::unique_ptr<Session> open(Screen screen) {
    engine::headless::SessionOptions o;
    o.assetDir = VELLORA_ASSET_DIR;
    o.keepRecords = false;
    auto s = std::make_unique<Session>(vellora::navigation::gameEntry(), o);
    switch (screen) {
    case Splash:
        break;
    case Home:
        s->tap(398, 177);
        break;
    case Level:
        s->tap(398, 177);
        s->tap(380, 150);
        break;
    case Salon1:
    case Salon2:
    case Salon3:
    case Salon4:
        vellora::shell::goTo(vellora::shell::playareaScene(screen - Salon1 + 1));
        break;
    case Decoration:
        vellora::shell::goTo(vellora::shell::playareaScene(1));
        s->frames(2);
        s->tap(630, 750); // the photo button
        break;
    }
    s->wait(1); // past the opening animations
    return s;
}

// Runs the game one frame, untimed; with a drag, the finger moves on across the hair.
struct Frames {
    Session& s;
    bool drag;
    int step = 0;
    void next(benchmark::State& state) {
        state.PauseTiming();
        if (drag) {
            // Back and forth along the fringe, a step a frame.
            const int k = step++ % 60;
            const float x = 220.0f + 320.0f * static_cast<float>(k < 30 ? k : 60 - k) / 30.0f;
            s.move(x, 900);
        } else {
            s.frames(1);
        }
        state.ResumeTiming();
    }
};

std::unique_ptr<Session> openDrag() {
    auto s = open(Salon1);
    auto* pa = dynamic_cast<vellora::playarea::Playarea*>(s->screen());
    pa->tray.pickTool(vellora::playarea::ToolId::Scissors);
    s->down(220, 900);
    return s;
}

void BM_FullRedraw(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    auto s = state.range(1) ? openDrag() : open(screen);
    Frames frames{*s, state.range(1) != 0};
    engine::Framebuffer fb = engine::Framebuffer::forScreen();
    for (auto _ : state) {
        frames.next(state);
        engine::renderRunningScene(fb);
        benchmark::DoNotOptimize(fb.data());
    }
    state.counters["redrawn"] = 1;
}

void BM_ChangedOnly(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    auto s = state.range(1) ? openDrag() : open(screen);
    Frames frames{*s, state.range(1) != 0};
    engine::ScreenPainter painter;
    painter.paint();
    double pixels = 0;
    for (auto _ : state) {
        frames.next(state);
        for (const engine::PixelRect& r : painter.paint()) pixels += static_cast<double>(r.area());
    }
    const engine::Framebuffer& fb = painter.screen();
    state.counters["redrawn"] = pixels / static_cast<double>(state.iterations()) / (fb.width() * fb.height());
    state.counters["quads"] = static_cast<double>(painter.quadCount());
}

void BM_Unchanged(benchmark::State& state) {
    auto s = open(static_cast<Screen>(state.range(0)));
    engine::ScreenPainter painter;
    painter.paint();
    std::size_t rects = 0;
    for (auto _ : state) rects += painter.paint().size();
    state.counters["rects"] = static_cast<double>(rects);
    state.counters["quads"] = static_cast<double>(painter.quadCount());
}

void screens(benchmark::internal::Benchmark* b) {
    b->ArgNames({"screen", "drag"});
    for (int screen = Splash; screen <= Decoration; ++screen) b->Args({screen, 0});
}

void screensAndDrag(benchmark::internal::Benchmark* b) {
    screens(b);
    b->Args({Salon1, 1});
}

} // namespace

// screen: 0 splash, 1 home, 2 character selection, 3-6 the salons, 7 decoration.
BENCHMARK(BM_FullRedraw)->Apply(screensAndDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangedOnly)->Apply(screensAndDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unchanged)->Apply(screens)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
