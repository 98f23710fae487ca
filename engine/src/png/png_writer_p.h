// What the engine's two PNG writers share: the row conversion from the engine's premultiplied
// pixels to the file's, and libpng's writer, kept as the reference the libdeflate writer is
// measured and checked against (PngEncodeOptions::libraryDefaults()).
#pragma once

#include "engine/png_writer.h"

#include <cstdint>

namespace engine::detail {

// One picture row as the file stores it: straight RGBA (withAlpha) or the premultiplied RGB.
void fileRow(const std::uint8_t* premultiplied, int width, bool withAlpha, std::uint8_t* out);

// The whole file written by libpng with its own settings (level 6, adaptive filters).
PngEncodeResult encodePngWithLibpng(const Image& image, bool withAlpha);

} // namespace engine::detail
