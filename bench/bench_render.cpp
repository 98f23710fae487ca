// Render benchmarks: our rasterizer against pixman on the heavy salon frame, capture encoding
// (libdeflate) against libpng's default settings, and a memcpy of the framebuffer as the bandwidth floor.
//
// Compare medians of repetitions in one process:
//   bench_render --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include "bench_content.h"
#include "engine/cores.h"
#include "engine/framebuffer.h"
#include "engine/png_writer.h"
#include "engine/render.h"
#include "pixman_peer.h"
#include "render/kernel_level_p.h"
#include "render/quad_setup_p.h"
#include "render/row_bands_p.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

using namespace engine;

namespace {

void drawFrame(SoftwareRenderer& r, const bench::HeavyFrame& f) {
    for (const DrawQuad& q : f.quads) r.drawQuad(q);
}

void heavyFrame(benchmark::State& state, bool spread, int threads = 1) {
    bench::HeavyFrame frame = bench::makeHeavyFrame(spread);
    Framebuffer fb = Framebuffer::forScreen();
    SoftwareRenderer r(fb, threads);
    drawFrame(r, frame); // builds the textures' lookup data once, as the first real frame would
    r.flush();
    for (auto _ : state) {
        drawFrame(r, frame);
        r.flush();
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(frame.quads.size());
    state.counters["threads"] = threads;
}

int allCores() {
    return engine::usableCores();
}

void heavyFramePixman(benchmark::State& state, bool spread) {
    bench::HeavyFrame frame = bench::makeHeavyFrame(spread);
    Framebuffer fb = Framebuffer::forScreen();
    bench::PixmanPeer peer(frame, fb);
    peer.draw();
    for (auto _ : state) {
        peer.draw();
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(frame.quads.size());
}

void BM_HeavyFrame_Spread(benchmark::State& state) {
    heavyFrame(state, true);
}
// The spread frame with each of the other span loops: as a processor without AVX2 (SSE2) or
// without any vector loop (plain) would draw it, and NEON on ARM.
void heavyFrameAtLevel(benchmark::State& state, render::KernelLevel level) {
    if (!render::kernelLevelAvailable(level)) {
        state.SkipWithError("this build or processor has no such span loop");
        return;
    }
    const render::KernelLevel previous = render::setKernelLevel(level);
    heavyFrame(state, true);
    render::setKernelLevel(previous);
}
void BM_HeavyFrame_Spread_Sse2(benchmark::State& state) {
    heavyFrameAtLevel(state, render::KernelLevel::Sse2);
}
void BM_HeavyFrame_Spread_Neon(benchmark::State& state) {
    heavyFrameAtLevel(state, render::KernelLevel::Neon);
}
void BM_HeavyFrame_Spread_Plain(benchmark::State& state) {
    heavyFrameAtLevel(state, render::KernelLevel::Scalar);
}
void BM_HeavyFrame_Spread_Pixman(benchmark::State& state) {
    heavyFramePixman(state, true);
}
void BM_HeavyFrame_Aligned(benchmark::State& state) {
    heavyFrame(state, false);
}
void BM_HeavyFrame_Aligned_Pixman(benchmark::State& state) {
    heavyFramePixman(state, false);
}
// The same frames with the rows shared out over every core (the single-core ones above are the
// figures the targets are about).
void BM_HeavyFrame_Spread_AllCores(benchmark::State& state) {
    heavyFrame(state, true, allCores());
}
void BM_HeavyFrame_Aligned_AllCores(benchmark::State& state) {
    heavyFrame(state, false, allCores());
}

// This thread's processor time: what a band costs, however long it waited for a core.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What two free cores would take: the frame drawn as the two-thread renderer splits it, one band
// after the other on this thread, the slower band's processor time counted (manual time). On a
// loaded machine the all-cores cases wait for cores; against the one-thread case's CPU time this
// is the split's own speed-up.
void heavyFrameSlowestBand(benchmark::State& state, bool spread, int bands) {
    bench::HeavyFrame frame = bench::makeHeavyFrame(spread);
    Framebuffer fb = Framebuffer::forScreen();
    SoftwareRenderer r(fb);
    drawFrame(r, frame);
    std::vector<render::RowBox> boxes;
    for (const DrawQuad& q : frame.quads) {
        render::QuadSetup setup;
        if (!render::setupQuad(q, fb.width(), fb.height(), fb.scale(), setup)) continue;
        const render::Map2& L = setup.toLocal;
        const bool copies = L.b == 0 && L.c == 0 && L.a == 1 && L.d == -1; // the frame's unturned quads
        boxes.push_back({setup.y0, setup.y1,
                         render::rowWork(setup.w, setup.h, 1 / std::fabs(L.a * L.d - L.b * L.c),
                                         setup.y1 - setup.y0, setup.x1 - setup.x0, copies)});
    }
    const std::vector<int> edges = render::balancedRowBands(boxes, fb.height(), bands);
    for (auto _ : state) {
        double slowest = 0;
        for (int t = 0; t < bands; ++t) {
            const double start = threadSeconds();
            r.setClip({0, edges[std::size_t(t)], fb.width(), edges[std::size_t(t) + 1]});
            drawFrame(r, frame);
            slowest = std::max(slowest, threadSeconds() - start);
        }
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
        state.SetIterationTime(slowest);
    }
    state.counters["bands"] = bands;
}
void BM_HeavyFrame_Spread_SlowestOfTwoBands(benchmark::State& state) {
    heavyFrameSlowestBand(state, true, 2);
}
void BM_HeavyFrame_Aligned_SlowestOfTwoBands(benchmark::State& state) {
    heavyFrameSlowestBand(state, false, 2);
}

// One large opaque picture turned 30 degrees: the bilinear loop's throughput on long spans.
void BM_Rotated_Opaque(benchmark::State& state) {
    Image img{256, 256, PixelBytes(256 * 256 * 4, 0)};
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = (i % 4 == 3) ? 255 : std::uint8_t(i * 7 / 4);
    RefPtr<Texture> tex = makeRef<Texture>(std::move(img), "big");
    Framebuffer fb = Framebuffer::forScreen();
    SoftwareRenderer r(fb);
    DrawQuad q;
    q.texture = tex.get();
    q.texRect = {{0, 0}, {256, 256}};
    const float rad = 30 * 3.14159265f / 180;
    q.transform = Affine::translation(384, 400) *
                  Affine{std::cos(rad), -std::sin(rad), std::sin(rad), std::cos(rad), 0, 0} *
                  Affine::translation(-128, -128);
    r.drawQuad(q);
    for (auto _ : state) {
        r.drawQuad(q);
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 256 * 256);
}
BENCHMARK(BM_Rotated_Opaque)->Unit(benchmark::kMicrosecond);

// The capture is the heavy salon frame itself, as the photo button would save it.
const Image& capturePicture() {
    static const Image picture = [] {
        bench::HeavyFrame frame = bench::makeHeavyFrame(true);
        Framebuffer fb = Framebuffer::forScreen();
        SoftwareRenderer r(fb);
        drawFrame(r, frame);
        return fb.image();
    }();
    return picture;
}

void captureEncode(benchmark::State& state, const PngEncodeOptions& options) {
    const Image& picture = capturePicture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        PngEncodeResult png = encodePng(picture, true, options);
        bytes = png.bytes.size();
        benchmark::DoNotOptimize(png.bytes.data());
    }
    state.counters["bytes"] = double(bytes);
}

void BM_CaptureEncode(benchmark::State& state) {
    captureEncode(state, PngEncodeOptions::capture());
}
void BM_CaptureEncode_Library(benchmark::State& state) {
    captureEncode(state, PngEncodeOptions::libraryDefaults());
}
// libdeflate's levels with the Up filter, and the adaptive filters at the capture level: the
// figures the capture settings were chosen by.
void BM_CaptureEncode_Level(benchmark::State& state) {
    captureEncode(state, {static_cast<int>(state.range(0)), PngFilter::Up});
}
void BM_CaptureEncode_Adaptive(benchmark::State& state) {
    captureEncode(state, {PngEncodeOptions::capture().compressionLevel, PngFilter::Adaptive});
}

void BM_Memcpy_Framebuffer(benchmark::State& state) {
    Framebuffer a = Framebuffer::forScreen(), b = Framebuffer::forScreen();
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.byteSize());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(a.byteSize()));
}

} // namespace

BENCHMARK(BM_HeavyFrame_Spread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrame_Spread_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrame_Spread_Sse2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrame_Spread_Neon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrame_Spread_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrame_Aligned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrame_Aligned_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrame_Spread_AllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeavyFrame_Aligned_AllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeavyFrame_Spread_SlowestOfTwoBands)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HeavyFrame_Aligned_SlowestOfTwoBands)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CaptureEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureEncode_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureEncode_Level)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureEncode_Adaptive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy_Framebuffer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
