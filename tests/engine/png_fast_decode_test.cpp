// The quick PNG reader and the libdeflate writer, checked against libpng: the writer's files
// are valid PNG that libpng reads back exactly, the quick reader takes them in every filter and
// gives libpng's pixels, and it leaves everything else to libpng.
#include "engine/image.h"
#include "engine/png_writer.h"
#include "png/png_decode_p.h"
#include "png/png_filters_p.h"
#include "png/png_format_p.h"

#include "services_temp_dir.h"

#include <gtest/gtest.h>

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Random premultiplied pixels (opaque ones when the file will have no alpha).
Image randomPicture(int width, int height, bool withAlpha, unsigned seed) {
    Image picture{width, height, PixelBytes(static_cast<std::size_t>(width) * height * 4, 0)};
    std::mt19937 rng(seed);
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        // Runs of one colour now and then, so the compressor finds matches as in real art.
        if (i >= 4 && rng() % 3 == 0) {
            std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(i) - 4, 4,
                        picture.pixels.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const unsigned a = withAlpha ? rng() % 256 : 255;
        for (int c = 0; c < 3; ++c) picture.pixels[i + c] = static_cast<std::uint8_t>(rng() % (a + 1));
        picture.pixels[i + 3] = static_cast<std::uint8_t>(a);
    }
    return picture;
}

TEST(PngQuickReader, TakesTheWritersFilesInEveryFilterWithLibpngsPixels) {
    const PngFilter filters[] = {PngFilter::None,
                                 PngFilter::Sub,
                                 PngFilter::Up,
                                 PngFilter::Average,
                                 PngFilter::Paeth,
                                 PngFilter::Adaptive,
                                 PngFilter::AdaptiveQuickDecode,
                                 PngFilter::SmallestQuickDecode};
    for (PngFilter filter : filters) {
        for (bool withAlpha : {false, true}) {
            // Widths on both sides of the readers' word and vector steps (four and eight pixels).
            for (int width : {1, 2, 3, 4, 5, 8, 9, 37}) {
                SCOPED_TRACE(::testing::Message() << "filter " << static_cast<int>(filter)
                                                  << (withAlpha ? " rgba " : " rgb ") << width);
                const Image picture = randomPicture(width, 6, withAlpha, static_cast<unsigned>(width));
                const PngEncodeResult file = encodePng(picture, withAlpha, {1, filter});
                ASSERT_TRUE(file.ok()) << file.error;
                const ImageResult reference = detail::decodePngWithLibpng(file.bytes);
                ASSERT_TRUE(reference.ok()) << reference.error;
                Image quick;
                ASSERT_TRUE(detail::decodePngFast(file.bytes, quick));
                EXPECT_EQ(quick.width, width);
                EXPECT_EQ(quick.height, 6);
                EXPECT_EQ(quick.pixels, reference.image.pixels);
                EXPECT_EQ(quick.pixels, picture.pixels);
            }
        }
    }
}

// Every level libdeflate has, including 0 (stored blocks), makes a file libpng reads back.
TEST(PngWriter, EveryLevelWritesAFileLibpngReadsBack) {
    const Image picture = randomPicture(40, 9, true, 7);
    for (int level = 0; level <= kMaxPngLevel + 1; ++level) {
        SCOPED_TRACE(level);
        const PngEncodeResult file = encodePng(picture, true, {level, PngFilter::Up});
        ASSERT_TRUE(file.ok()) << file.error;
        const ImageResult back = detail::decodePngWithLibpng(file.bytes);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.image.pixels, picture.pixels);
    }
}

// The image data of a file the writer made (one IDAT, as it writes them), inflated: each row its
// filter byte and then its filtered bytes. Empty when it does not inflate to that size.
Bytes imageData(const Bytes& file, int width, int height, int bpp) {
    const std::size_t idat = 8 + 12 + detail::kIhdrLength;
    const std::size_t length = detail::readBe32(file.data() + idat);
    Bytes raw((static_cast<std::size_t>(width) * bpp + 1) * static_cast<std::size_t>(height));
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    const libdeflate_result r =
        libdeflate_zlib_decompress(d, file.data() + idat + 8, length, raw.data(), raw.size(), nullptr);
    libdeflate_free_decompressor(d);
    if (r != LIBDEFLATE_SUCCESS) return {};
    return raw;
}

