// The heavy spread frame through the GLES renderer on Mesa's llvmpipe (an EGL context without a
// window), timed to glFinish, with all of llvmpipe's threads and with one; and our own side of
// it alone: turning the quads into vertices and draw calls.
#include "bench_content.h"

#include "gles/egl_offscreen.h"
#include "gles/gles_renderer.h"
#include "gles/quad_batch.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace engine;

// A context of its own for one benchmark, drawing into a screen-sized framebuffer object.
// llvmpipe reads LP_NUM_THREADS when EGL sets the display up, so it is set around open().
struct GpuScreen {
    gles::OffscreenContext context;
    GLuint fbo = 0, colour = 0;
    std::string why;

    explicit GpuScreen(const char* threads) {
        const char* before = std::getenv("LP_NUM_THREADS");
        const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
        if (threads) setenv("LP_NUM_THREADS", threads, 1);
        gles::OffscreenContext::releaseDisplay();
        const bool ok = context.open(&why) && gles::activate(&why);
        if (saved)
            setenv("LP_NUM_THREADS", saved->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
        if (!ok) return;
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDesignWidth, kDesignHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    }
    ~GpuScreen() {
        if (gles::active()) gles::deactivate();
    }
    bool ok() const { return fbo != 0; }

    void draw(const bench::HeavyFrame& frame) {
        Canvas& canvas = gles::beginWindowFrame(0, 0, kDesignWidth, kDesignHeight);
        for (const DrawQuad& q : frame.quads) canvas.drawQuad(q);
        gles::endWindowFrame();
    }
};

void heavyFrameGles(benchmark::State& state, const char* threads) {
    const bench::HeavyFrame frame = bench::makeHeavyFrame(true);
    GpuScreen gpu(threads);
    if (!gpu.ok()) {
        state.SkipWithError(gpu.why.c_str());
        return;
    }
    gpu.draw(frame); // uploads the textures, as the first real frame would
    glFinish();
    gles::resetStats();
    for (auto _ : state) {
        gpu.draw(frame);
        glFinish();
    }
    const double frames = double(state.iterations());
    state.counters["draw_calls"] = double(gles::stats().drawCalls) / frames;
    state.counters["quads"] = double(frame.quads.size());
    state.SetLabel(gles::rendererName());
}

void BM_HeavyFrame_Gles(benchmark::State& state) {
    heavyFrameGles(state, nullptr);
}
void BM_HeavyFrame_Gles_OneThread(benchmark::State& state) {
    heavyFrameGles(state, "1");
}

// Our own side: the quads turned into vertices and calls, no GL at all.
void BM_HeavyFrame_Gles_Batch(benchmark::State& state) {
    const bench::HeavyFrame frame = bench::makeHeavyFrame(true);
    gles::QuadBatch batch;
    batch.setTarget(kDesignWidth, kDesignHeight, 1.0f);
    std::size_t calls = 0;
    for (auto _ : state) {
        batch.clear();
        for (const DrawQuad& q : frame.quads) batch.add(q);
        calls = batch.calls().size();
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    state.counters["runs"] = double(calls); // texture or blend changes, before atlas pages join them
}

// Building the batch and issuing its GL calls, the GPU's work (glFinish) left out of the time.
// On llvmpipe the calls include the driver's own binning, so this is an upper bound of our side.
void BM_HeavyFrame_Gles_Issue(benchmark::State& state) {
    const bench::HeavyFrame frame = bench::makeHeavyFrame(true);
    GpuScreen gpu(nullptr);
    if (!gpu.ok()) {
        state.SkipWithError(gpu.why.c_str());
        return;
    }
    gpu.draw(frame);
    glFinish();
    for (auto _ : state) {
        gpu.draw(frame);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_HeavyFrame_Gles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeavyFrame_Gles_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeavyFrame_Gles_Batch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyFrame_Gles_Issue)->Unit(benchmark::kMicrosecond);
