#include "gles/gles_renderer.h"

#include "gles/gl_generation_p.h"
#include "gles/quad_batch.h"
#include "gles/texture_store.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/quad_mapping.h"
#include "engine/render_device.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace engine::gles {
namespace {

// Bumped whenever the context goes away (gl_generation_p.h).
std::uint64_t generation = 1;
// Running totals over all canvases since the last resetStats(), not figures for one frame.
FrameStats counters;

// Fixed slots, bound to the shader's names before linking, so flush() can set its pointers without
// querying the program.
enum Attribute : GLuint { kPosition = 0, kTexel = 1, kClamp = 2, kColour = 3 };

// The general shader: clamp to the quad's texel centres, bilinear sample, multiply.
const char* const kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texel;
attribute vec4 a_clamp;
attribute vec4 a_colour;
varying vec2 v_texel;
varying vec4 v_clamp;
varying vec4 v_colour;
void main() {
    v_texel = a_texel;
    v_clamp = a_clamp;
    v_colour = a_colour;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Texel positions need more than mediump's 10 bits once a picture is wider than a few texels.
const char* const kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform vec2 u_texelSize;
varying vec2 v_texel;
varying vec4 v_clamp;
varying vec4 v_colour;
void main() {
    vec2 t = clamp(v_texel, v_clamp.xy, v_clamp.zw) * u_texelSize;
    gl_FragColor = texture2D(u_texture, t) * v_colour;
}
)";

// Quads that show their whole picture (QuadShader::Whole): the GPU's edge clamp does the
// clamping, and texture coordinates are made per vertex.
const char* const kWholeVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texel;
attribute vec4 a_colour;
uniform vec2 u_texelSize;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    v_uv = a_texel * u_texelSize;
    v_colour = a_colour;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";
const char* const kWholeFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_colour;
}
)";

// ... and without tint or fading (QuadShader::WholeUntinted): the sample as it is.
const char* const kUntintedVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texel;
uniform vec2 u_texelSize;
varying vec2 v_uv;
void main() {
    v_uv = a_texel * u_texelSize;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";
const char* const kUntintedFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)";

struct ShaderSource {
    const char* vertex;
    const char* fragment;
};
// In QuadShader order.
constexpr ShaderSource kShaders[kQuadShaders] = {{kUntintedVertexShader, kUntintedFragmentShader},
                                                 {kWholeVertexShader, kWholeFragmentShader},
                                                 {kVertexShader, kFragmentShader}};

struct Program {
    GLuint name = 0;
    GLint texelSize = -1;
};

struct Shared {
    std::uint64_t made = 0; // generation the objects below belong to (0: none)
    Program programs[kQuadShaders];
    GLuint vertexBuffer = 0, indexBuffer = 0;
    GLint maxTextureSize = 0;
    std::string failure;
    bool loggedTooBig = false;

    bool current() const { return made == generation && programs[kQuadShaders - 1].name; }
    void forget() {
        made = 0;
        for (Program& p : programs) p = {};
        vertexBuffer = indexBuffer = 0;
    }
    void release() {
        if (made == generation) {
            for (const Program& p : programs)
                if (p.name) glDeleteProgram(p.name);
            if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
            if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
        }
        forget();
    }
};

Shared shared;

// Returns 0 with the driver's log in `error` when compilation fails; the failed shader is already
// deleted then.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// One program from its two shaders, the attributes at their fixed places; 0 with the reason.
GLuint link(const ShaderSource& source, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, source.vertex, error);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, source.fragment, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kTexel, "a_texel");
    glBindAttribLocation(p, kClamp, "a_clamp");
    glBindAttribLocation(p, kColour, "a_colour");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Makes the programs and buffers in the current context, once per context.
