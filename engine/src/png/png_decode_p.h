// The two PNG readers behind decodePng (image.h).
//
// decodePngFast handles the files the game mostly reads, 8-bit RGB and RGBA without interlacing,
// with one libdeflate call for the whole image data and the rows unfiltered and converted in
// one pass. It declines everything else and everything unusual (palette, grey, 16-bit,
// interlaced, transparency chunks, unknown critical chunks, a bad CRC, damaged or oddly framed
// compressed data), leaving the decision to libpng, so a file it decodes gives exactly the
// pixels decodePngWithLibpng gives. decodePng tries the first and falls back on the second.
#pragma once

#include "engine/image.h"

#include <cstdint>
#include <span>

namespace engine::detail {

// True with `out` holding the premultiplied picture; false (declined) with `out` empty.
// The caller has checked the signature and the size limits of IHDR.
bool decodePngFast(std::span<const std::uint8_t> bytes, Image& out);

// libpng's reader for every PNG flavour; the whole of decodePng but the fast path.
ImageResult decodePngWithLibpng(std::span<const std::uint8_t> bytes);

} // namespace engine::detail
