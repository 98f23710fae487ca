// PNG encoding of the engine's pictures (captures, screenshots) through libpng.
//
// Contract
// - Input: an Image of premultiplied RGBA8 (texture.h), top row first.
// - With alpha the file is RGBA with straight (un-premultiplied) colour, as PNG requires:
//   each channel is round(c * 255 / a); a fully transparent pixel is stored as 0,0,0,0.
//   Decoding such a file (image.h) gives back exactly the premultiplied pixels that were saved.
// - Without alpha the file is RGB holding the premultiplied colour, which is the picture
//   composited over black: a half-transparent white pixel comes out mid grey.
// - 8 bits per channel, not interlaced, no ancillary chunks.
// - encodePng never throws; an empty image or a libpng failure gives an empty result and the
//   reason in `error`.
// - savePng writes through Files::writeFileAtomic (temp file in the same folder, fsync,
//   rename): the old file stays whole unless the new one is complete. It returns false, and
//   logs the reason, when the folder is read-only, the disk is full or encoding failed.
#pragma once

#include "engine/texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };
enum class PngStrategy { Default, Filtered, Rle, HuffmanOnly };

struct PngEncodeOptions {
    // zlib level 0..9; below 0 every setting here is left to libpng.
    int compressionLevel = -1;
    PngFilter filter = PngFilter::Adaptive;
    PngStrategy strategy = PngStrategy::Filtered;

    // libpng's own choices, nothing set (level 6, adaptive filtering over all five filters,
    // the filtered strategy).
    static PngEncodeOptions libraryDefaults() { return {}; }
    // What captures use: the Up filter at zlib level 4 with the default strategy. On salon
    // pictures (flat cartoon art, gradients, outlines) that takes half the time of the library
    // defaults or less, for files at most a few percent larger (bench_render's
    // BM_CaptureEncode against BM_CaptureEncode_Library; the generated game art agrees).
    static PngEncodeOptions capture() { return {4, PngFilter::Up, PngStrategy::Default}; }
};

struct PngEncodeResult {
    std::vector<std::uint8_t> bytes;
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

PngEncodeResult encodePng(const Image& image, bool withAlpha,
                          const PngEncodeOptions& options = PngEncodeOptions::capture());

// Encodes and writes atomically; true when the complete file is in place.
bool savePng(const std::string& path, const Image& image, bool withAlpha);

} // namespace engine
