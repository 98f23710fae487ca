/*
 * Keeps an off-screen picture that nodes are drawn into and that is itself drawn as a quad. Passes
 * paint fb_ through renderer_, or gpu_ while a render device holds the picture; settle() brings
 * the device's picture back to fb_ before pixels are read or partly overwritten. Between begin()
 * and end() draws gather in one pass, and texture() keeps returning an existing snapshot until
 * that pass ends.
 */
#include "engine/render_target.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Maps 0..1 to a byte, rounding to nearest: 0.5 gives 127.5, stored as 128, and anything above 1
// gives 255.
std::uint8_t unit(float v) {
    if (!(v > 0)) return 0; // NaN too
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255));
}

} // namespace

RenderTarget::RenderTarget(int width, int height, float scale)
    : fb_(width, height, scale), renderer_(fb_, renderThreads()) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({fb_.width() / fb_.scale(), fb_.height() / fb_.scale()});
}

RefPtr<RenderTarget> RenderTarget::create(int width, int height, float scale) {
    return makeRef<RenderTarget>(width, height, scale);
}

void RenderTarget::begin() {
    drawing_ = true;
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

Canvas& RenderTarget::passCanvas() {
    RenderDevice* device = renderDevice();
    // Compares devices, not gpu_, so a device that opened no target is not asked again on every
    // draw; renderer_ serves instead.
    if (device != gpuDevice_) {
        // The framebuffer takes the picture as of the last pass, and the next device starts there.
        settle();
        gpu_.reset();
        gpuDevice_ = device;
        if (device && !fb_.empty()) gpu_ = device->openTarget(fb_);
    }
    if (gpu_) return *gpu_;
    return renderer_;
}

void RenderTarget::settle() const {
    if (!gpu_) return;
    gpu_->readBack(renderer_);
    renderer_.flush();
}

void RenderTarget::finishPass() {
    if (gpu_)
        gpu_->finish();
    else
        renderer_.flush();
}

void RenderTarget::visitNode(Node& node) {
    node.visit(passCanvas(), Affine::identity());
    // Inside a pass the picture shown stays the one from before the pass until end().
    if (!drawing_) {
        finishPass();
        changed_ = true;
    }
}

void RenderTarget::end() {
    finishPass();
    drawing_ = false;
    changed_ = true;
}

void RenderTarget::clear(float r, float g, float b, float a) {
    // Quads still queued from earlier draws must land first, or a later flush would paint them
    // over the cleared picture.
    renderer_.flush();
    fb_.clear({unit(r), unit(g), unit(b), unit(a)});
    if (gpu_) gpu_->clear(fb_.pixel(0, 0));
    changed_ = true;
}

void RenderTarget::writePixels(int x, int y, int width, int height, const std::uint8_t* pixels) {
    if (drawing_ || !pixels || width <= 0 || height <= 0) return;
    const int x0 = std::max(x, 0), x1 = std::min(x + width, fb_.width());
    const int y0 = std::max(y, 0), y1 = std::min(y + height, fb_.height());
    if (x0 >= x1 || y0 >= y1) return;
    // Only a rectangle is replaced, so the rest of fb_ must already hold the device's current
    // picture.
    settle();
    renderer_.flush();
    for (int row = y0; row < y1; ++row) {
        // Source rows stay width pixels apart even when cut: x = -2 with width 5 writes columns
        // 0..2 and skips two source pixels per row.
        const std::uint8_t* from =
            pixels + (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x0 - x)) *
                         4;
        std::memcpy(fb_.row(row) + static_cast<std::size_t>(x0) * 4, from,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
    if (gpu_) gpu_->pixelsWritten({x0, y0, x1, y1});
    changed_ = true;
}

RefPtr<Texture> RenderTarget::texture() {
    // With no snapshot yet, one is taken even during a pass; end() sets changed_ again, so the
    // next call replaces it.
    if (!snapshot_ || (changed_ && !drawing_)) {
        settle();
        snapshot_ = makeRef<Texture>(fb_.image(), "RenderTarget");
        changed_ = false;
    }
    return snapshot_;
}

void RenderTarget::draw(Canvas& canvas, const Affine& world) {
    if (fb_.empty()) return;
    // A canvas of the device that holds the picture draws it from there; any other canvas (and
    // this target drawing itself, which shows the snapshot) takes the pixels.
    RefPtr<Texture> tex;
    const Texture* shown = nullptr;
    if (gpu_ && gpuDevice_ && canvas.owningDevice() == gpuDevice_ && &canvas != gpu_.get())
        shown = gpu_->picture();
    if (!shown) {
        // tex keeps the snapshot alive until drawQuad has returned, since shown is a bare pointer.
        tex = texture();
        shown = tex.get();
    }
    DrawQuad q;
    q.texture = shown;
    q.texRect = {{0, 0}, {float(fb_.width()), float(fb_.height())}};
    // The quad's local rectangle is in texels; the node's content is in design units.
    const float s = 1.0f / fb_.scale();
    // The scaling applies before world: at scale 2, s is 0.5 and a 200-pixel-wide picture spans
    // 100 design units.
    q.transform = world * Affine{s, 0, 0, s, 0, 0};
    q.tint = getDisplayedColor();
    q.opacity = getDisplayedOpacity();
    q.blend = blend_;
    canvas.drawQuad(q);
}

bool RenderTarget::saveToFile(const std::string& path, bool withAlpha) const {
    if (fb_.empty()) {
        logAt(LogLevel::Error, "render", "cannot save \"%s\": the render target is empty", path.c_str());
        return false;
    }
    // A relative path is joined to the writable path as is, with no separator added.
    const std::string full = !path.empty() && path[0] == '/' ? path : Files::get().writablePath() + path;
    settle();
    return savePng(full, fb_.image(), withAlpha);
}

} // namespace engine