bool ensureShared() {
    if (shared.current()) return true;
    shared.forget();
    std::string error;
    for (int k = 0; k < kQuadShaders; ++k) {
        const GLuint p = link(kShaders[k], error);
        if (!p) {
            for (Program& made : shared.programs)
                if (made.name) glDeleteProgram(made.name);
            shared.forget();
            shared.failure = error;
            return false;
        }
        shared.programs[k].name = p;
        shared.programs[k].texelSize = glGetUniformLocation(p, "u_texelSize");
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &shared.maxTextureSize);

    // Two triangles per quad, corners (0,0) (w,0) (0,h) (w,h).
    std::vector<GLushort> indices(std::size_t(kMaxBatchQuads) * 6);
    for (int q = 0; q < kMaxBatchQuads; ++q) {
        const auto v = GLushort(q * 4);
        GLushort* i = &indices[std::size_t(q) * 6];
        i[0] = v;
        i[1] = GLushort(v + 1);
        i[2] = GLushort(v + 2);
        i[3] = GLushort(v + 1);
        i[4] = GLushort(v + 3);
        i[5] = GLushort(v + 2);
    }
    glGenBuffers(1, &shared.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &shared.vertexBuffer);
    shared.made = generation;
    shared.failure.clear();
    return true;
}

// Relies on ensureShared() having read the limit; before that it is 0 and no size fits.
bool fits(int w, int h) {
    return w > 0 && h > 0 && w <= shared.maxTextureSize && h <= shared.maxTextureSize;
}

// The texture's place on the GPU, uploaded now if it has none in this context.
TexturePlace place(const Texture& texture) {
    const std::uint64_t before = uploadCount();
    const TexturePlace p = placeTexture(texture, shared.maxTextureSize);
    counters.uploads += uploadCount() - before;
    if (!p.name && !shared.loggedTooBig) {
        logAt(LogLevel::Warning, "gles",
              "texture \"%s\" (%d x %d) is larger than this GPU takes (%d); it is not drawn",
              texture.name().c_str(), texture.width(), texture.height(), shared.maxTextureSize);
        shared.loggedTooBig = true;
    }
    return p;
}

class GlesCanvas;

// What a render target's canvas hands to other canvases to draw: its colour texture, which GL
// keeps bottom row first.
struct TargetPicture : GpuTextureData {
    explicit TargetPicture(GlesCanvas* o) : owner(o) {}
    GlesCanvas* owner; // null once the canvas is gone
};

// Quads a target canvas drew since its framebuffer was last brought up to date: drawn again over
// those pixels when the context that held the picture is lost. Past this many the picture is
// read back at the end of the pass instead (a long stroke of painting, about a read back every
// few seconds of fast drawing).
constexpr std::size_t kJournalQuads = 8192;

bool readBackEveryPass = false; // setReadBackEveryPass

// Every canvas over a framebuffer object, so that deactivate() can read their pictures back
// while their context is still current.
std::vector<GlesCanvas*>& targetCanvases() {
    static std::vector<GlesCanvas*> all;
    return all;
}

// A canvas that drops what it is given.
struct NoCanvas : Canvas {
    void drawQuad(const DrawQuad&) override {}
};

// A canvas over one GL framebuffer: the window's (name 0) or a framebuffer object of its own
// whose picture is kept in an engine framebuffer, read back into it only when asked.
class GlesCanvas : public TargetCanvas {
public:
    // The window: design space over a viewport of the given size.
    GlesCanvas() { batch_.setTarget(kDesignWidth, kDesignHeight, 1.0f); }
    // A framebuffer object of the framebuffer's size; `seed`: start from its pixels.
    GlesCanvas(Framebuffer& pixels, bool seed)
        : pixels_(&pixels), seed_(seed), width_(pixels.width()), height_(pixels.height()),
          scale_(pixels.scale()) {
        batch_.setTarget(pixels.width(), pixels.height(), pixels.scale());
        picture_ = makeRef<Texture>(width_, height_, "RenderTarget");
        picture_->setGpuData(std::make_unique<TargetPicture>(this));
        targetCanvases().push_back(this);
        if (seed_) inked_ = nonClearBounds(pixels);
    }
    ~GlesCanvas() override {
        if (picture_) {
            static_cast<TargetPicture*>(picture_->gpuData())->owner = nullptr;
            std::erase(targetCanvases(), this);
        }
        releaseObjects();
    }

