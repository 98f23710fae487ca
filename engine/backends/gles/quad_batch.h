// The CPU side of the GLES renderer: DrawQuads turned into vertices and a list of draw calls,
// with no GL call made. Kept apart so its cost can be measured and its rules tested alone.
//
// - Quads are rejected exactly as the software renderer rejects them (the same set-up code).
// - One run per stretch of quads with the same texture and blend, in the order given; a run is
//   also cut at kMaxBatchQuads so 16-bit indices always reach. The renderer joins neighbouring
//   runs whose textures share a GL texture (an atlas page) into one draw call.
// - A quad covers only the part of its picture that can show ink (Texture::inkBounds, a texel
//   beyond it on each side) when its blend leaves the destination alone under a clear source
//   pixel: the pixels cut away could only have sampled clear texels, so they would not have
//   changed. A quad with no ink in view keeps its place in the batch with no area.
// - Vertices are in normalised device coordinates of a width x height picture (design point
//   (x, y) at pixel (x * scale, height - y * scale), y down, so the top of the picture is
//   +1), with texel-space coordinates, the texel clamp box and the colour multipliers.
// - A pixel whose centre falls exactly on a quad's edge is in or out by each GPU's own tie rule,
//   which goes by the edge's place on the screen (and differs between window and framebuffer
//   object on some drivers); the software renderer goes by the quad's own axes (local x = 0 and
//   y = 0 in, the far sides out). Each quad is moved by kEdgeNudge pixels along its own -x and
//   -y axes, with its texel coordinates worked out at the moved corners, so such centres fall
//   on the renderer's side on any GPU with 7 or more subpixel bits, and every pixel still
//   samples where it would there. Centres closer than that to an edge (but not on it) may move
//   to the other side: a rare edge pixel, never a shifted picture.
#pragma once

#include "engine/canvas.h"

#include <cstdint>
#include <vector>

namespace engine::gles {

inline constexpr int kMaxBatchQuads = 16384;
inline constexpr double kEdgeNudge = 1.0 / 128;

struct QuadVertex {
    float x, y;                   // normalised device coordinates
    float u, v;                   // texel space (texel centres at .5)
    float minU, minV, maxU, maxV; // the clamp box of texel centres
    std::uint8_t r, g, b, a;      // tint x opacity, opacity (0..255)
};
static_assert(sizeof(QuadVertex) == 36);

// Which fragment work a run of quads needs. A quad that shows its whole picture samples nothing
// the GPU's own edge clamp (or the atlas border, which repeats the edge texels) does not already
// keep inside the picture, so it skips the clamp to its texel centres and carries no clamp box;
// one without a tint or fading skips the colour multiply too. Fewer varyings and less per-pixel
// arithmetic: on a CPU rasteriser (llvmpipe) that is most of a frame. Each shader also draws
// every quad a lighter one could, so a run (and two runs joined into one call) takes the
// heaviest its quads need and is never cut for a lighter shader.
enum class QuadShader { WholeUntinted, Whole, Clamped };
inline constexpr int kQuadShaders = 3;
inline QuadShader heavier(QuadShader a, QuadShader b) {
    return a < b ? b : a;
}

struct DrawCall {
    const Texture* texture = nullptr;
    BlendFunc blend;
    QuadShader shader = QuadShader::Clamped;
    int firstQuad = 0, quads = 0;
};

class QuadBatch {
public:
    // The picture the vertices are for (see above).
    void setTarget(int width, int height, float scale);
    // Adds the quad (or drops it, as the software renderer would); returns whether it was kept.
    bool add(const DrawQuad& quad);
    void clear();

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    // For moving texel coordinates into where each texture landed on the GPU.
    std::vector<QuadVertex>& vertices() { return vertices_; }
    const std::vector<DrawCall>& calls() const { return calls_; }
    bool empty() const { return calls_.empty(); }
    std::uint64_t rejected() const { return rejected_; }

private:
    int width_ = 0, height_ = 0;
    float scale_ = 1;
    std::vector<QuadVertex> vertices_;
    std::vector<DrawCall> calls_;
    std::uint64_t rejected_ = 0;
};

} // namespace engine::gles
