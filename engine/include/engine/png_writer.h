// PNG encoding of the engine's pictures (captures, screenshots, the generated art) through
// libdeflate, with libpng's own writer kept as the reference.
//
// Contract
// - Input: an Image of premultiplied RGBA8 (texture.h), top row first.
// - With alpha the file is RGBA with straight (un-premultiplied) colour, as PNG requires:
//   each channel is round(c * 255 / a); a fully transparent pixel is stored as 0,0,0,0.
//   Decoding such a file (image.h) gives back exactly the premultiplied pixels that were saved.
//   With `matchEdgeColours` a pixel that is neither clear nor opaque may instead hold any
//   straight colour that decodes to the same premultiplied one (see PngEncodeOptions); the
//   decoded picture is the same either way.
// - Without alpha the file is RGB holding the premultiplied colour, which is the picture
//   composited over black: a half-transparent white pixel comes out mid grey.
// - 8 bits per channel, not interlaced, no ancillary chunks.
// - encodePng never throws; an empty image or a failure (out of memory) gives an empty result
//   and the reason in `error`.
// - savePng writes through Files::writeFileAtomic (temp file in the same folder, fsync,
//   rename): the old file stays whole unless the new one is complete. It returns false, and
//   logs the reason, when the folder is read-only, the disk is full or encoding failed.
#pragma once

#include "engine/texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Adaptive picks one of the five filters for each row, the one whose output looks cheapest to
// compress; AdaptiveQuickDecode chooses the same way among None, Sub and Up only, the filters the
// reader undoes fastest (Average and Paeth predict from three neighbours, byte after byte), for
// files read often. SmallestQuickDecode, also among None, Sub and Up, deflates each candidate row
// after the rows already chosen (at a quick level) and keeps the one that adds the fewest
// bytes: about 4 % smaller files than the guess on the generated art, for several times the
// filtering time, so it is for files written once and read often.
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive, AdaptiveQuickDecode, SmallestQuickDecode };

// libdeflate's levels: 0 stores the data uncompressed, 12 compresses hardest.
inline constexpr int kMaxPngLevel = 12;

struct PngEncodeOptions {
    // libdeflate level 0..kMaxPngLevel (higher ones are taken as the highest); below 0 the file
    // is written by libpng with every setting its own, and `filter` is not used.
    int compressionLevel = -1;
    PngFilter filter = PngFilter::Adaptive;
    // With alpha, a pixel neither clear nor opaque is stored as the straight colour, of all those
    // that decode to its premultiplied colour (round(s * a / 255) the same), nearest to the
    // colour of its most opaque neighbour. An anti-aliased edge then repeats the colour of the
    // shape it borders instead of the rounding noise of dividing by a small alpha, which
    // compresses better (3 to 4 % on the generated art). The decoded pixels are the same bit for
    // bit; a viewer that shows the straight colour shows it different only within that rounding.
    bool matchEdgeColours = false;

    // libpng's own choices, nothing set (zlib level 6, adaptive filtering over all five
    // filters, the filtered strategy): the reference the engine's writer is measured against.
    static PngEncodeOptions libraryDefaults() { return {}; }
    // What captures use: the Up filter at libdeflate level 1. On the salon picture it takes
    // about 0.14x the time of libpng's defaults for a file 3 % larger; level 2 saves another
    // half percent for a fifth more time, and from level 3 on the time is past 0.2x
    // (bench_render's BM_CaptureEncode_Level against BM_CaptureEncode_Library). A capture is
    // written once and read back once on the device, so the time is what counts.
    static PngEncodeOptions capture() { return {1, PngFilter::Up}; }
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
