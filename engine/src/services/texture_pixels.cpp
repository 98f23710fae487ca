// A texture's pixels: made, kept, let go once the GPU has them, and decoded again when asked for.
#include "engine/texture.h"

#include "engine/image.h"
#include "engine/log.h"

#include <cstring>
#include <mutex>

namespace engine {
namespace {

// Decoding pixels again is rare (a picture drawn on the CPU after the GPU took it, a lost GPU
// context); one lock for all of them keeps the software renderer's threads from decoding a
// picture twice at once.
std::mutex& restoreLock() {
    static std::mutex m;
    return m;
}

// A pixel is clear when all four of its bytes are zero.
bool clearPixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v == 0;
}

PixelRect findInk(const Image& image) {
    const int w = image.width, h = image.height;
    auto rowClear = [&](int y) {
        const std::uint8_t* row = image.row(y);
        for (int x = 0; x < w; ++x)
            if (!clearPixel(row + std::size_t(x) * 4)) return false;
        return true;
    };
    int y0 = 0, y1 = h;
    while (y0 < h && rowClear(y0)) ++y0;
    if (y0 == h) return {};
    while (rowClear(y1 - 1)) --y1;
    // Each row only needs looking at outside the columns already known to hold ink.
    int x0 = w, x1 = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = image.row(y);
        for (int x = 0; x < x0; ++x)
            if (!clearPixel(row + std::size_t(x) * 4)) {
                x0 = x;
                break;
            }
        for (int x = w - 1; x >= x1; --x)
            if (!clearPixel(row + std::size_t(x) * 4)) {
                x1 = x + 1;
                break;
            }
    }
    return {x0, y0, x1, y1};
}

} // namespace

PixelRect Texture::inkBounds() const {
    if (inkKnown_) return ink_;
    if (pixelsGone_.load(std::memory_order_acquire)) return {0, 0, width_, height_};
    ink_ = findInk(image_);
    inkKnown_ = true;
    return ink_;
}

Texture::Texture(int width, int height, std::string name)
    : name_(std::move(name)), width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      placeholder_(false), serial_(nextSerial()) {
    image_.width = width_;
    image_.height = height_;
    pixelsGone_.store(true, std::memory_order_relaxed);
    detail::noteTextureBytes(0, 1);
}

Texture::~Texture() {
    detail::noteTextureBytes(-static_cast<std::ptrdiff_t>(image_.pixels.capacity()), -1);
}

void Texture::setSourceFile(std::string path) const {
    source_ = std::move(path);
}

bool Texture::releasePixels() const {
    if (pixelsGone_.load(std::memory_order_acquire)) return true;
    if (source_.empty() || readOnCpu_ || placeholder_) return false;
    std::lock_guard<std::mutex> lock(restoreLock());
    detail::noteTextureBytes(-static_cast<std::ptrdiff_t>(image_.pixels.capacity()), 0);
    PixelBytes().swap(image_.pixels);
    pixelsGone_.store(true, std::memory_order_release);
    return true;
}

const Image& Texture::restorePixels(bool keep) const {
    std::lock_guard<std::mutex> lock(restoreLock());
    if (keep) readOnCpu_ = true;
    if (!pixelsGone_.load(std::memory_order_acquire)) return image_;
    ImageResult again;
    if (!source_.empty()) again = loadPngFile(source_);
    if (!source_.empty() && (!again.ok() || again.image.width != width_ || again.image.height != height_)) {
        logAt(LogLevel::Error, "texture", "\"%s\" no longer decodes as it did (%s); it shows clear",
              name_.c_str(), again.ok() ? "another size" : again.error.c_str());
        again.error = "changed";
        source_.clear(); // said once: the clear pixels stay
    }
    if (source_.empty() || !again.ok()) {
        again.image = Image{};
        again.image.width = width_;
        again.image.height = height_;
        again.image.pixels.assign(pixelBytes(), 0);
    }
    image_.pixels = std::move(again.image.pixels);
    detail::noteTextureBytes(static_cast<std::ptrdiff_t>(image_.pixels.capacity()), 0);
    pixelsGone_.store(false, std::memory_order_release);
    return image_;
}

} // namespace engine
