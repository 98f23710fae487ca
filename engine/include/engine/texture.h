// Images and textures: decoded pixels, shared by sprites through RefPtr<Texture>.
//
// Contract
// - Image holds premultiplied RGBA8 pixels, rows from the top of the picture down, no padding
//   (stride = width * 4). An empty Image (0 x 0) is valid and draws nothing.
// - Texture is an immutable Image with the name it was loaded under. It lives while anything
//   holds it (the texture cache, a sprite, an animation frame list), so dropping the cache never
//   pulls pixels out from under a sprite.
// - Texture coordinates (texture rectangles) are in texels with the origin at the top-left
//   corner of the image, y down, as image files are stored.
// - The renderer keeps per-texture lookup data (where the transparent and opaque texels are)
//   next to the pixels. It is built on the first draw from the pixels alone and never changes
//   afterwards, because the pixels never change; it does not alter what the texture shows. A
//   GPU renderer keeps its uploaded copy there too (gpuData), released with the texture.
// - Letting go of the CPU copy: a texture decoded from a file that the game never writes (its
//   source file, setSourceFile) may drop its pixels once a GPU renderer has uploaded them
//   (releasePixels). Whoever reads them afterwards (image(), from any thread) gets them decoded
//   again from that file, the same pixels, and they then stay: a picture something reads on the
//   CPU (the software renderer, a hit test, a lost GPU context's upload through
//   pixelsForUpload, which does not keep them) is not dropped and decoded over and over. A
//   file that no longer decodes to the same size gives clear pixels, with one logged error.
//   width() and height() never need the pixels.
// - A picture that lives only on a GPU (a render target's, made with the size alone) has no
//   source: image() gives it clear. Only its own renderer draws it.
#pragma once

#include "engine/geometry.h"
#include "engine/pixel_bytes.h"
#include "engine/ref.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace render {
struct TextureSpans;
}

// What a GPU renderer keeps for a texture (its uploaded copy); released with the texture.
struct GpuTextureData {
    virtual ~GpuTextureData() = default;
};

// The pixel memory of every texture alive in the process, and the most there has been since the
// start (or since resetTexturePeak): what the texture cache's budget and the memory benchmark
// watch. Bytes count each texture's pixel buffer; textures made on the cache's preload threads
// count too.
struct TextureMemory {
    std::size_t liveBytes = 0;
    std::size_t peakBytes = 0;
    std::size_t liveTextures = 0;
};
TextureMemory textureMemory();
void resetTexturePeak();

namespace detail {
void noteTextureBytes(std::ptrdiff_t bytes, int textures);
}

struct Image {
    int width = 0;
    int height = 0;
    PixelBytes pixels; // premultiplied RGBA8, top row first

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
};

class Texture : public Ref {
public:
    Texture(Image image, std::string name, bool placeholder = false)
        : image_(std::move(image)), name_(std::move(name)), width_(image_.width), height_(image_.height),
          placeholder_(placeholder), serial_(nextSerial()) {
        detail::noteTextureBytes(static_cast<std::ptrdiff_t>(image_.pixels.capacity()), 1);
    }
    // A picture of that size whose pixels live elsewhere (a GPU render target's).
    Texture(int width, int height, std::string name);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, decoded again first when they were let go (see above).
    const Image& image() const {
        if (pixelsGone_.load(std::memory_order_acquire)) return restorePixels(true);
        return image_;
    }
    // The pixels for an upload: decoded again when let go, and let go again by releasePixels.
    const Image& pixelsForUpload() const {
        if (pixelsGone_.load(std::memory_order_acquire)) return restorePixels(false);
        return image_;
    }
    bool hasPixels() const { return !pixelsGone_.load(std::memory_order_acquire); }
    // The packaged file the pixels were decoded from (the texture cache sets it).
    void setSourceFile(std::string path) const;
    // Drops the CPU copy when it can be decoded again and nothing has read it on the CPU since
    // it was last dropped; true when the pixels are gone now. Frame-loop thread only.
    bool releasePixels() const;
    // The size of the pixels in bytes, whether they are held now or not.
    std::size_t pixelBytes() const { return std::size_t(width_) * std::size_t(height_) * 4; }
    // What keeping the picture costs: its pixel buffer, or once let go the GPU's copy of it.
    std::size_t memoryBytes() const { return hasPixels() ? image_.pixels.capacity() : pixelBytes(); }
    // The smallest rectangle of texels holding every texel that is not clear (0, 0, 0, 0): empty
    // for a clear picture. Found once from the pixels, on first asking (frame-loop thread only);
    // a picture whose pixels live elsewhere or are let go before anyone asked counts as ink all
    // over, since decoding it again only to find out would cost more than it saves.
    PixelRect inkBounds() const;
    // The file name or key the texture was made from ("hair_curly3_1.png").
    const std::string& name() const { return name_; }
    // True for the stand-in drawn when a file was missing or unreadable.
    bool isPlaceholder() const { return placeholder_; }
    // A number no other texture of the process has had: since pixels never change, two quads
    // naming the same serial show the same picture, even where a freed texture's memory was
    // taken by a new one (the screen painter compares frames by it).
    std::uint64_t serial() const { return serial_; }

    // Renderer-owned lookup data, built lazily on the frame-loop thread (see render.h).
    render::TextureSpans* renderSpans() const { return spans_.get(); }
    void setRenderSpans(std::shared_ptr<render::TextureSpans> spans) const { spans_ = std::move(spans); }
    // The GPU renderer's copy, made on the first draw through it (see render_device.h).
    GpuTextureData* gpuData() const { return gpu_.get(); }
    void setGpuData(std::unique_ptr<GpuTextureData> data) const { gpu_ = std::move(data); }

private:
    // Textures are made on the cache's preload threads too.
    static std::uint64_t nextSerial() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    const Image& restorePixels(bool keep) const;

    mutable Image image_;
    std::string name_;
    int width_ = 0, height_ = 0;
    mutable std::string source_;
    mutable std::atomic<bool> pixelsGone_{false};
    mutable bool readOnCpu_ = false; // decoded again for a CPU reader: kept from then on
    mutable bool inkKnown_ = false;
    mutable PixelRect ink_;
    bool placeholder_;
    std::uint64_t serial_;
    mutable std::shared_ptr<render::TextureSpans> spans_;
    mutable std::unique_ptr<GpuTextureData> gpu_;
};

} // namespace engine
