// Decoration-screen benchmarks, on the whole game booted headless with the generated art:
//   BM_PhotoToDesignFirstFrame  the touch on a play area's photo button until the decoration
//                               screen's first frame is drawn: texture cache emptied, scene
//                               drawn into a window-sized target and handed over (its file is
//                               encoded and saved on the photo saver's thread meanwhile), the
//                               decoration screen built on it, one frame ticked and drawn.
//                               Target: at most 25 ms.
//   BM_PaintDrag500             one drag step of 500 units over the photo: 501 brush dabs into
//                               the painting. Target: at most 2 ms.
//
//   bench_design --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "Design.h"
#include "bench_session.h"
#include "navigation/GameEntry.h"
#include "photo/PhotoSaver.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/node.h"
#include "engine/touch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using benchsession::centreOf;
using benchsession::options;

using engine::headless::Session;

void BM_PhotoToDesignFirstFrame(benchmark::State& state) {
    Session s(vellora::navigation::gameEntry(), options());
    for (auto _ : state) {
        state.PauseTiming();
        vellora::shell::goTo(vellora::shell::playareaScene(1));
        s.frames(2);
        const engine::Node* button = s.find("photoButton");
        if (!button) {
            state.SkipWithError("no photoButton in the play area");
            break;
        }
        const engine::Vec2 at = centreOf(button);
        state.ResumeTiming();

        s.down(at.x, at.y); // the capture, the switch and the decoration screen's first frame tick
        engine::Image frame = s.screenshot();
        benchmark::DoNotOptimize(frame.pixels.data());

        state.PauseTiming();
        if (s.screenName() != "Design") {
            state.SkipWithError("the photo button did not open the decoration screen");
            break;
        }
        s.up(at.x, at.y);
        // The file is written on the saver's thread while the decoration screen opens; a child's
        // next photo comes long after it is done, so the next touch never shares the processor
        // with this one's save.
        vellora::photo::finishPhotoSaves();
        state.ResumeTiming();
    }
}

void BM_PaintDrag500(benchmark::State& state) {
    Session s(vellora::navigation::gameEntry(), options());
    vellora::shell::goTo(vellora::shell::designScene());
    s.frames(2);
    auto* design = dynamic_cast<vellora::Design*>(s.screen());
    if (!design) {
        state.SkipWithError("the decoration screen did not open");
        return;
    }
    // One finger going back and forth across the photo, 500 units a step.
    engine::Touch finger(0, {134, 424}, {134, 600});
    std::vector<engine::Touch*> set{&finger};
    bool right = true;
    for (auto _ : state) {
        const float x = right ? 634.0f : 134.0f;
        finger.moveTo({x, 424}, {x, 600});
        design->onTouchesMoved(set);
        right = !right;
    }
    state.counters["dabs"] =
        benchmark::Counter(501 * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PhotoToDesignFirstFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PaintDrag500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