    const RenderDevice* owningDevice() const override;

    // The window canvas draws into framebuffer `name` (the one bound when the frame began).
    void setWindow(GLuint name, int x, int y, int w, int h) {
        windowFbo_ = name;
        viewX_ = x;
        viewY_ = y;
        viewW_ = w;
        viewH_ = h;
    }
    // Points an off-screen canvas at another framebuffer of the same size.
    void rebind(Framebuffer& pixels) { pixels_ = &pixels; }
    // (By the size kept, since the framebuffer last drawn into may be gone.)
    bool sameSize(const Framebuffer& pixels) const {
        return pixels_ && width_ == pixels.width() && height_ == pixels.height() && scale_ == pixels.scale();
    }

    void drawQuad(const DrawQuad& quad) override {
        if (!batch_.add(quad) || !pixels_) return;
        // The pixels it may touch, from its corners (a pixel more on each side for the edges).
        const std::vector<QuadVertex>& v = batch_.vertices();
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (std::size_t i = v.size() - 4; i < v.size(); ++i) {
            const double x = (double(v[i].x) + 1) * 0.5 * width_, y = (1 - double(v[i].y)) * 0.5 * height_;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        // Clamped before turning into whole numbers: a quad far larger than the picture is kept.
        auto within = [](double at, int size) { return int(std::clamp(at, 0.0, double(size))); };
        const PixelRect r{within(std::floor(x0) - 1, width_), within(std::floor(y0) - 1, height_),
                          within(std::ceil(x1) + 1, width_), within(std::ceil(y1) + 1, height_)};
        pendingArea_ = unite(pendingArea_, r);
        inked_ = unite(inked_, r);
        pending_.push_back({quad, RefPtr<Texture>(const_cast<Texture*>(quad.texture))});
    }

    void clear(Color4B c) override {
        flush();
        // The framebuffer holds the colour too: nothing is ahead of it any more.
        forgetAhead();
        inked_ = c == Color4B{0, 0, 0, 0} ? PixelRect{} : PixelRect{0, 0, width_, height_};
        if (!bind()) return;
        // The window canvas may own only part of its framebuffer.
        if (!pixels_) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewX_, viewY_, viewW_, viewH_);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    void finish() override {
        flush();
        // Quads showing another target's picture cannot be drawn again later (that picture moves
        // on), and a journal past its length costs more than a read back.
        if (pixels_ && readBackEveryPass) ahead_ = {0, 0, width_, height_};
        if (pixels_ && (unrepeatable_ || journal_.size() > kJournalQuads || readBackEveryPass)) readAhead();
    }

    void readBack(Canvas& fallback) override {
        if (!pixels_ || ahead_.empty()) {
            forgetAhead();
            return;
        }
        if (readAhead()) return;
        if (made_ != generation || !contextIsCurrent()) {
            // The picture went with its context and no context is here to draw it again: the
            // fallback draws what was not read back over the framebuffer's pixels, and the next
            // context starts from those.
            for (const Drawn& d : journal_) fallback.drawQuad(d.quad);
            fbo_ = colour_ = 0;
            made_ = 0;
        }
        forgetAhead();
    }

    void pixelsWritten(PixelRect r) override {
        inked_ = unite(inked_, r);
        if (!pixels_ || r.empty() || made_ != generation || !colour_ || !contextIsCurrent()) return;
        // GL keeps the bottom row first.
        const int w = r.x1 - r.x0, h = r.y1 - r.y0;
        const std::size_t rowBytes = std::size_t(w) * 4;
        std::vector<std::uint8_t> rows(rowBytes * std::size_t(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(&rows[std::size_t(h - 1 - y) * rowBytes],
                        pixels_->row(r.y0 + y) + std::size_t(r.x0) * 4, rowBytes);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, height_ - r.y1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    }

    const Texture* picture() override { return picture_.get(); }
    // Where the picture may not be clear (every pixel outside is 0, 0, 0, 0).
    const PixelRect& inked() const { return inked_; }

    // The colour texture as a picture for another canvas (made again first after a loss).
    TexturePlace placeAsPicture() {
        if (!pixels_ || !bind()) return {};
        return {colour_, 0, 0, width_, height_};
    }

    // Reads back what was drawn since the framebuffer was last brought up to date; false when
    // the picture cannot be read (no context, or it cannot be made again).
    bool readAhead() {
        if (!pixels_) return false;
        if (ahead_.empty()) {
            forgetAhead();
            return true;
        }
        if (!contextIsCurrent() || !bind()) return false;
        const PixelRect r = ahead_;
        const int w = r.x1 - r.x0, h = r.y1 - r.y0;
        const std::size_t rowBytes = std::size_t(w) * 4;
        std::vector<std::uint8_t> bottomUp(rowBytes * std::size_t(h));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(r.x0, height_ - r.y1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels_->row(r.y0 + y) + std::size_t(r.x0) * 4,
                        &bottomUp[std::size_t(h - 1 - y) * rowBytes], rowBytes);
        if (seed_) { // a render target's (a shot of the screen reads its frame each time)
            ++counters.readBacks;
            counters.readBackBytes += rowBytes * std::size_t(h);
        }
        forgetAhead();
        return true;
    }

    void flush() {
        if (batch_.empty()) return;
        const bool drawn = ensureShared() && issue(batch_);
        batch_.clear();
        if (drawn && pixels_) {
            ahead_ = unite(ahead_, pendingArea_);
            for (Drawn& d : pending_) journal_.push_back(std::move(d));
        }
        pending_.clear();
        pendingArea_ = {};
    }

private:
    struct Drawn {
        DrawQuad quad;
        RefPtr<Texture> hold; // the quad's picture, kept for drawing it again
    };

    static PixelRect unite(PixelRect a, PixelRect b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }

    // The pixels of a framebuffer that are not (0, 0, 0, 0), found a row at a time (a new
    // target is clear all over, and that is the common case).
    static PixelRect nonClearBounds(const Framebuffer& fb) {
        PixelRect r{fb.width(), fb.height(), 0, 0};
        const std::size_t rowBytes = std::size_t(fb.width()) * 4;
        const std::vector<std::uint8_t> clearRow(rowBytes, 0);
        for (int y = 0; y < fb.height(); ++y) {
            const std::uint8_t* row = fb.row(y);
            if (std::memcmp(row, clearRow.data(), rowBytes) == 0) continue;
            std::size_t first = 0;
            while (first < rowBytes && row[first] == 0) ++first;
            if (first == rowBytes) continue;
            std::size_t last = rowBytes;
            while (row[last - 1] == 0) --last;
            r = {std::min(r.x0, int(first / 4)), std::min(r.y0, y), std::max(r.x1, int((last + 3) / 4)),
                 std::max(r.y1, y + 1)};
        }
        return r.empty() ? PixelRect{} : r;
    }

    void forgetAhead() {
        ahead_ = {};
        journal_.clear();
        unrepeatable_ = false;
    }

    // Where a run's texture is: its upload, or another target's picture (upside down, with the
    // owner to ask where it is not clear).
    TexturePlace whereIs(const Texture& texture, const GlesCanvas*& picture) {
        picture = nullptr;
        if (auto* p = dynamic_cast<TargetPicture*>(texture.gpuData())) {
            unrepeatable_ = true;
            picture = p->owner;
            return p->owner ? p->owner->placeAsPicture() : TexturePlace{};
        }
        return place(texture);
    }

    // The viewport's lower-left corner and size in GL's window coordinates.
    PixelRect viewport() const {
        return pixels_ ? PixelRect{0, 0, width_, height_}
                       : PixelRect{viewX_, viewY_, viewX_ + viewW_, viewY_ + viewH_};
    }

    // A quad showing a target's picture changes nothing where the picture is clear, when its blend
    // keeps the screen under clear pixels: the pixels it can change there, in GL's window
    // coordinates (the whole viewport when that cannot be said; empty when it changes none). The
    // quad is still drawn whole, the scissor only leaves out pixels that would not change, so
    // every pixel drawn is the one the whole quad gives. A painting canvas is mostly clear.
    PixelRect reachOf(const QuadVertex* corners, const GlesCanvas& owner, BlendFunc how) const {
        const PixelRect view = viewport();
        const bool clearKeepsScreen = how.dst == blend::ONE_MINUS_SRC_ALPHA || how.dst == blend::ONE ||
                                      how.dst == blend::ONE_MINUS_SRC_COLOR;
        if (!clearKeepsScreen) return view;
        const PixelRect& inked = owner.inked();
        if (inked.empty()) return {};
        // Texel space (top row first) to normalised device coordinates, from three corners.
        const QuadVertex &o = corners[0], &a = corners[1], &b = corners[2];
        const double au = a.u - o.u, av = a.v - o.v, bu = b.u - o.u, bv = b.v - o.v;
        const double det = au * bv - bu * av;
        if (!(std::fabs(det) > 1e-12)) return view;
        // Two texels round the picture's non-clear part: as far as bilinear sampling reaches.
        constexpr double kMargin = 2;
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (double u : {inked.x0 - kMargin, inked.x1 + kMargin}) {
            for (double v : {inked.y0 - kMargin, inked.y1 + kMargin}) {
                const double du = u - o.u, dv = v - o.v;
                const double s = (du * bv - bu * dv) / det, t = (au * dv - du * av) / det;
                const double x = o.x + (a.x - o.x) * s + (b.x - o.x) * t,
                             y = o.y + (a.y - o.y) * s + (b.y - o.y) * t;
                const double wx = view.x0 + (x + 1) * 0.5 * (view.x1 - view.x0);
                const double wy = view.y0 + (y + 1) * 0.5 * (view.y1 - view.y0);
                x0 = std::min(x0, wx);
                x1 = std::max(x1, wx);
                y0 = std::min(y0, wy);
                y1 = std::max(y1, wy);
            }
        }
        if (!(x1 - x0 < 1e7 && y1 - y0 < 1e7)) return view;
        auto within = [](double v, int lo, int hi) { return int(std::clamp(v, double(lo), double(hi))); };
        const PixelRect r{
            within(std::floor(x0) - 1, view.x0, view.x1), within(std::floor(y0) - 1, view.y0, view.y1),
            within(std::ceil(x1) + 1, view.x0, view.x1), within(std::ceil(y1) + 1, view.y0, view.y1)};
        return r.empty() ? PixelRect{} : r;
    }

    // Issues a batch's draw calls into this canvas's framebuffer; false when it cannot be bound.
    bool issue(QuadBatch& batch) {
        // Where each run's texture is, its texel coordinates moved there, and neighbouring runs
        // that share a GL texture and blend joined into one call. First of all, since making
        // another target's picture again binds its framebuffer.
        struct Call {
            TexturePlace where;
            BlendFunc blend;
            QuadShader shader;
            int firstQuad, quads;
            PixelRect scissor; // empty: none
        };
        std::vector<Call> calls;
        std::vector<QuadVertex>& vertices = batch.vertices();
        for (const DrawCall& run : batch.calls()) {
            const GlesCanvas* picture = nullptr;
            const TexturePlace where = whereIs(*run.texture, picture);
            if (!where.name) continue;
            const bool upsideDown = picture != nullptr;
            PixelRect scissor;
            if (picture && run.quads == 1) {
                scissor = reachOf(&vertices[std::size_t(run.firstQuad) * 4], *picture, run.blend);
                if (scissor.empty()) continue; // clear all over: nothing to draw
                if (scissor == viewport()) scissor = {};
            }
            if (where.offsetX != 0 || where.offsetY != 0 || upsideDown) {
                const float h = float(where.height);
                for (int v = run.firstQuad * 4, end = (run.firstQuad + run.quads) * 4; v < end; ++v) {
                    QuadVertex& q = vertices[std::size_t(v)];
                    q.u += where.offsetX;
                    q.minU += where.offsetX;
                    q.maxU += where.offsetX;
                    q.v += where.offsetY;
                    q.minV += where.offsetY;
                    q.maxV += where.offsetY;
                    if (upsideDown) {
                        const float minV = q.minV;
                        q.v = h - q.v;
                        q.minV = h - q.maxV;
                        q.maxV = h - minV;
                    }
                }
            }
            if (!calls.empty() && scissor.empty() && calls.back().scissor.empty()) {
                Call& last = calls.back();
                if (last.where.name == where.name && last.blend == run.blend &&
                    last.firstQuad + last.quads == run.firstQuad &&
                    last.quads + run.quads <= kMaxBatchQuads) {
                    last.quads += run.quads;
                    last.shader = heavier(last.shader, run.shader);
                    continue;
                }
            }
            calls.push_back({where, run.blend, run.shader, run.firstQuad, run.quads, scissor});
        }
        if (!bind()) return false;
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DITHER);
        glBindBuffer(GL_ARRAY_BUFFER, shared.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared.indexBuffer);
        for (GLuint a : {kPosition, kTexel, kClamp, kColour}) glEnableVertexAttribArray(a);
        const Program* inUse = nullptr;
        for (const Call& call : calls) {
            const Program& program = shared.programs[int(call.shader)];
            if (inUse != &program) {
                glUseProgram(program.name);
                inUse = &program;
            }
            glBindTexture(GL_TEXTURE_2D, call.where.name);
            glBlendFunc(call.blend.src, call.blend.dst);
            glUniform2f(program.texelSize, 1.0f / float(call.where.width), 1.0f / float(call.where.height));
            const auto base = std::uintptr_t(std::size_t(call.firstQuad) * 4 * sizeof(QuadVertex));
            auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
            glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                                  at(offsetof(QuadVertex, x)));
            glVertexAttribPointer(kTexel, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                                  at(offsetof(QuadVertex, u)));
            glVertexAttribPointer(kClamp, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                                  at(offsetof(QuadVertex, minU)));
            glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                                  at(offsetof(QuadVertex, r)));
            if (!call.scissor.empty()) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(call.scissor.x0, call.scissor.y0, call.scissor.x1 - call.scissor.x0,
                          call.scissor.y1 - call.scissor.y0);
            }
            glDrawElements(GL_TRIANGLES, call.quads * 6, GL_UNSIGNED_SHORT, nullptr);
            if (!call.scissor.empty()) glDisable(GL_SCISSOR_TEST);
            ++counters.drawCalls;
            counters.quads += std::uint64_t(call.quads);
        }
        return true;
    }

    // Binds the framebuffer and viewport, making the GL objects first where needed.
    bool bind() {
        if (!ensureShared()) return false;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); // the host may have left it otherwise
        if (!pixels_) {
            glBindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
            glViewport(viewX_, viewY_, viewW_, viewH_);
            return true;
        }
        if (made_ != generation || !fbo_) {
            fbo_ = colour_ = 0; // any older names belong to a lost context
            if (!makeObjects()) return false;
            drawJournalAgain();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, pixels_->width(), pixels_->height());
        return true;
    }

    // After a loss the new framebuffer object starts from the framebuffer's pixels; what was
    // drawn since they were read is drawn over them again, in order, as it was the first time.
    void drawJournalAgain() {
        if (journal_.empty()) return;
        QuadBatch again;
        again.setTarget(width_, height_, scale_);
        for (const Drawn& d : journal_) again.add(d.quad);
        issue(again);
    }

    bool makeObjects() {
        const int w = pixels_->width(), h = pixels_->height();
        if (!fits(w, h)) return false;
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        // Linear: the picture is also sampled by other canvases, like any texture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        std::vector<std::uint8_t> upright;
        if (seed_) {
            // GL keeps the bottom row first.
            upright.resize(pixels_->byteSize());
            const std::size_t rowBytes = std::size_t(w) * 4;
            for (int y = 0; y < h; ++y)
                std::memcpy(&upright[std::size_t(h - 1 - y) * rowBytes], pixels_->row(y), rowBytes);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     seed_ ? upright.data() : nullptr);
        noteGpuBytes(std::ptrdiff_t(w) * h * 4, generation);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        made_ = generation;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            logAt(LogLevel::Error, "gles",
                  "a %d x %d framebuffer object is not complete; the picture is not drawn", w, h);
            releaseObjects();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        return true;
    }

    void releaseObjects() {
        if (made_ == generation) {
            if (fbo_) glDeleteFramebuffers(1, &fbo_);
            if (colour_) {
                glDeleteTextures(1, &colour_);
                noteGpuBytes(-std::ptrdiff_t(width_) * height_ * 4, made_);
            }
        }
        fbo_ = colour_ = 0;
        made_ = 0;
    }

    QuadBatch batch_;
    Framebuffer* pixels_ = nullptr;
    bool seed_ = false;
    int width_ = 0, height_ = 0;
    float scale_ = 1;
    int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
    GLuint windowFbo_ = 0;
    GLuint fbo_ = 0, colour_ = 0;
    std::uint64_t made_ = 0;
    RefPtr<Texture> picture_;
    // Given but not flushed yet, and where they may land.
    std::vector<Drawn> pending_;
    PixelRect pendingArea_;
    // Drawn since the framebuffer was last brought up to date, and where (see kJournalQuads).
    std::vector<Drawn> journal_;
    PixelRect ahead_;
    bool unrepeatable_ = false; // the journal shows another target's picture
    PixelRect inked_;           // where the picture may not be clear
};