// The filter byte of every row of a file the writer made.
std::vector<int> rowFilters(const Bytes& file, int width, int height, int bpp) {
    const Bytes raw = imageData(file, width, height, bpp);
    const std::size_t stride = static_cast<std::size_t>(width) * bpp + 1;
    std::vector<int> filters;
    if (raw.empty()) return filters;
    for (int y = 0; y < height; ++y) filters.push_back(raw[static_cast<std::size_t>(y) * stride]);
    return filters;
}

// The choice for files read often picks per row, and only among the filters that are quick to
// undo, even on rows where Average or Paeth would look cheaper.
TEST(PngWriter, QuickDecodeChoiceTakesNoneSubOrUpRowByRow) {
    constexpr int kWidth = 24, kHeight = 6;
    Image picture{kWidth, kHeight, PixelBytes(kWidth * kHeight * 4, 0)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = picture.row(y) + x * 4;
            // Rows 0-1: ramps along the row, far apart (Sub); rows 2-3 repeat row 1 (Up); rows
            // 4-5 a slope rising to the right and falling downwards, which Average and Paeth
            // predict exactly and the other three do not.
            const int v = y == 0 ? x * 6 : y < 4 ? x * 6 + 100 : x * 8 - y * 8 + 60;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
            p[3] = 255;
        }
    for (const auto& [filter, allowed] :
         {std::pair{PngFilter::AdaptiveQuickDecode, 2}, std::pair{PngFilter::Adaptive, 4}}) {
        SCOPED_TRACE(static_cast<int>(filter));
        const PngEncodeResult file = encodePng(picture, false, {9, filter});
        ASSERT_TRUE(file.ok()) << file.error;
        const std::vector<int> filters = rowFilters(file.bytes, kWidth, kHeight, 3);
        ASSERT_EQ(filters.size(), std::size_t{kHeight});
        EXPECT_EQ(filters[1], 1) << "a ramp along the row";
        EXPECT_EQ(filters[3], 2) << "a row like the one above";
        for (int f : filters) EXPECT_LE(f, allowed);
        if (filter == PngFilter::Adaptive) {
            EXPECT_GT(filters[5], 2) << "the diagonal";
        }
        const ImageResult back = decodePng(file.bytes);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.image.pixels, picture.pixels);
    }
}

// The choice by trial keeps, row by row, the quick filter whose row deflates smallest after the
// rows before it: Sub for a ramp under scattered values, Up for a row one step brighter than
// scattered values above (neither row repeats bytes deflate has seen), never Average or Paeth.
TEST(PngWriter, SmallestChoiceKeepsTheQuickFilterThatDeflatesSmallest) {
    constexpr int kWidth = 64, kHeight = 5;
    Image picture{kWidth, kHeight, PixelBytes(kWidth * kHeight * 4, 0)};
    std::mt19937 rng(3);
    std::vector<int> scattered(kWidth * 3);
    for (int& v : scattered) v = static_cast<int>(rng() % 200);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = picture.row(y) + x * 4;
            for (int c = 0; c < 3; ++c) {
                const int v = y == 1   ? x * 3 + c * 50                 // the ramp
                              : y == 3 ? scattered[x * 3 + c] + 1       // row 2 one brighter
                              : y == 2 ? scattered[x * 3 + c]           // scattered
                                       : static_cast<int>(rng() % 256); // rows 0 and 4
                p[c] = static_cast<std::uint8_t>(v);
            }
            p[3] = 255;
        }
    const PngEncodeResult file = encodePng(picture, false, {9, PngFilter::SmallestQuickDecode});
    ASSERT_TRUE(file.ok()) << file.error;
    const std::vector<int> filters = rowFilters(file.bytes, kWidth, kHeight, 3);
    ASSERT_EQ(filters.size(), std::size_t{kHeight});
    EXPECT_EQ(filters[1], 1) << "a ramp along the row";
    EXPECT_EQ(filters[3], 2) << "a row one step from the one above";
    for (int f : filters) EXPECT_LE(f, 2);
    const ImageResult back = decodePng(file.bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.image.pixels, picture.pixels);
}

