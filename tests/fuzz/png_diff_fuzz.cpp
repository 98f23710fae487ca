// Fuzz target: the quick PNG reader against libpng. For any input the quick reader either
// declines (libpng then decides) or gives exactly libpng's picture: same size, same pixels.
//
// Random bytes seldom get past a CRC or a zlib checksum, so each input is tried three ways:
//  1. as it is;
//  2. with every chunk's CRC made right, so damage to the framing, IHDR and chunk order is seen;
//  3. as the raw rows of a small picture the target compresses and frames itself, so damage
//     to filter bytes, row data, the zlib window claim and the IDAT split is seen too.
#include "fuzz_check.h"

#include "engine/image.h"
#include "engine/log.h"
#include "png/png_decode_p.h"
#include "png/png_format_p.h"

#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void checkAgainstLibpng(std::span<const std::uint8_t> file) {
    engine::Image quick;
    if (!engine::detail::decodePngFast(file, quick)) {
        FUZZ_CHECK(quick.empty() && quick.pixels.empty());
        return;
    }
    const engine::ImageResult reference = engine::detail::decodePngWithLibpng(file);
    FUZZ_CHECK(reference.ok());
    FUZZ_CHECK(quick.width == reference.image.width && quick.height == reference.image.height);
    FUZZ_CHECK(quick.pixels == reference.image.pixels);
}

// The input with each chunk's CRC recomputed, as far as the chunk lengths frame it.
Bytes withCrcsMended(std::span<const std::uint8_t> in) {
    Bytes out(in.begin(), in.end());
    std::size_t pos = 8;
    while (out.size() >= pos + 12) {
        const std::size_t length = engine::detail::readBe32(out.data() + pos);
        if (length > out.size() - pos - 12) break;
        engine::detail::putBe32(out.data() + pos + 8 + length,
                                engine::detail::chunkCrc(out.data() + pos + 4, length));
        pos += 12 + length;
    }
    return out;
}

struct Layout {
    std::uint8_t depth, colour, interlace;
    int channels;
};

// Mostly the two layouts the quick reader takes, sometimes one it must decline.
constexpr Layout kLayouts[] = {{8, 2, 0, 3}, {8, 2, 0, 3}, {8, 6, 0, 4},  {8, 6, 0, 4},
                               {8, 2, 1, 3}, {8, 0, 0, 1}, {16, 2, 0, 6}, {8, 4, 0, 2}};

// A picture framed here around the input's bytes used as its raw (filtered, uncompressed)
// rows. Header bytes: layout, width, height, window claim, IDAT pieces, level. Interlaced
// layouts get the non-interlaced row count, so they are damaged on purpose.
Bytes framedPicture(std::span<const std::uint8_t> in) {
    if (in.size() < 6) return {};
    const Layout& layout = kLayouts[in[0] % std::size(kLayouts)];
    const std::uint32_t width = 1 + in[1] % 40, height = 1 + in[2] % 40;
    const std::size_t rowBytes =
        std::size_t{width} * static_cast<std::size_t>(layout.channels) * layout.depth / 8;
    Bytes raw(height * (rowBytes + 1));
    const std::span<const std::uint8_t> body = in.subspan(6);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = body.empty() ? 0 : body[i % body.size()];
    // Filter bytes from the data, kept mostly in range so that rows get unfiltered.
    for (std::size_t y = 0; y < height; ++y)
        if (raw[y * (rowBytes + 1)] < 0xF0) raw[y * (rowBytes + 1)] %= 5;

    libdeflate_compressor* c = libdeflate_alloc_compressor(in[5] % 13);
    FUZZ_CHECK(c != nullptr);
    Bytes zlib(libdeflate_zlib_compress_bound(c, raw.size()));
    zlib.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), zlib.data(), zlib.size()));
    libdeflate_free_compressor(c);
    FUZZ_CHECK(zlib.size() >= 2);
    if (in[3] < 8) {
        // Claim a smaller window than the data may use, with the header check bits made right.
        zlib[0] = static_cast<std::uint8_t>((in[3] << 4) | 8);
        zlib[1] = static_cast<std::uint8_t>(zlib[1] & 0xE0);
        zlib[1] = static_cast<std::uint8_t>(zlib[1] + (31 - ((zlib[0] << 8) | zlib[1]) % 31) % 31);
    }

    Bytes file(std::begin(engine::detail::kPngSignature), std::end(engine::detail::kPngSignature));
    std::uint8_t ihdr[engine::detail::kIhdrLength] = {};
    engine::detail::putBe32(ihdr, width);
    engine::detail::putBe32(ihdr + 4, height);
    ihdr[8] = layout.depth;
    ihdr[9] = layout.colour;
    ihdr[12] = layout.interlace;
    engine::detail::appendChunk(file, "IHDR", ihdr, sizeof ihdr);
    const std::size_t pieces = 1 + in[4] % 4;
    const std::size_t step = zlib.size() / pieces + 1;
    for (std::size_t at = 0; at < zlib.size(); at += step) {
        const std::size_t n = zlib.size() - at < step ? zlib.size() - at : step;
        engine::detail::appendChunk(file, "IDAT", zlib.data() + at, n);
        // An ancillary chunk inside the image data when the fourth bit says so.
        if ((in[4] & 8) && at == 0) engine::detail::appendChunk(file, "tEXt", in.data(), 4);
    }
    engine::detail::appendChunk(file, "IEND", nullptr, 0);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    checkAgainstLibpng(input);
    checkAgainstLibpng(withCrcsMended(input));
    checkAgainstLibpng(framedPicture(input));
    return 0;
}
