// Gallery benchmarks, on the whole game booted headless with the generated art:
//   BM_GalleryOpenFirstFrame  60 kept pictures: the gallery built (their thumbnails read and
//                             decoded, the strip laid out) and its first frame ticked and drawn.
//                             Target: at most 50 ms.
//   BM_LeaveDesignFrame       the touch on the decoration screen's home button, with paint and a
//                             sticker on the photo, until that frame is done: the picture drawn,
//                             its journal written, its thumbnail made and the picture handed to the
//                             worker, then the home screen built. Target: the keeping at most 30 ms.
//   BM_KeepPicture            the keeping alone (Design::keepPicture), same picture.
//   BM_WorkerWrite            what the worker does afterwards off the frame: compress and write
//                             the picture and its thumbnail atomically (for scale only).
// The worker's writes are waited for outside the timed part.
//
//   bench_gallery --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "Design.h"
#include "bench_session.h"
#include "gallery/GalleryStore.h"
#include "gallery/PictureKeeper.h"
#include "navigation/GameEntry.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/node.h"

#include <benchmark/benchmark.h>

namespace {

using benchsession::centreOf;
using benchsession::options;

using engine::headless::Session;

// The decoration screen with a stroke of paint and a sticker on the salon's photo.
vellora::Design* decoratedDesign(Session& s) {
    vellora::shell::goTo(vellora::shell::designScene());
    s.frames(2);
    auto* d = dynamic_cast<vellora::Design*>(s.screen());
    if (!d) return nullptr;
    s.drag(150, 650, 600, 700, 12);
    const engine::Vec2 tab = centreOf(d->panels.tabItems[2]);
    s.tap(tab.x, tab.y);
    const engine::Vec2 sticker = centreOf(d->panels.stickerItems1[1]);
    s.tap(sticker.x, sticker.y);
    s.wait(0.6);
    return d;
}

void BM_GalleryOpenFirstFrame(benchmark::State& state) {
    Session s(vellora::navigation::gameEntry(), options());
    vellora::Design* d = decoratedDesign(s);
    if (!d) {
        state.SkipWithError("the decoration screen did not open");
        return;
    }
    const engine::Image picture = d->keptPicture.compose();
    const std::string folder = vellora::gallery::folderPath();
    for (long n = 1; n <= vellora::gallery::kMaxPictures; ++n)
        vellora::gallery::writePicture(folder, n, picture);
    for (auto _ : state) {
        vellora::shell::goTo(vellora::shell::galleryFromHomeScene());
        s.frames(1);
        engine::Image frame = s.screenshot();
        benchmark::DoNotOptimize(frame.pixels.data());
        state.PauseTiming();
        if (s.screenName() != "Gallery") {
            state.SkipWithError("the gallery did not open");
            break;
        }
        vellora::shell::goTo(vellora::shell::homeScene());
        s.frames(2);
        state.ResumeTiming();
    }
}

void BM_LeaveDesignFrame(benchmark::State& state) {
    Session s(vellora::navigation::gameEntry(), options());
    for (auto _ : state) {
        state.PauseTiming();
        vellora::Design* d = decoratedDesign(s);
        if (!d) {
            state.SkipWithError("the decoration screen did not open");
            break;
        }
        const engine::Vec2 home = centreOf(d->homeButton);
        state.ResumeTiming();

        s.down(home.x, home.y); // the keep, the switch and the home screen's first frame tick

        state.PauseTiming();
        s.up(home.x, home.y);
        vellora::gallery::PictureKeeper::get().flush();
        state.ResumeTiming();
    }
}

void BM_KeepPicture(benchmark::State& state) {
    Session s(vellora::navigation::gameEntry(), options());
    vellora::Design* d = decoratedDesign(s);
    if (!d) {
        state.SkipWithError("the decoration screen did not open");
        return;
    }
    for (auto _ : state) {
        d->keepPicture();
        state.PauseTiming();
        vellora::gallery::PictureKeeper::get().flush();
        state.ResumeTiming();
    }
}

void BM_WorkerWrite(benchmark::State& state) {
    Session s(vellora::navigation::gameEntry(), options());
    vellora::Design* d = decoratedDesign(s);
    if (!d) {
        state.SkipWithError("the decoration screen did not open");
        return;
    }
    const engine::Image picture = d->keptPicture.compose();
    const std::string folder = vellora::gallery::folderPath();
    for (auto _ : state) benchmark::DoNotOptimize(vellora::gallery::writePicture(folder, 1, picture));
}

} // namespace

BENCHMARK(BM_GalleryOpenFirstFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LeaveDesignFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_KeepPicture)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WorkerWrite)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
