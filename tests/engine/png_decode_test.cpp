#include "engine/engine_reset.h"
#include "engine/image.h"
#include "engine/png_writer.h"

#include "png/pixel_convert_p.h"

#include "services_temp_dir.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using Pixel = std::array<int, 4>;

Pixel pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<std::uint8_t> fixture(const char* name) {
    return testing::readBytes(testing::fixturePath(name));
}

struct Probe {
    int x, y;
    Pixel expected; // premultiplied
};

struct FixtureCase {
    const char* file;
    int width, height;
    std::vector<Probe> probes;
};

TEST(PngDecode, EveryFlavourBecomesPremultipliedRgba) {
    const FixtureCase cases[] = {
        {"rgba8.png",
         2,
         2,
         {{0, 0, {255, 0, 0, 255}},
          {1, 0, {0, 128, 0, 128}},
          {0, 1, {0, 0, 0, 0}},
          {1, 1, {255, 255, 255, 255}}}},
        {"palette_trns.png",
         4,
         1,
         {{0, 0, {10, 20, 30, 255}},
          {1, 0, {100, 50, 25, 128}},
          {2, 0, {0, 0, 0, 0}},
          {3, 0, {255, 255, 255, 255}}}},
        {"grey1.png", 3, 1, {{0, 0, {0, 0, 0, 255}}, {1, 0, {255, 255, 255, 255}}, {2, 0, {0, 0, 0, 255}}}},
        {"grey_alpha16.png", 2, 1, {{0, 0, {128, 128, 128, 128}}, {1, 0, {64, 64, 64, 255}}}},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        ImageResult r = decodePng(fixture(c.file));
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.image.width, c.width);
        ASSERT_EQ(r.image.height, c.height);
        ASSERT_EQ(r.image.pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
        for (const Probe& p : c.probes)
            EXPECT_EQ(pixelAt(r.image, p.x, p.y), p.expected) << p.x << "," << p.y;
    }
}

TEST(PngDecode, InterlacedFileHasEveryPixelInPlace) {
    ImageResult r = loadPngFile(testing::fixturePath("rgb_interlaced.png"));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.image.width, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(pixelAt(r.image, x, y), (Pixel{x * 28, y * 28, 77, 255})) << x << "," << y;
}

// Every prefix of a good file and every single-byte corruption must end in a clean result:
// this is what drives libpng's error path through each stage of the reader.
TEST(PngDecode, TruncatedAndDamagedFilesFailCleanly) {
    for (const char* name : {"rgba8.png", "palette_trns.png", "rgb_interlaced.png"}) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> good = fixture(name);
        for (std::size_t n = 0; n < good.size(); ++n) {
            ImageResult r = decodePng(std::span(good.data(), n));
            // The only tail libpng may skip is part of IEND, after every pixel is in.
            if (r.ok()) {
                EXPECT_GT(n, good.size() - 12) << "prefix " << n;
                continue;
            }
            EXPECT_TRUE(r.image.empty());
            EXPECT_FALSE(r.error.empty());
            if (n > 8 && n < good.size() - 12) {
                EXPECT_EQ(r.error, "file is truncated") << "prefix " << n;
            }
        }
        for (std::size_t i = 0; i < good.size(); ++i) {
            std::vector<std::uint8_t> bad = good;
            bad[i] ^= 0x5A;
            ImageResult r = decodePng(bad);
            // Either a complete picture (a flipped bit in ancillary data) or a clean failure.
            if (r.ok()) {
                EXPECT_EQ(r.image.pixels.size(),
                          static_cast<std::size_t>(r.image.width * r.image.height * 4));
            } else {
                EXPECT_TRUE(r.image.empty()) << "byte " << i;
            }
        }
    }
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A signature and a valid IHDR claiming the given size, with no pixel data after it.
std::vector<std::uint8_t> headerOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    auto be32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
    };
    be32(width);
    be32(height);
    out.insert(out.end(), {8, 6, 0, 0, 0});
    be32(crc32(out.data() + 12, 17));
    return out;
}

