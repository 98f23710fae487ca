// The quick reader for the game's own kind of picture: 8-bit RGB or RGBA, not interlaced.
//
// zlib's inflate, fed a row at a time by libpng, was most of the time of loading a full-screen
// picture; libdeflate inflates the whole image data in one call, several times faster. The
// inflated size is known exactly from IHDR, so the data goes into one buffer of that size and
// anything that does not fill it exactly is declined.
//
// Declining is always allowed and costs only the second parse, so every rule below errs that
// way: the file is read here only when libpng would read it without complaint and to the same
// pixels. libpng tolerates some damage (a bad CRC on an ancillary chunk, extra compressed
// data, a missing checksum at the very end); those files go to it and it decides.
#include "png/pixel_convert_p.h"
#include "png/png_decode_p.h"
#include "png/png_filters_p.h"
#include "png/png_format_p.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace engine::detail {
namespace {

// Bytes of output a deflate stream can give per byte of input, at most: a 258-byte match coded
// in two bits. A declared size beyond that many times the compressed data cannot be real.
constexpr std::size_t kMaxInflateRatio = 1032;
// Chunks longer than this go to libpng, which has limits of its own on them (several MB).
constexpr std::uint32_t kMaxSkippedChunk = 1u << 20;

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct ImageData {
    std::vector<std::span<const std::uint8_t>> idat;
    std::size_t compressedBytes = 0;
};

// Walks the chunks after IHDR up to IEND, checking each one's framing and CRC. Only the image
// data (one unbroken run of IDAT) and ancillary chunks that leave the pixels alone are
// accepted.
bool readChunks(std::span<const std::uint8_t> bytes, std::size_t rawSize, ImageData& data) {
    std::size_t pos = 8 + 12 + kIhdrLength;
    bool idatRunOver = false;
    for (;;) {
        if (bytes.size() - pos < 12) return false;
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t length = readBe32(chunk);
        const std::uint8_t* type = chunk + 4;
        if (length > kMaxChunkLength || length > bytes.size() - pos - 12) return false;
        if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3]))
            return false;
        if (chunkCrc(type, length) != readBe32(chunk + 8 + length)) return false;
        pos += 12 + std::size_t{length};

        if (isChunkType(type, "IDAT")) {
            if (idatRunOver || length > (rawSize > kMaxSkippedChunk ? rawSize : kMaxSkippedChunk))
                return false;
            data.idat.emplace_back(chunk + 8, length);
            data.compressedBytes += length;
            continue;
        }
        if (!data.idat.empty()) idatRunOver = true;
        if (isChunkType(type, "IEND")) return length == 0 && !data.idat.empty();
        // Upper case first: a critical chunk (PLTE, a second IHDR, anything unknown).
        // tRNS turns a colour transparent, which this reader does not do.
        if (type[0] < 'a' || isChunkType(type, "tRNS") || length > kMaxSkippedChunk) return false;
    }
}

