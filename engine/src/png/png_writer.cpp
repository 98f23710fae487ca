// The engine's PNG writer: rows converted and filtered into one buffer, deflated by libdeflate
// in one call, and framed as signature, IHDR, a single IDAT and IEND.
//
// zlib's deflate, fed by libpng, was most of the time of saving a capture; libdeflate
// compresses the same rows several times faster for a file of about the same size.
#include "engine/png_writer.h"

#include "engine/files.h"
#include "engine/log.h"
#include "png/png_filters_p.h"
#include "png/png_format_p.h"
#include "png/png_writer_p.h"

#include <libdeflate.h>

#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace engine {
namespace {

// straight[a][c] = round(c * 255 / a), clamped for inputs that break the premultiplied rule.
// Exact rounding is what makes decode(encode(x)) == x for every valid premultiplied pixel.
const std::array<std::uint8_t, 256 * 256>& unpremultiplyTable() {
    static const auto table = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        for (int a = 1; a < 256; ++a) {
            for (int c = 0; c < 256; ++c) {
                int v = (c * 255 + a / 2) / a;
                t[a * 256 + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
        }
        return t;
    }();
    return table;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The image data as PNG stores it before compression: each row its filter byte and the
// filtered bytes.
void filterImage(const Image& image, bool withAlpha, PngFilter filter, std::uint8_t* out) {
    const int bpp = withAlpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(bpp);
    std::vector<std::uint8_t> rows(2 * rowBytes, 0); // this row and the one above, as stored
    // How many of the filters, in PNG's order, the per-row choice tries (0: one filter for all).
    const int candidates = filter == PngFilter::Adaptive              ? detail::kPngRowFilterCount
                           : filter == PngFilter::AdaptiveQuickDecode ? 3 // None, Sub, Up
                                                                      : 0;
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(candidates) * rowBytes);
    std::uint8_t* cur = rows.data();
    std::uint8_t* prev = rows.data() + rowBytes; // zeros above the first row
    for (int y = 0; y < image.height; ++y) {
        detail::fileRow(image.row(y), image.width, withAlpha, cur);
        std::uint8_t* dst = out + static_cast<std::size_t>(y) * (rowBytes + 1);
        if (candidates > 0) {
            dst[0] = static_cast<std::uint8_t>(
                detail::filterRowAdaptive(cur, prev, rowBytes, bpp, scratch.data(), dst + 1, candidates));
        } else {
            const auto f = static_cast<detail::PngRowFilter>(static_cast<int>(filter));
            dst[0] = static_cast<std::uint8_t>(f);
            detail::filterRow(f, cur, prev, rowBytes, bpp, dst + 1);
        }
        std::swap(cur, prev);
    }
}

PngEncodeResult deflatePng(const Image& image, bool withAlpha, const PngEncodeOptions& options) {
    PngEncodeResult result;
    const int level = options.compressionLevel > kMaxPngLevel ? kMaxPngLevel : options.compressionLevel;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) {
        result.error = "out of memory";
        return result;
    }
    const std::size_t rawSize = static_cast<std::size_t>(image.height) *
                                (static_cast<std::size_t>(image.width) * (withAlpha ? 4 : 3) + 1);
    // Both left uninitialised: every byte of the first is written, the second is written up to
    // the compressed size, which is all that is read back.
    std::unique_ptr<std::uint8_t[]> raw = std::make_unique_for_overwrite<std::uint8_t[]>(rawSize);
    filterImage(image, withAlpha, options.filter, raw.get());
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rawSize);
    std::unique_ptr<std::uint8_t[]> zlib = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const std::size_t zlibBytes =
        libdeflate_zlib_compress(compressor.get(), raw.get(), rawSize, zlib.get(), bound);
    if (zlibBytes == 0 || zlibBytes > detail::kMaxChunkLength) {
        result.error = "image data does not fit in a PNG chunk";
        return result;
    }

    std::uint8_t ihdr[detail::kIhdrLength];
    detail::putBe32(ihdr, static_cast<std::uint32_t>(image.width));
    detail::putBe32(ihdr + 4, static_cast<std::uint32_t>(image.height));
    ihdr[8] = 8;
    ihdr[9] = withAlpha ? detail::kColourRgba : detail::kColourRgb;
    ihdr[10] = ihdr[11] = ihdr[12] = 0; // deflate, the five filters, not interlaced
    std::vector<std::uint8_t>& out = result.bytes;
    out.reserve(8 + (12 + detail::kIhdrLength) + (12 + zlibBytes) + 12);
    out.assign(std::begin(detail::kPngSignature), std::end(detail::kPngSignature));
    detail::appendChunk(out, "IHDR", ihdr, sizeof ihdr);
    detail::appendChunk(out, "IDAT", zlib.get(), zlibBytes);
    detail::appendChunk(out, "IEND", nullptr, 0);
    return result;
}

} // namespace

void detail::fileRow(const std::uint8_t* src, int width, bool withAlpha, std::uint8_t* dst) {
    if (!withAlpha) {
        for (int x = 0; x < width; ++x, src += 4, dst += 3) std::memcpy(dst, src, 3);
        return;
    }
    const std::uint8_t* table = unpremultiplyTable().data();
    for (int x = 0; x < width; ++x, src += 4, dst += 4) {
        const std::uint32_t a = src[3];
        if (a == 255) {
            std::memcpy(dst, src, 4);
        } else if (a == 0) {
            std::memset(dst, 0, 4);
        } else {
            const std::uint8_t* t = table + a * 256;
            dst[0] = t[src[0]];
            dst[1] = t[src[1]];
            dst[2] = t[src[2]];
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
}

PngEncodeResult encodePng(const Image& image, bool withAlpha, const PngEncodeOptions& options) {
    PngEncodeResult result;
    if (image.empty() || image.pixels.size() < std::size_t(image.width) * image.height * 4) {
        result.error = "empty image";
        return result;
    }
    try {
        result = options.compressionLevel < 0 ? detail::encodePngWithLibpng(image, withAlpha)
                                              : deflatePng(image, withAlpha, options);
    } catch (const std::bad_alloc&) {
        result.error = "out of memory";
    }
    if (!result.ok()) result.bytes.clear();
    return result;
}

bool savePng(const std::string& path, const Image& image, bool withAlpha) {
    PngEncodeResult png = encodePng(image, withAlpha);
    if (!png.ok()) {
        logAt(LogLevel::Error, "png", "cannot encode \"%s\": %s", path.c_str(), png.error.c_str());
        return false;
    }
    return Files::writeFileAtomic(path, png.bytes);
}

} // namespace engine