class Device : public RenderDevice {
public:
    void renderScene(Framebuffer& screen, Color4B clear) override {
        if (screen.empty()) return;
        if (!screen_ || !screen_->sameSize(screen)) screen_ = std::make_unique<GlesCanvas>(screen, false);
        screen_->rebind(screen);
        screen.clear(clear);
        screen_->clear(screen.pixel(0, 0));
        Director::get().drawScene(*screen_);
        screen_->finish();
        NoCanvas lost; // without a context there is no frame to read
        screen_->readBack(lost);
    }

    std::unique_ptr<TargetCanvas> openTarget(Framebuffer& pixels) override {
        // Seeded, so new quads are blended over what the framebuffer already shows. The result
        // gets back there only through finish().
        return std::make_unique<GlesCanvas>(pixels, true);
    }

    GlesCanvas& beginWindow(int x, int y, int w, int h, Color4B clear) {
        // The host may be drawing into a framebuffer object of its own, so the current binding is
        // taken rather than 0.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        window_.setWindow(GLuint(bound), x, y, w, h);
        const std::uint32_t a = clear.a;
        // The channels are scaled by alpha first, because clear() writes the colour just as it is
        // given.
        window_.clear({mulRound255(clear.r, a), mulRound255(clear.g, a), mulRound255(clear.b, a), clear.a});
        return window_;
    }
    // Only sends the collected quads to GL; showing the frame is left to the host.
    void endWindow() { window_.flush(); }