// The zlib header: deflate, no preset dictionary. A window smaller than 32 KB is accepted only
// when it covers the whole image data; zlib would refuse a match reaching further back than
// the declared window, which libdeflate does not check.
bool zlibHeaderAccepted(std::uint8_t cmf, std::uint8_t flg, std::size_t rawSize) {
    const unsigned windowLog = (cmf >> 4) + 8u;
    if ((cmf & 0x0F) != 8 || windowLog > 15 || (flg & 0x20) != 0 || ((cmf << 8) | flg) % 31 != 0)
        return false;
    return windowLog == 15 || (std::size_t{1} << windowLog) >= rawSize;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

bool inflateExactly(std::span<const std::uint8_t> zlib, std::uint8_t* raw, std::size_t rawSize) {
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(libdeflate_alloc_decompressor());
    if (!d) return false;
    std::size_t consumed = 0;
    // With no place for the output size, libdeflate fails unless the output is filled exactly.
    const libdeflate_result r =
        libdeflate_zlib_decompress_ex(d.get(), zlib.data(), zlib.size(), raw, rawSize, &consumed, nullptr);
    return r == LIBDEFLATE_SUCCESS && consumed == zlib.size();
}

// Unfilters each row and writes it out as premultiplied RGBA8 at its place in the picture. The
// image data sits in the same buffer as the picture, ending where the picture ends (RGB) or
// starting where it starts (RGBA, one filter byte a row longer), so a picture row never reaches
// image data not yet read, and a picture needs no memory beyond its own. Each row is unfiltered
// into a small buffer that stays in the processor's cache, beside the row above that the filters
// need, and converted from there.
bool unfilterRows(const std::uint8_t* rawStart, std::uint32_t width, std::uint32_t height, int bpp,
                  std::uint8_t* pixels) {
    const std::size_t rowBytes = std::size_t{width} * static_cast<std::size_t>(bpp);
    std::vector<std::uint8_t> rows(2 * rowBytes, 0);
    std::uint8_t* cur = rows.data();
    std::uint8_t* prev = rows.data() + rowBytes; // zeros above the first row
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = rawStart + std::size_t{y} * (rowBytes + 1);
        if (!unfilterRowInto(in[0], in + 1, prev, cur, rowBytes, bpp)) return false;
        std::uint8_t* dst = pixels + std::size_t{y} * width * 4;
        if (bpp == 3)
            widenToOpaqueRgba(cur, dst, width);
        else
            premultiplyInto(cur, dst, width);
        std::swap(cur, prev);
    }
    return true;
}

} // namespace

bool decodePngFast(std::span<const std::uint8_t> bytes, Image& out) {
    out = Image{};
    constexpr std::size_t kIhdrEnd = 8 + 12 + kIhdrLength;
    if (bytes.size() < kIhdrEnd || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return false;
    const std::uint8_t* ihdr = bytes.data() + 8;
    if (readBe32(ihdr) != kIhdrLength || !isChunkType(ihdr + 4, "IHDR") ||
        chunkCrc(ihdr + 4, kIhdrLength) != readBe32(ihdr + 8 + kIhdrLength))
        return false;
    const std::uint8_t* h = ihdr + 8;
    const std::uint32_t width = readBe32(h), height = readBe32(h + 4);
    const std::uint8_t depth = h[8], colour = h[9], compression = h[10], filterMethod = h[11],
                       interlace = h[12];
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kMaxImageSide) ||
        height > static_cast<std::uint32_t>(kMaxImageSide) ||
        std::size_t{width} * height * 4 > kMaxImageBytes)
        return false;
    if (depth != 8 || (colour != kColourRgb && colour != kColourRgba) || compression != 0 ||
        filterMethod != 0 || interlace != 0)
        return false;
    const int bpp = colour == kColourRgba ? 4 : 3;
    const std::size_t rawSize =
        std::size_t{height} * (std::size_t{width} * static_cast<std::size_t>(bpp) + 1);

    ImageData data;
    if (!readChunks(bytes, rawSize, data)) return false;
    // Every size is weighed against the data before anything that large is allocated.
    if (data.compressedBytes < 2 || rawSize / kMaxInflateRatio > data.compressedBytes) return false;

    std::vector<std::uint8_t> joined;
    std::span<const std::uint8_t> zlib = data.idat.front();
    if (data.idat.size() > 1) {
        joined.reserve(data.compressedBytes);
        for (std::span<const std::uint8_t> part : data.idat)
            joined.insert(joined.end(), part.begin(), part.end());
        zlib = joined;
    }
    if (!zlibHeaderAccepted(zlib[0], zlib[1], rawSize)) return false;

    const std::size_t pictureBytes = std::size_t{width} * height * 4;
    out.pixels.resize(pictureBytes > rawSize ? pictureBytes : rawSize);
    std::uint8_t* raw = out.pixels.data() + (pictureBytes > rawSize ? pictureBytes - rawSize : 0);
    if (!inflateExactly(zlib, raw, rawSize) || !unfilterRows(raw, width, height, bpp, out.pixels.data())) {
        out = Image{};
        return false;
    }
    out.pixels.resize(pictureBytes);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

} // namespace engine::detail
