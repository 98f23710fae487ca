// Grooming benchmarks: the costliest drags of the salon on character 1 with the real art.
//
// BM_ScissorsHaircut is one touch of the scissors sweeping across the whole head of hair from
// the tips towards the roots, one drag step a frame: every strand under the blades drops a lock
// of its own, so this is where the scene grows fastest. BM_HaircutFrame draws one frame right
// after such a haircut, with every falling lock still in the air. BM_DryerTouchDown is a dryer
// touch over the head: the blow frames of every strand are rebuilt and the whole head is fanned.
#include "bench_session.h"
#include "navigation/GameEntry.h"
#include "playarea/Playarea.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/director.h"
#include "engine/framebuffer.h"
#include "engine/render.h"
#include "engine/scene.h"

#include <benchmark/benchmark.h>

namespace {

using benchsession::options;

using vellora::playarea::Playarea;
using vellora::playarea::ToolId;

Playarea* openSalon(engine::headless::Session& session, ToolId tool) {
    vellora::shell::goTo(vellora::shell::playareaScene(1));
    session.frames(2);
    auto* pa = dynamic_cast<Playarea*>(session.screen());
    pa->tray.pickTool(tool);
    return pa;
}

std::size_t countLocks(const engine::headless::Session& session) {
    return session.findAll("hairParticle").size();
}

// Back and forth across the head, lower each pass: 8 passes of 15 steps.
void haircut(engine::headless::Session& session) {
    session.down(220, 1000);
    for (int pass = 0; pass < 8; ++pass) {
        const float y = 1000.0f - 40.0f * static_cast<float>(pass);
        for (int step = 0; step <= 14; ++step) {
            const float t = static_cast<float>(step) / 14.0f;
            const float x = pass % 2 == 0 ? 220 + 320 * t : 540 - 320 * t;
            session.move(x, y);
        }
    }
    session.up(220, 720);
}

void BM_ScissorsHaircut(benchmark::State& state) {
    engine::headless::Session session(vellora::navigation::gameEntry(), options());
    std::size_t locks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openSalon(session, ToolId::Scissors);
        state.ResumeTiming();
        haircut(session);
        state.PauseTiming();
        locks = countLocks(session);
        state.ResumeTiming();
    }
    state.counters["locks"] = static_cast<double>(locks);
}

void BM_HaircutFrame(benchmark::State& state) {
    engine::headless::Session session(vellora::navigation::gameEntry(), options());
    openSalon(session, ToolId::Scissors);
    haircut(session);
    engine::Framebuffer screen = engine::Framebuffer::forScreen();
    engine::SoftwareRenderer renderer(screen);
    for (auto _ : state) {
        screen.clear({0, 0, 0, 255});
        engine::Director::get().drawScene(renderer);
        benchmark::DoNotOptimize(screen.data());
    }
    state.counters["locks"] = static_cast<double>(countLocks(session));
}

void BM_DryerTouchDown(benchmark::State& state) {
    engine::headless::Session session(vellora::navigation::gameEntry(), options());
    Playarea* pa = openSalon(session, ToolId::Dryer);
    const engine::Vec2 crown = pa->design(pa->profile().headZone.at);
    for (auto _ : state) {
        session.down(crown.x, crown.y);
        session.up(crown.x, crown.y);
    }
}

} // namespace

BENCHMARK(BM_ScissorsHaircut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HaircutFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DryerTouchDown)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
