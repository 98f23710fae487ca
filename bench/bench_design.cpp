// Decoration-screen benchmarks, on the whole game booted headless with the generated art:
//   BM_PhotoToDesignFirstFrame  the touch on a play area's photo button until the decoration
//                               screen's first frame is drawn: texture cache emptied, scene
//                               drawn into a window-sized target and handed over (its file is
//                               encoded and saved on the photo saver's thread meanwhile), the
//                               decoration screen built on it, one frame ticked and drawn.
//                               Target: at most 25 ms.
//   BM_PaintDrag500             one drag step of 500 units over the photo: 501 brush dabs into
//                               the painting. Target: at most 2 ms.
//   BM_PaintedFrame_Gles        one frame of painting through GLES on llvmpipe (one thread): a
//                               drag step of 30 units (31 dabs) into the canvas and the frame
//                               drawn, to glFinish. /0: as the renderer does it, the canvas kept
//                               in its framebuffer object and shown from there; /1: as it was
//                               done before, the canvas read back after every pass and shown
//                               from a copy of those pixels uploaded again. Counters: read backs
//                               and their bytes per frame. The CPU column is the whole
//                               process's (llvmpipe's thread too).
//
//   bench_design --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "Design.h"
#include "bench_gles_target.h"
#include "bench_session.h"
#include "navigation/GameEntry.h"
#include "photo/PhotoSaver.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/node.h"
#include "engine/render_target.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#ifdef VELLORA_BENCH_GLES
#include "gles/egl_offscreen.h"
#include "gles/gles_renderer.h"

#include <GLES2/gl2.h>
#endif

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

#ifdef VELLORA_BENCH_GLES
void BM_PaintedFrame_Gles(benchmark::State& state) {
    const bool readBackEveryPass = state.range(0) == 1;
    // One llvmpipe thread, so the figure is the work a frame costs; llvmpipe reads the variable
    // when EGL sets its display up.
    setenv("LP_NUM_THREADS", "1", 1);
    engine::gles::OffscreenContext::releaseDisplay();
    engine::gles::OffscreenContext context;
    std::string why;
    const bool ok = context.open(&why) && engine::gles::activate(&why);
    unsetenv("LP_NUM_THREADS");
    if (!ok) {
        state.SkipWithError(why.c_str());
        return;
    }
    {
        const benchsession::DesignTarget target;
        {
            Session s(vellora::navigation::gameEntry(), options());
            vellora::shell::goTo(vellora::shell::designScene());
            s.frames(2);
            auto* design = dynamic_cast<vellora::Design*>(s.screen());
            if (!design || !design->painter.canvas) {
                state.SkipWithError("the decoration screen did not open");
                return;
            }
            engine::RenderTarget* canvas = design->painter.canvas;
            // The way it was: the canvas's pixels shown through a texture made from them after
            // every pass, in the canvas's place.
            engine::Sprite* copy = nullptr;
            engine::gles::setReadBackEveryPass(readBackEveryPass);
            if (readBackEveryPass) {
                engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(canvas->texture());
                sprite->setPosition(canvas->getPosition());
                canvas->getParent()->addChild(sprite, canvas->getZOrder());
                canvas->setVisible(false);
                copy = sprite.get();
            }
            engine::Touch finger(0, {300, 600}, {300, 600});
            std::vector<engine::Touch*> set{&finger};
            auto frame = [&](bool right) {
                const float x = right ? 330.0f : 300.0f;
                finger.moveTo({x, 600}, {x, 600});
                design->onTouchesMoved(set);
                if (copy) copy->setTexture(canvas->texture());
                target.bind();
                engine::gles::drawRunningScene(engine::kDesignWidth, engine::kDesignHeight);
                glFinish();
            };
            bool right = true;
            for (int i = 0; i < 4; ++i)
                frame(right = !right); // uploads and shader variants, as a first frame
            engine::gles::resetStats();
            for (auto _ : state) frame(right = !right);
            const double frames = double(state.iterations());
            state.counters["read_backs"] = double(engine::gles::stats().readBacks) / frames;
            state.counters["read_back_KiB"] = double(engine::gles::stats().readBackBytes) / 1024.0 / frames;
            state.SetLabel(readBackEveryPass ? "read back every pass" : "kept on the GPU");
            engine::gles::setReadBackEveryPass(false);
        }
    }
    engine::gles::deactivate();
}
#endif

} // namespace

BENCHMARK(BM_PhotoToDesignFirstFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PaintDrag500)->Unit(benchmark::kMicrosecond);
#ifdef VELLORA_BENCH_GLES
BENCHMARK(BM_PaintedFrame_Gles)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
#endif

BENCHMARK_MAIN();