// The rows a file stores, unfiltered: its straight colours, before the reader premultiplies.
Bytes storedRows(const Bytes& file, int width, int height, int bpp) {
    const Bytes raw = imageData(file, width, height, bpp);
    const std::size_t stride = static_cast<std::size_t>(width) * bpp + 1;
    if (raw.empty()) return {};
    Bytes rows(raw.size() - static_cast<std::size_t>(height));
    const Bytes zeros(stride - 1, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * (stride - 1);
        const std::uint8_t* filtered = raw.data() + static_cast<std::size_t>(y) * stride;
        if (!detail::unfilterRowInto(filtered[0], filtered + 1, y ? row - (stride - 1) : zeros.data(), row,
                                     stride - 1, bpp))
            return {};
    }
    return rows;
}

// A shape of one colour drawn anti-aliased over nothing: with edge matching every pixel of its
// edge is stored as the shape's own colour (the plain division by a small alpha scatters them),
// the file is smaller, and it decodes to exactly the same pixels.
TEST(PngWriter, EdgeMatchingStoresAShapesEdgeInItsOwnColour) {
    constexpr int kSize = 48;
    const std::uint8_t colour[3] = {200, 121, 37};
    Image disc{kSize, kSize, PixelBytes(kSize * kSize * 4, 0)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // coverage falling from 1 to 0 over four pixels across the rim
            const double r = std::hypot(x - 23.5, y - 23.5);
            const int a = static_cast<int>(std::lround(std::clamp((20.0 - r) / 4.0, 0.0, 1.0) * 255));
            std::uint8_t* p = disc.row(y) + x * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((colour[c] * a + 127) / 255);
            p[3] = static_cast<std::uint8_t>(a);
        }
    const PngEncodeResult plain = encodePng(disc, true, {9, PngFilter::Up});
    const PngEncodeResult matched = encodePng(disc, true, {9, PngFilter::Up, true});
    ASSERT_TRUE(plain.ok() && matched.ok());
    EXPECT_LT(matched.bytes.size(), plain.bytes.size());
    const ImageResult back = decodePng(matched.bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.image.pixels, disc.pixels);

    const Bytes stored = storedRows(matched.bytes, kSize, kSize, 4);
    ASSERT_EQ(stored.size(), disc.pixels.size());
    int edge = 0;
    for (std::size_t i = 0; i < stored.size(); i += 4) {
        const int a = stored[i + 3];
        if (a == 0) {
            EXPECT_EQ(stored[i] | stored[i + 1] | stored[i + 2], 0) << "a clear pixel stays 0,0,0,0";
        } else {
            edge += a < 255;
            EXPECT_EQ(stored[i], colour[0]) << "pixel " << i / 4 << " alpha " << a;
            EXPECT_EQ(stored[i + 1], colour[1]) << "pixel " << i / 4 << " alpha " << a;
            EXPECT_EQ(stored[i + 2], colour[2]) << "pixel " << i / 4 << " alpha " << a;
        }
    }
    EXPECT_GT(edge, 300);
}

// --- Files the quick reader must leave to libpng --------------------------------------------

struct Chunk {
    std::string type;
    Bytes data;
};

Bytes zlibOf(const Bytes& raw) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    Bytes out(libdeflate_zlib_compress_bound(c, raw.size()));
    out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

Bytes ihdr(std::uint32_t width, std::uint32_t height, std::uint8_t colour, std::uint8_t interlace = 0) {
    Bytes d(detail::kIhdrLength, 0);
    detail::putBe32(d.data(), width);
    detail::putBe32(d.data() + 4, height);
    d[8] = 8;
    d[9] = colour;
    d[12] = interlace;
    return d;
}

Bytes pngOf(const std::vector<Chunk>& chunks) {
    Bytes out(std::begin(detail::kPngSignature), std::end(detail::kPngSignature));
    for (const Chunk& c : chunks) {
        char type[5] = {};
        std::copy_n(c.type.c_str(), 4, type);
        const std::size_t at = out.size();
        out.resize(at + 12 + c.data.size());
        detail::putBe32(out.data() + at, static_cast<std::uint32_t>(c.data.size()));
        std::copy_n(type, 4, out.data() + at + 4);
        std::copy(c.data.begin(), c.data.end(), out.begin() + static_cast<std::ptrdiff_t>(at) + 8);
        detail::putBe32(out.data() + at + 8 + c.data.size(),
                        detail::chunkCrc(out.data() + at + 4, c.data.size()));
    }
    return out;
}

