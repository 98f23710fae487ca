// PNG encoding of captures: what the file holds and how a failed save behaves.
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/png_writer.h"
#include "services/write_fault_p.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

// Every (alpha, colour) pair a premultiplied pixel can hold, in a 256-wide picture: row a has
// alpha a and colours 0..a spread over its width.
Image everyPremultipliedPixel() {
    Image img{256, 256, PixelBytes(256 * 256 * 4, 0)};
    for (int a = 0; a < 256; ++a) {
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = img.row(a) + x * 4;
            int c = x * a / 255;
            p[0] = std::uint8_t(c);
            p[1] = std::uint8_t(a - c);
            p[2] = std::uint8_t(c / 2);
            p[3] = std::uint8_t(a);
        }
    }
    return img;
}

class TempDir : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vellora_png_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        detail::setWriteFault(std::nullopt);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

using PngSave = TempDir;

} // namespace

TEST(PngWriter, RgbaRoundTripsEveryPremultipliedPixelExactly) {
    Image img = everyPremultipliedPixel();
    // The last two store each edge pixel as the straight colour nearest its neighbour's: every
    // pixel here has neighbours of other alphas and colours above and below.
    for (const PngEncodeOptions& o : {PngEncodeOptions::capture(), PngEncodeOptions::libraryDefaults(),
                                      PngEncodeOptions{1, PngFilter::Up, true},
                                      PngEncodeOptions{kMaxPngLevel, PngFilter::SmallestQuickDecode, true}}) {
        PngEncodeResult png = encodePng(img, true, o);
        ASSERT_TRUE(png.ok()) << png.error;
        ImageResult back = decodePng(png.bytes);
        ASSERT_TRUE(back.ok()) << back.error;
        ASSERT_EQ(back.image.width, 256);
        ASSERT_EQ(back.image.height, 256);
        EXPECT_TRUE(back.image.pixels == img.pixels);
    }
}

// Without alpha the file holds the picture over black: the premultiplied colour, opaque.
TEST(PngWriter, RgbIsThePictureOverBlack) {
    Image img{2, 1, {200, 100, 0, 255, 64, 32, 16, 128}};
    PngEncodeResult png = encodePng(img, false);
    ASSERT_TRUE(png.ok()) << png.error;
    ImageResult back = decodePng(png.bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.image.pixels, (PixelBytes{200, 100, 0, 255, 64, 32, 16, 255}));
}

TEST(PngWriter, EmptyImageIsAnErrorNotAFile) {
    PngEncodeResult png = encodePng(Image{}, true);
    EXPECT_FALSE(png.ok());
    EXPECT_TRUE(png.bytes.empty());
}

TEST_F(PngSave, OverwritesAndReportsFailureWithoutTearingTheOldFile) {
    const std::string path = dir_ + "/Image_Save.png";
    Image first{1, 1, {10, 20, 30, 255}}, second = everyPremultipliedPixel();
    ASSERT_TRUE(savePng(path, first, true));
    ASSERT_TRUE(savePng(path, second, true));
    EXPECT_EQ(loadPngFile(path).image.pixels, second.pixels);

    {
        LogCapture log;
        // The disk fills up part-way through the new file.
        Image third = second;
        third.pixels[4] = 99;
        detail::setWriteFault(std::size_t{1000});
        EXPECT_FALSE(savePng(path, third, true));
        detail::setWriteFault(std::nullopt);
        EXPECT_FALSE(log.lines().empty());
    }
    EXPECT_EQ(loadPngFile(path).image.pixels, second.pixels);
    // Nothing but the picture is left in the folder.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);

    // A folder that cannot be written to (here: it does not exist).
    LogCapture log;
    EXPECT_FALSE(savePng(dir_ + "/missing/Image_Save.png", first, true));
    EXPECT_FALSE(log.lines().empty());
}