TEST(PngDecode, HugeDimensionsAreRejectedBeforeDecoding) {
    struct Case {
        std::uint32_t width, height;
        const char* reason;
    } cases[] = {
        {20000, 10, "image too large (20000 x 10 pixels)"},
        {16384, 16384, "image too large (16384 x 16384 pixels)"}, // 1 GiB of pixels
        {8193, 8192, "image too large (8193 x 8192 pixels)"},     // just over 256 MiB
        {16384, 1, "file is truncated"},                          // allowed, but no data follows
        {8192, 8192, "file is truncated"},                        // exactly 256 MiB is allowed
    };
    for (const Case& c : cases) {
        ImageResult r = decodePng(headerOnly(c.width, c.height));
        EXPECT_EQ(r.error, c.reason) << c.width << " x " << c.height;
        EXPECT_TRUE(r.image.pixels.empty());
    }
}

TEST(PngDecode, NonPngInputNamesTheReason) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{}, "file is empty"},
        {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG file"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodePng(c.bytes).error, c.reason);
    EXPECT_EQ(loadPngFile("/nonexistent/vellora/x.png").error, "file not found");
}

// Every (colour, alpha) pair in one run, so both the blocked part and the tail of the loop see
// values; the result must be the rounded division exactly, never off by one.
TEST(PngDecode, PremultiplyIsTheRoundedDivisionForEveryPair) {
    constexpr std::size_t kPixels = 65536 + 7;
    std::vector<std::uint8_t> pixels(kPixels * 4);
    for (std::size_t i = 0; i < kPixels; ++i) {
        const unsigned c = i % 256, a = (i / 256) % 256;
        pixels[4 * i + 0] = static_cast<std::uint8_t>(c);
        pixels[4 * i + 1] = static_cast<std::uint8_t>(255 - c);
        pixels[4 * i + 2] = static_cast<std::uint8_t>(c ^ 0x55);
        pixels[4 * i + 3] = static_cast<std::uint8_t>(a);
    }
    const std::vector<std::uint8_t> straight = pixels;
    detail::premultiplyRows(pixels.data(), kPixels);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned a = straight[i / 4 * 4 + 3];
        const unsigned expected = i % 4 == 3 ? a : (straight[i] * a + 127) / 255;
        ASSERT_EQ(pixels[i], expected) << "pixel " << i / 4 << " channel " << i % 4;
    }
}

// Runs of four pixels that are all opaque or all clear take a shortcut; groups that mix them, or
// mix them with any other alpha, must still get every pixel's own rounded division. Converted
// in place and from one buffer into another, at lengths that end inside a group.
TEST(PngDecode, PremultiplyGivesEachPixelItsOwnAlphaInMixedGroups) {
    const std::vector<std::vector<std::uint8_t>> alphaPatterns = {
        {255, 255, 255, 254}, {0, 0, 0, 1}, {255, 0, 255, 0}, {0, 255, 255, 255}, {128, 255, 0, 7}};
    for (const auto& pattern : alphaPatterns) {
        for (std::size_t pixels : {4u, 9u, 19u}) {
            std::vector<std::uint8_t> straight(pixels * 4);
            for (std::size_t i = 0; i < pixels; ++i) {
                for (int c = 0; c < 3; ++c)
                    straight[4 * i + c] = static_cast<std::uint8_t>(37 * i + 91 * c + 200);
                straight[4 * i + 3] = pattern[(i + i / 4) % pattern.size()];
            }
            std::vector<std::uint8_t> inPlace = straight, apart(pixels * 4 + 4, 0xAB);
            detail::premultiplyRows(inPlace.data(), pixels);
            detail::premultiplyInto(straight.data(), apart.data(), pixels);
            for (std::size_t i = 0; i < pixels * 4; ++i) {
                const unsigned a = straight[i / 4 * 4 + 3];
                const unsigned expected = i % 4 == 3 ? a : (straight[i] * a + 127) / 255;
                ASSERT_EQ(inPlace[i], expected) << "pixel " << i / 4 << " channel " << i % 4;
                ASSERT_EQ(apart[i], expected) << "pixel " << i / 4 << " channel " << i % 4;
            }
            EXPECT_EQ(apart[pixels * 4], 0xAB) << "nothing written past the last pixel";
        }
    }
}