    void dropCanvases() { screen_.reset(); }

private:
    GlesCanvas window_;
    std::unique_ptr<GlesCanvas> screen_;
};

Device& device() {
    static Device d;
    return d;
}

const RenderDevice* GlesCanvas::owningDevice() const {
    return &device();
}

bool isActive = false;

} // namespace

std::uint64_t contextGeneration() {
    return generation;
}

namespace {
std::size_t gpuLive = 0, gpuPeak = 0;
std::uint64_t gpuCounted = 1; // the context those bytes belong to
} // namespace

void noteGpuBytes(std::ptrdiff_t bytes, std::uint64_t madeIn) {
    if (gpuCounted != generation) {
        gpuLive = 0; // the last context's memory went with it
        gpuCounted = generation;
    }
    if (madeIn != generation) return;
    gpuLive = std::size_t(std::ptrdiff_t(gpuLive) + bytes);
    gpuPeak = std::max(gpuPeak, gpuLive);
}

GpuMemory gpuMemory() {
    noteGpuBytes(0, generation);
    return {gpuLive, gpuPeak};
}
void nextContextGeneration() {
    ++generation;
}

// glGetString returns null without a current context; asking EGL afterwards only chooses the
// message. A version such as "OpenGL ES 3.2" passes with 3, while desktop GL strings lack the
// prefix and fail.
bool contextIsCurrent(std::string* why) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        if (why)
            *why = eglGetCurrentContext() == EGL_NO_CONTEXT ? "no EGL context is current on this thread"
                                                            : "the current context reports no GL version";
        return false;
    }
    constexpr const char* kEs = "OpenGL ES ";
    if (std::strncmp(version, kEs, std::strlen(kEs)) != 0 || std::atoi(version + std::strlen(kEs)) < 2) {
        if (why) *why = std::string("the current context is not GLES 2 or later (\"") + version + "\")";
        return false;
    }
    return true;
}

