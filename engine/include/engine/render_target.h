// RenderTarget: an off-screen picture that nodes are drawn into, and that shows in the scene.
//
// Contract
// - A target is width x height pixels of premultiplied RGBA8 (framebuffer.h), starting fully
//   transparent; `scale` pixels per design unit (1 unless asked). Sizes outside 1..16384 per
//   side give an empty target that draws and saves nothing.
// - Drawing: begin() (or beginWithClear) ... visitNode(node) ... end(). A pass keeps what is
//   already there, so a picture can be built up over many passes (the decoration screen paints
//   dab by dab and erases with the ZERO / ONE_MINUS_SRC_ALPHA blend). visitNode draws the node
//   and its children as its own parent would (its transform relative to the parent, as if the
//   parent sat at the origin untransformed): a scene, or a child of a layer at the origin, lands
//   where it shows on screen. Design point (x, y) is pixel (x * scale, height - y * scale). A
//   visitNode outside begin/end still draws.
// - In the scene the target is a node like a sprite: content size width/scale x height/scale,
//   anchor (0.5, 0.5), so placed at the window centre a window-sized target covers the window.
//   It shows its pixels as they were at the last end() (or clear); drawing a target into itself
//   is allowed and uses that snapshot.
// - newImage() reads the pixels back right side up (top row first), premultiplied.
// - saveToFile(path, withAlpha) writes a PNG (png_writer.h: RGBA with straight alpha, or RGB
//   composited over black) atomically; a relative path is taken inside the writable folder
//   (files.h). Returns false, with one logged reason, when nothing complete was written.
// - With a render device installed (render_device.h) the passes draw through it and the picture
//   stays on the device: newImage(), framebuffer(), saveToFile(), writePixels() and a software
//   canvas drawing the target first read back what the device drew since the last time, so
//   everything above reads the same either way; the device's own frames show the target
//   straight from its copy, without a read back or an upload.
// - Single-threaded, like every node.
#pragma once

#include "engine/framebuffer.h"
#include "engine/node.h"
#include "engine/render.h"
#include "engine/render_device.h"

#include <memory>
#include <string>

namespace engine {

class RenderTarget : public Node {
public:
    RenderTarget(int width, int height, float scale = 1.0f);
    static RefPtr<RenderTarget> create(int width, int height, float scale = 1.0f);
    const char* typeName() const override { return "RenderTarget"; }

    int pixelWidth() const { return fb_.width(); }
    int pixelHeight() const { return fb_.height(); }

    void begin();
    // Clears to the straight colour (r, g, b, a), each 0..1 (clamped), then begins.
    void beginWithClear(float r, float g, float b, float a);
    void visitNode(Node& node);
    void end();
    bool isDrawing() const { return drawing_; }
    // Clears to the straight colour (r, g, b, a), each 0..1, at any time.
    void clear(float r, float g, float b, float a);
    // Puts premultiplied pixels back into the rectangle at pixel (x, y) (top row first, `width`
    // pixels of 4 bytes a row, as framebuffer() holds them), as an undo does; the part outside
    // the target is left out. Not while drawing.
    void writePixels(int x, int y, int width, int height, const std::uint8_t* pixels);

    Image newImage() const {
        settle();
        return fb_.image();
    }
    const Framebuffer& framebuffer() const {
        settle();
        return fb_;
    }
    bool saveToFile(const std::string& path, bool withAlpha) const;

    // How the target's picture blends into the scene (premultiplied over by default).
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    // The picture as of the last end() or clear, as a texture (made when first asked for after
    // a change). Holders keep the pixels they got.
    RefPtr<Texture> texture();

    void draw(Canvas& canvas, const Affine& world) override;

private:
    // The canvas passes draw into: the installed device's, else the software renderer.
    Canvas& passCanvas();
    void finishPass();
    // The framebuffer brought up to date with what the device drew (pixels read when wanted).
    void settle() const;

    // The picture's pixels; behind the device's copy until settle().
    mutable Framebuffer fb_;
    mutable SoftwareRenderer renderer_;
    mutable std::unique_ptr<TargetCanvas> gpu_;
    RenderDevice* gpuDevice_ = nullptr;
    RefPtr<Texture> snapshot_;
    BlendFunc blend_ = kBlendPremultiplied;
    bool drawing_ = false;
    bool changed_ = true;
};

} // namespace engine