// RGB rows of every length up to a few vector steps become opaque RGBA, and nothing past either
// row is read or written (the input is a copy sized exactly, guarded on the output side).
TEST(PngDecode, WideningRgbGivesOpaquePixelsAtEveryRowLength) {
    for (std::size_t pixels = 1; pixels <= 21; ++pixels) {
        SCOPED_TRACE(pixels);
        std::vector<std::uint8_t> rgb(pixels * 3);
        for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 29 + 3);
        std::vector<std::uint8_t> rgba(pixels * 4 + 8, 0xCD);
        detail::widenToOpaqueRgba(rgb.data(), rgba.data(), pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
            const Pixel got{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
            ASSERT_EQ(got, (Pixel{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255})) << "pixel " << i;
        }
        for (std::size_t i = pixels * 4; i < rgba.size(); ++i) ASSERT_EQ(rgba[i], 0xCD) << "byte " << i;
    }
}

// Files written by the engine's encoder, opaque (RGB in the file) and with alpha, at widths
// that are not a multiple of the decoder's pixel blocks: decoding gives the saved pixels back.
TEST(PngDecode, EncodedPicturesDecodeToTheSamePixels) {
    for (int width : {1, 16, 37}) {
        for (bool withAlpha : {false, true}) {
            SCOPED_TRACE(::testing::Message() << width << (withAlpha ? " rgba" : " rgb"));
            Image picture;
            picture.width = width;
            picture.height = 5;
            picture.pixels.resize(static_cast<std::size_t>(width) * 5 * 4);
            std::srand(static_cast<unsigned>(width));
            for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
                const int a = withAlpha ? std::rand() % 256 : 255;
                for (int c = 0; c < 3; ++c)
                    picture.pixels[i + c] = static_cast<std::uint8_t>(std::rand() % (a + 1));
                picture.pixels[i + 3] = static_cast<std::uint8_t>(a);
            }
            PngEncodeResult file = encodePng(picture, withAlpha);
            ASSERT_TRUE(file.ok()) << file.error;
            ImageResult r = decodePng(file.bytes);
            ASSERT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.image.width, width);
            EXPECT_EQ(r.image.height, 5);
            EXPECT_EQ(r.image.pixels, picture.pixels);
        }
    }
}

// Runs `work` in a child process and returns what it reports, or -1 when the child died (an
// uncaught exception, a signal): resource limits and peak memory then stay the child's.
long inChild(const std::function<long()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return -2;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        long value = -5; // an exception the work let out: it never returns into the test run
        try {
            value = work();
        } catch (...) {
        }
        [[maybe_unused]] const ssize_t n = ::write(fds[1], &value, sizeof value);
        ::_exit(0);
    }
    ::close(fds[1]);
    long value = -1;
    const bool got = ::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? value : -1;
    // -1: the child died or said nothing; -5: an exception escaped the work
}

long peakKib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A chunk of `type` that declares `declared` bytes and holds `body`.
void appendChunk(std::vector<std::uint8_t>& out, const char* type, std::uint32_t declared,
                 const std::vector<std::uint8_t>& body) {
    const std::size_t start = out.size();
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(declared >> s));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const std::uint32_t crc = crc32(out.data() + start + 4, 4 + body.size());
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(crc >> s));
}