// A 300 x 40 RGB gradient, Up-filtered rows, as raw image data.
constexpr std::uint32_t kW = 300, kH = 40;
Bytes gradientRows() {
    Bytes raw;
    for (std::uint32_t y = 0; y < kH; ++y) {
        raw.push_back(y == 0 ? 0 : 2);
        for (std::uint32_t x = 0; x < kW * 3; ++x)
            raw.push_back(y == 0 ? static_cast<std::uint8_t>(x * 7) : 0);
    }
    return raw;
}

TEST(PngQuickReader, LeavesEverythingElseToLibpng) {
    const Bytes rows = gradientRows();
    const Bytes z = zlibOf(rows);
    const Bytes firstHalf(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(z.size() / 2));
    const Bytes secondHalf(z.begin() + static_cast<std::ptrdiff_t>(z.size() / 2), z.end());
    // The same stream claiming a 256-byte window: zlib refuses matches further back than that.
    Bytes smallWindow = z;
    smallWindow[0] = 0x08;
    smallWindow[1] = static_cast<std::uint8_t>(smallWindow[1] & 0xE0);
    smallWindow[1] = static_cast<std::uint8_t>(smallWindow[1] + (31 - (0x0800 | smallWindow[1]) % 31) % 31);
    Bytes badCrc = pngOf({{"IHDR", ihdr(kW, kH, 2)}, {"tEXt", {'a', 0, 'b'}}, {"IDAT", z}, {"IEND", {}}});
    badCrc[8 + 25 + 8 + 3] ^= 1; // the tEXt chunk's CRC
    Bytes withExtra = z;
    withExtra.insert(withExtra.end(), {0, 0, 0});

    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"palette with transparency", testing::readBytes(testing::fixturePath("palette_trns.png"))},
        {"grey, 1 bit", testing::readBytes(testing::fixturePath("grey1.png"))},
        {"grey and alpha, 16 bits", testing::readBytes(testing::fixturePath("grey_alpha16.png"))},
        {"interlaced", testing::readBytes(testing::fixturePath("rgb_interlaced.png"))},
        {"RGB with tRNS",
         pngOf({{"IHDR", ihdr(kW, kH, 2)}, {"tRNS", {0, 0, 0, 7, 0, 14}}, {"IDAT", z}, {"IEND", {}}})},
        {"unknown critical chunk",
         pngOf({{"IHDR", ihdr(kW, kH, 2)}, {"ZZZZ", {1}}, {"IDAT", z}, {"IEND", {}}})},
        {"bad CRC on an ancillary chunk", badCrc},
        {"window smaller than the data",
         pngOf({{"IHDR", ihdr(kW, kH, 2)}, {"IDAT", smallWindow}, {"IEND", {}}})},
        {"bytes after the zlib stream",
         pngOf({{"IHDR", ihdr(kW, kH, 2)}, {"IDAT", withExtra}, {"IEND", {}}})},
        {"a chunk between IDATs", pngOf({{"IHDR", ihdr(kW, kH, 2)},
                                         {"IDAT", firstHalf},
                                         {"tEXt", {'a', 0}},
                                         {"IDAT", secondHalf},
                                         {"IEND", {}}})},
        {"fewer rows than IHDR says", pngOf({{"IHDR", ihdr(kW, kH + 1, 2)}, {"IDAT", z}, {"IEND", {}}})},
        {"no IEND", pngOf({{"IHDR", ihdr(kW, kH, 2)}, {"IDAT", z}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image quick;
        EXPECT_FALSE(detail::decodePngFast(c.file, quick));
        EXPECT_TRUE(quick.pixels.empty());
        // decodePng then gives exactly what libpng gives, success or failure.
        const ImageResult full = decodePng(c.file), reference = detail::decodePngWithLibpng(c.file);
        EXPECT_EQ(full.error, reference.error);
        EXPECT_EQ(full.image.width, reference.image.width);
        EXPECT_EQ(full.image.pixels, reference.image.pixels);
    }
    // The control: the plain file is the quick reader's.
    Image quick;
    EXPECT_TRUE(detail::decodePngFast(pngOf({{"IHDR", ihdr(kW, kH, 2)}, {"IDAT", z}, {"IEND", {}}}), quick));
}

} // namespace
} // namespace engine
