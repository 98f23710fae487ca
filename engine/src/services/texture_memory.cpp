/*
 * Keeps process-wide totals of texture bytes and live textures, and the byte peak, in atomics
 * updated without a lock.
 */
#include "engine/texture.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
std::atomic<std::size_t> liveTextures{0};

} // namespace

void detail::noteTextureBytes(std::ptrdiff_t bytes, int textures) {
    // A negative change wraps as unsigned, so adding -4096 subtracts 4096; fetch_add returns the
    // old total, hence the second addition.
    const std::size_t now = liveBytes.fetch_add(static_cast<std::size_t>(bytes), std::memory_order_relaxed) +
                            static_cast<std::size_t>(bytes);
    liveTextures.fetch_add(static_cast<std::size_t>(textures), std::memory_order_relaxed);
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop stops once another thread has stored a higher
    // one.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

TextureMemory textureMemory() {
    return {liveBytes.load(std::memory_order_relaxed), peakBytes.load(std::memory_order_relaxed),
            liveTextures.load(std::memory_order_relaxed)};
}

void resetTexturePeak() {
    peakBytes.store(liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace engine
