// The GLES 2 renderer: the drawing interface of render.h on a GPU, through the GLES 2 context
// current on the calling thread (the host's renderer thread, the desktop window, or an
// off-screen EGL context).
//
// Contract
// - Same conventions as the software renderer (render.h): coverage, bilinear sampling clamped
//   to the quad's texture rectangle, tint and opacity, every blend factor with the same
//   fallback, premultiplied textures, the same rejected quads (quad_batch.h). The pixels differ
//   from the software renderer's by rounding: the GPU's bilinear weights and blending work at
//   their own precision. Pixels whose centre lies within kEdgeNudge of a quad's edge may fall on
//   the other side of it.
// - Textures are uploaded on their first draw and kept with the texture (Texture::gpuData);
//   the GL texture is deleted when the engine texture goes, if its context is still the live one.
// - Quads are drawn in the order given, one draw call per run with the same texture and blend.
// - Render targets (installed with activate()) draw into framebuffer objects and keep their
//   picture there: it is read back into their own framebuffer, upright, only when its pixels
//   are wanted (render_device.h), and then only the rectangle drawn over since the last read.
//   The frames show a target straight from its framebuffer object.
// - Context loss: contextLost() forgets every GL object made so far without touching it (its
//   names belong to a context that is gone); each is made again, from the engine's own pixels,
//   the first time it is needed: a render target from its framebuffer with the quads drawn
//   since it was last read drawn over it again, a picture whose CPU copy was let go
//   (texture.h) decoded again from its file. No stale name is ever used or deleted. Atlas pictures go back
//   to the places they had (texture_store.h), so the frames after a loss are the frames before.
// - All calls on the thread whose context is current; the GL state the renderer needs is set
//   at every flush, so other GL code may run in between.
#pragma once

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/framebuffer.h"
#include "engine/texture.h"

#include <cstdint>
#include <string>

namespace engine::gles {

// True when a GLES context of version 2 or later is current on this thread; otherwise false
// with the reason in `why`.
bool contextIsCurrent(std::string* why = nullptr);

// The GL_RENDERER text of the current context ("" without one).
std::string rendererName();
// True for drivers that rasterise on the CPU (llvmpipe, softpipe, swrast).
bool isSoftwareDriver(const std::string& rendererName);

// Builds the renderer's GL objects in the current context and installs it as the engine's
// render device (render_device.h): renderRunningScene and render targets then draw through
// GLES. False, with the reason, when there is no usable context or a shader fails; the engine
// then keeps the software renderer.
bool activate(std::string* why = nullptr);
// Puts the software renderer back (GL objects are released if the context is still current).
void deactivate();
bool active();

// The current context was thrown away and a new one is (or will be) current: see above.
void contextLost();

// Draws the running scene into the framebuffer bound now (0: the window) with a viewport of
// viewportWidth x viewportHeight pixels, the design space stretched over all of it, cleared to
// the straight colour first.
void drawRunningScene(int viewportWidth, int viewportHeight, Color4B clear = {0, 0, 0, 255});
// The same into part of the framebuffer: the viewport's lower-left corner at (x, y) in GL's
// window coordinates (rows counted from the bottom); only the viewport is cleared.
void drawRunningScene(int x, int y, int viewportWidth, int viewportHeight, Color4B clear = {0, 0, 0, 255});
// The same in two halves, for drawing other quads that way (the benchmarks): the canvas takes
// design-space quads until endWindowFrame() issues them.
Canvas& beginWindowFrame(int x, int y, int viewportWidth, int viewportHeight, Color4B clear = {0, 0, 0, 255});
void endWindowFrame();

// How render targets were kept before they stayed on the GPU: the whole picture read back at
// the end of every pass. Only for measuring the difference (bench_design); off by default.
void setReadBackEveryPass(bool on);

// The bound framebuffer's pixels, top row first (glReadPixels, rows turned over).
Image readPixels(int width, int height);

struct FrameStats {
    std::uint64_t drawCalls = 0;
    std::uint64_t quads = 0;
    std::uint64_t uploads = 0;       // textures uploaded
    std::uint64_t readBacks = 0;     // render targets' pictures read back into their pixels
    std::uint64_t readBackBytes = 0; // and their bytes
};
// The GPU memory of the current context's textures (atlas pages whole, pictures of their own,
// render targets' framebuffer objects), and the most there has been.
struct GpuMemory {
    std::size_t liveBytes = 0;
    std::size_t peakBytes = 0;
};
GpuMemory gpuMemory();

// What was drawn since the last reset (every canvas of the renderer counts).
const FrameStats& stats();
void resetStats();

} // namespace engine::gles