std::string rendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Looks for a known name anywhere in the string, since drivers add details after it. The match is
// case-sensitive.
bool isSoftwareDriver(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// The device is installed only once the shared objects exist, so a failure leaves the engine's
// current device in place.
bool activate(std::string* why) {
    if (!contextIsCurrent(why)) return false;
    if (!ensureShared()) {
        if (why) *why = shared.failure;
        return false;
    }
    isActive = true;
    setRenderDevice(&device());
    return true;
}

void deactivate() {
    // Pictures drawn since they were last read come back to their framebuffers while they can.
    if (contextIsCurrent())
        for (GlesCanvas* c : targetCanvases()) c->readAhead();
    if (renderDevice() == &device()) setRenderDevice(nullptr);
    // Without the context current its objects are only forgotten.
    if (!contextIsCurrent()) ++generation;
    device().dropCanvases();
    shared.release();
    releaseAtlasPages();
    isActive = false;
    // Textures still holding names from this context must not delete them in another one.
    ++generation;
}

bool active() {
    return isActive;
}

void contextLost() {
    ++generation;
    shared.forget();
    // The atlas pages stay listed: the first picture placed in the new context makes them again
    // with the same layout (texture_store.cpp), and their old names are never touched.
}

void drawRunningScene(int viewportWidth, int viewportHeight, Color4B clear) {
    drawRunningScene(0, 0, viewportWidth, viewportHeight, clear);
}

void drawRunningScene(int x, int y, int viewportWidth, int viewportHeight, Color4B clear) {
    Director::get().drawScene(beginWindowFrame(x, y, viewportWidth, viewportHeight, clear));
    endWindowFrame();
}

// Returns the device's own window canvas, the same one each time. Quads added to it stay in the
// batch until endWindowFrame() flushes them.
Canvas& beginWindowFrame(int x, int y, int viewportWidth, int viewportHeight, Color4B clear) {
    return device().beginWindow(x, y, viewportWidth, viewportHeight, clear);
}

void endWindowFrame() {
    device().endWindow();
}

void setReadBackEveryPass(bool on) {
    readBackEveryPass = on;
}

// Reads from the framebuffer bound at the moment and returns the rows top first. A width or height
// of zero or less gives an empty image without a GL call.
Image readPixels(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // The cast comes first so that the whole product is computed in size_t and not in int.
    image.pixels.resize(std::size_t(width) * height * 4);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t rowBytes = std::size_t(width) * 4;
    // GL delivers the bottom row first: with height 4, image row 0 comes from row 3 of the buffer.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.row(y), &bottomUp[std::size_t(height - 1 - y) * rowBytes], rowBytes);
    return image;
}

// The reference stays tied to the live counters, so a caller that wants to compare two moments
// must copy the values.
const FrameStats& stats() {
    return counters;
}
void resetStats() {
    counters = {};
}

} // namespace engine::gles
