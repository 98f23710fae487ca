// PNG decoding into the engine's pixel format, and the stand-in picture for broken files.
//
// Contract
// - decodePng / loadPngFile return an ImageResult: on success `image` holds premultiplied RGBA8
//   pixels (top row first, see texture.h) and `error` is empty; on failure `image` is empty and
//   `error` is a short reason in plain words ("file not found", "not a PNG file",
//   "file is truncated", "image too large (20000 x 10 pixels)", "out of memory" when reading or
//   decoding ran out). Nothing throws.
// - Ancillary chunks other than tRNS (text, colour profiles, gamma, suggested palettes) are
//   skipped unread and unknown ones held to 1 MiB each and 128 in all, so a damaged file that
//   declares a huge one costs a moment and a few MiB.
// - Every PNG flavour decodes to RGBA8: palette (with or without tRNS transparency), grey and
//   grey+alpha at any bit depth, 16-bit channels (scaled to 8 bits), interlaced files. Gamma and
//   colour profiles are ignored: stored values are used as they are.
// - Pictures wider or taller than kMaxImageSide, or whose RGBA8 pixels would need more than
//   kMaxImageBytes, are rejected before any pixel memory is allocated.
// - makePlaceholderImage() is the opaque magenta and white checkerboard drawn for missing or
//   unreadable pictures, so a broken asset is obvious on screen.
#pragma once

#include "engine/texture.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

inline constexpr int kMaxImageSide = 16384;
inline constexpr std::size_t kMaxImageBytes = std::size_t{256} << 20;

struct ImageResult {
    Image image;
    std::string error; // empty on success

    bool ok() const { return error.empty(); }
};

ImageResult decodePng(std::span<const std::uint8_t> bytes);
// Reads the file at `path` (a full path; no search-path lookup) and decodes it.
ImageResult loadPngFile(const std::string& path);

// `size` x `size` pixels in 8 x 8 cells (size is clamped to 8..1024).
Image makePlaceholderImage(int size = 64);

} // namespace engine
