// Which parts of the screen two frames may draw differently, from their lists of quads alone.
//
// A pixel's colour is the clear colour blended with every quad that covers it, in order, and
// a quad's effect on a pixel depends only on the quad and the pixel. So where the quads whose
// boxes hold a pixel are the same, in the same order, in both frames, the pixel is the same.
// The frames are matched quad by quad on everything that decides their pixels (the signature);
// the boxes of the quads left unmatched, or matched out of order, are the damage.
#pragma once

#include "engine/canvas.h"
#include "engine/framebuffer.h"

#include <cstdint>
#include <vector>

namespace engine::render {

// Everything about a quad that decides its pixels, packed with no padding so that two are
// compared as bytes (floats bit for bit: a changed -0 or NaN only costs a redraw).
struct QuadSignature {
    std::uint64_t texture = 0; // Texture::serial()
    float texRect[4] = {};
    float transform[6] = {};
    std::uint32_t blendSrc = 0, blendDst = 0;
    std::uint8_t tint[3] = {}, opacity = 0, flipX = 0, flipY = 0, unused[2] = {};

    explicit QuadSignature(const DrawQuad& quad);
    bool operator==(const QuadSignature& o) const;
    std::uint64_t hash() const;
};
static_assert(sizeof(QuadSignature) == 64, "no padding between the fields");

// The pixels a quad may touch on a width x height framebuffer of `scale` pixels per design
// unit: the box of its corners with a pixel to spare on each side, cut to the framebuffer
// (every pixel the renderer covers lies inside). Empty when it touches none (off-screen,
// degenerate or not finite).
PixelRect quadBox(const QuadSignature& quad, int width, int height, float scale);

// A frame's quads in drawing order, with their boxes worked out when first needed.
class QuadList {
public:
    void assign(const std::vector<DrawQuad>& quads);
    std::size_t size() const { return sigs_.size(); }
    const QuadSignature& operator[](std::size_t i) const { return sigs_[i]; }
    const PixelRect& box(std::size_t i, const Framebuffer& fb);

private:
    std::vector<QuadSignature> sigs_;
    std::vector<PixelRect> boxes_;
    std::vector<std::uint8_t> known_;
};

// Appends to `damage` the boxes (in `fb`'s pixels) of the quads of `before` and `after` that
// may make the two frames differ. Nothing is appended when the lists are the same.
void diffFrames(QuadList& before, QuadList& after, const Framebuffer& fb, std::vector<PixelRect>& damage);

// Turns boxes into at most `most` rectangles that cover them all, none overlapping another,
// cut to `bounds`: boxes that overlap, or whose joint rectangle costs little more than the two,
// are joined; then the pairs that add the least area until few enough are left.
std::vector<PixelRect> mergeDamage(const std::vector<PixelRect>& boxes, const PixelRect& bounds,
                                   std::size_t most);

} // namespace engine::render