// 57 bytes: a 4 x 4 picture's header and then a chunk that declares almost 2 GiB and ends at
// once. libpng would take the whole declared size for an ancillary chunk before reading it; the
// decoder holds such chunks to a small limit, so each file is refused in a moment and a few MiB.
TEST(PngDecode, AHugeDeclaredAncillaryChunkCostsOnlyAFewMegabytes) {
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "iCCP", "PLTE", "prVt"}) {
        SCOPED_TRACE(type);
        std::vector<std::uint8_t> file = headerOnly(4, 4);
        appendChunk(file, type, 0x7ffffff0u, {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i', '!', '!'});
        file.resize(57);
        const long grewKib = inChild([&] {
            const long before = peakKib();
            const ImageResult r = decodePng(file);
            return r.ok() ? -3 : peakKib() - before;
        });
        ASSERT_GE(grewKib, 0) << "the decode crashed or took the file";
        EXPECT_LT(grewKib, 16 * 1024) << "KiB for a 57-byte file";
    }
    // A picture with an ordinary comment still decodes.
    Image picture;
    picture.width = picture.height = 4;
    picture.pixels.assign(64, 255);
    PngEncodeResult encoded = encodePng(picture, true);
    ASSERT_TRUE(encoded.ok());
    std::vector<std::uint8_t> withText(encoded.bytes.begin(), encoded.bytes.begin() + 33);
    std::vector<std::uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    text.resize(4000, 'x');
    appendChunk(withText, "tEXt", static_cast<std::uint32_t>(text.size()), text);
    withText.insert(withText.end(), encoded.bytes.begin() + 33, encoded.bytes.end());
    const ImageResult r = decodePng(withText);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.image.pixels, picture.pixels);
}

// Memory running out while a picture loads (here under an address-space limit) gives the
// placeholder and a log line; the game carries on. Under AddressSanitizer an exhausted allocator
// ends the process by design, so the case runs in the plain build.
TEST(PngDecode, RunningOutOfMemoryWhileLoadingGivesThePlaceholderAndALine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator does not return out of memory";
#elif defined(__aarch64__)
    // The ARM build runs under qemu-user, which holds the emulator itself to the limit.
    GTEST_SKIP() << "an address-space limit holds the emulator, not the game";
#else
    testing::TempDir dir;
    // 30 MiB, under the picture cap, nearly all a hole: the header of a 2048 x 2048 picture and
    // zeros. Reading it needs more memory than the limit below leaves.
    {
        const std::vector<std::uint8_t> header = headerOnly(2048, 2048);
        std::FILE* f = std::fopen(dir.file("big.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
        std::filesystem::resize_file(dir.file("big.png"), std::uintmax_t{30} << 20);
    }
    const long result = inChild([&] {
        EngineReset::files();
        Files::get().setSearchPaths({dir.path()});
        LogCapture log;
        // Room for a few MiB more than now, not for the file.
        long vmKib = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            long pages = 0;
            if (std::fscanf(f, "%ld", &pages) == 1) vmKib = pages * (::sysconf(_SC_PAGESIZE) / 1024);
            std::fclose(f);
        }
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(vmKib + 8 * 1024) * 1024;
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return -4L;
        // Where the limit is not in force there is nothing to run out of.
        if (void* probe =
                ::mmap(nullptr, std::size_t{64} << 20, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            probe != MAP_FAILED) {
            ::munmap(probe, std::size_t{64} << 20);
            return -6L;
        }
        // Earlier work may have left freed memory in the allocator: take all of it, then give
        // back 2 MiB, enough for the log line and the placeholder.
        std::vector<std::unique_ptr<char[]>> held;
        try {
            for (;;) held.emplace_back(new char[1 << 20]);
        } catch (const std::bad_alloc&) {
        }
        held.resize(held.size() > 2 ? held.size() - 2 : 0);
        RefPtr<Texture> texture = TextureCache::get().addImage("big.png");
        const bool placeholder = texture && texture->isPlaceholder();
        const bool said = log.contains("texture: cannot load \"big.png\": out of memory");
        return placeholder && said ? 1L : 0L;
    });
    if (result == -6) GTEST_SKIP() << "the address-space limit is not in force here";
    EXPECT_EQ(result, 1) << "-1: the process died; -5: an exception escaped; 0: no placeholder or no line";
#endif
}

TEST(Placeholder, IsAnOpaqueMagentaAndWhiteChecker) {
    Image image = makePlaceholderImage();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    EXPECT_EQ(pixelAt(image, 0, 0), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image, 8, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(image, 8, 8), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image, 63, 0), (Pixel{255, 255, 255, 255}));
}

} // namespace
} // namespace engine
