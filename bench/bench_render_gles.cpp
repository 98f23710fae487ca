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
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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

// The floor our renderer is held to: the same frame drawn by a minimal hand-written GLES 2
// program, as someone would write it for just this content: one shader (sample, nothing else),
// the layers a texture each and the three locks side by side in one, each frame's corners
// worked out on the CPU (position and texture coordinate only) and drawn in five calls.
struct MinimalFrame {
    GLuint program = 0, buffer = 0;
    std::vector<GLuint> names;   // GL texture of each of the frame's textures
    std::vector<float> offsetU;  // where the texture starts in it (the lock strip), in texels
    std::vector<int> stripWidth; // the GL texture's width
    std::vector<float> vertices;

    static GLuint shader(GLenum type, const char* text) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        return s;
    }

    explicit MinimalFrame(const bench::HeavyFrame& frame) {
        program = glCreateProgram();
        glAttachShader(program,
                       shader(GL_VERTEX_SHADER,
                              "#version 100\n"
                              "attribute vec2 a_pos; attribute vec2 a_uv;\n"
                              "varying vec2 v_uv;\n"
                              "void main() { v_uv = a_uv; gl_Position = vec4(a_pos, 0.0, 1.0); }\n"));
        glAttachShader(program, shader(GL_FRAGMENT_SHADER,
                                       "#version 100\nprecision mediump float;\n"
                                       "uniform sampler2D u_tex; varying vec2 v_uv;\n"
                                       "void main() { gl_FragColor = texture2D(u_tex, v_uv); }\n"));
        glBindAttribLocation(program, 0, "a_pos");
        glBindAttribLocation(program, 1, "a_uv");
        glLinkProgram(program);
        glGenBuffers(1, &buffer);
        // The layers alone; the locks (24 x 300 each) side by side in one strip.
        std::vector<const Texture*> locks;
        GLuint strip = 0;
        for (const RefPtr<Texture>& t : frame.textures) {
            if (t->width() != 24) {
                GLuint name = 0;
                glGenTextures(1, &name);
                upload(name, t->width(), t->height(), t->image().pixels.data());
                names.push_back(name);
                offsetU.push_back(0);
                stripWidth.push_back(t->width());
                continue;
            }
            if (!strip) glGenTextures(1, &strip);
            names.push_back(strip);
            offsetU.push_back(float(24 * locks.size()));
            locks.push_back(t.get());
        }
        std::vector<std::uint8_t> pixels(std::size_t(24 * locks.size()) * 300 * 4);
        for (int y = 0; y < 300; ++y)
            for (std::size_t l = 0; l < locks.size(); ++l)
                std::memcpy(&pixels[(std::size_t(y) * 24 * locks.size() + l * 24) * 4],
                            locks[l]->image().row(y), 24 * 4);
        upload(strip, int(24 * locks.size()), 300, pixels.data());
        for (std::size_t i = stripWidth.size(); i < names.size(); ++i)
            stripWidth.push_back(int(24 * locks.size()));
    }
    static void upload(GLuint name, int w, int h, const std::uint8_t* pixels) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }

    void draw(const bench::HeavyFrame& frame, GLuint fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kDesignWidth, kDesignHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Which texture each quad shows, then two triangles of (x, y, u, v) per quad.
        vertices.clear();
        std::vector<std::size_t> textureOf;
        for (const DrawQuad& q : frame.quads) {
            std::size_t t = 0;
            while (frame.textures[t].get() != q.texture) ++t;
            textureOf.push_back(t);
            const float w = q.texRect.size.width, h = q.texRect.size.height, sw = float(stripWidth[t]);
            const float corners[6][2] = {{0, 0}, {w, 0}, {0, h}, {w, 0}, {w, h}, {0, h}};
            for (const auto& c : corners) {
                const Affine& A = q.transform;
                const float x = A.a * c[0] + A.c * c[1] + A.tx, y = A.b * c[0] + A.d * c[1] + A.ty;
                vertices.insert(vertices.end(),
                                {x / (kDesignWidth / 2.0f) - 1, y / (kDesignHeight / 2.0f) - 1,
                                 (c[0] + offsetU[t]) / sw, (h - c[1]) / h});
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        for (std::size_t first = 0; first < textureOf.size();) {
            std::size_t end = first + 1;
            while (end < textureOf.size() && names[textureOf[end]] == names[textureOf[first]]) ++end;
            glBindTexture(GL_TEXTURE_2D, names[textureOf[first]]);
            glDrawArrays(GL_TRIANGLES, GLint(first * 6), GLsizei((end - first) * 6));
            first = end;
        }
    }
};

void heavyFrameMinimal(benchmark::State& state, const char* threads) {
    const bench::HeavyFrame frame = bench::makeHeavyFrame(true);
    GpuScreen gpu(threads);
    if (!gpu.ok()) {
        state.SkipWithError(gpu.why.c_str());
        return;
    }
    MinimalFrame minimal(frame);
    minimal.draw(frame, gpu.fbo);
    glFinish();
    for (auto _ : state) {
        minimal.draw(frame, gpu.fbo);
        glFinish();
    }
    state.SetLabel(gles::rendererName());
}
void BM_HeavyFrame_Gles_Minimal(benchmark::State& state) {
    heavyFrameMinimal(state, nullptr);
}
void BM_HeavyFrame_Gles_Minimal_OneThread(benchmark::State& state) {
    heavyFrameMinimal(state, "1");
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

// The CPU column is the whole process's (llvmpipe's threads too): on a loaded machine the one-
// thread cases compare better by it than by the wall clock.
BENCHMARK(BM_HeavyFrame_Gles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HeavyFrame_Gles_OneThread)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_HeavyFrame_Gles_Minimal)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HeavyFrame_Gles_Minimal_OneThread)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_HeavyFrame_Gles_Batch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyFrame_Gles_Issue)->Unit(benchmark::kMicrosecond);
