// The picture writers killed in the middle of saving, many times over: the picture on disk always
// decodes at its full size and is exactly one of the captures, the one before or the one being
// written. One row per writer: the photo capture the way the salon's goes (the scene drawn into
// a window-sized render target, saved as a PNG with alpha), and the gallery keeping a picture
// again under its number (the picture, then its thumbnail, which must decode whole too).
#include "kill_harness.h"
#include "temp_dir.h"

#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/render_target.h"
#include "engine/sprite.h"
#include "gallery/GalleryStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace vellora::killwrite {
namespace {

using testsupport::TempDir;

constexpr int kRounds = 200;
constexpr int kWidth = 768, kHeight = 1024;
// Capture numbers of one round start here, so they never repeat across rounds.
constexpr long kCapturesPerRound = 1000;

// A picture that tells its capture number apart in every pixel and does not compress to
// nothing, so that saving it takes a while.
engine::Image pictureOf(long capture) {
    engine::Image image{kWidth, kHeight, engine::PixelBytes(std::size_t(kWidth) * kHeight * 4, 0)};
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < kWidth; ++x, p += 4) {
            p[0] = static_cast<std::uint8_t>(x + capture);
            p[1] = static_cast<std::uint8_t>(y * 3 + (capture >> 8));
            p[2] = static_cast<std::uint8_t>((x ^ y) + capture * 7);
            p[3] = 255;
        }
    }
    return image;
}

bool capture(long number, const std::string& path) {
    auto photo =
        engine::Sprite::createWithTexture(engine::makeRef<engine::Texture>(pictureOf(number), "photo"));
    photo->setAnchorPoint({0, 0});
    photo->setPosition(0, 0);
    engine::RenderTarget target(kWidth, kHeight);
    target.begin();
    target.visitNode(*photo);
    target.end();
    return target.saveToFile(path, true);
}

bool keepInGallery(long number, const std::string& folder) {
    return vellora::gallery::writePicture(folder, 1, pictureOf(number));
}

struct Writer {
    const char* name;
    std::function<std::string(const std::string& folder)> pathIn;
    std::function<bool(long number, const std::string& folder)> write;
    std::function<std::string(const std::string& folder)> thumbnailIn; // null: none
};

const Writer kWriters[] = {
    {"photo", [](const std::string& f) { return f + "Image_Save.png"; },
     [](long n, const std::string& f) { return capture(n, f + "Image_Save.png"); }, nullptr},
    {"gallery", [](const std::string& f) { return f + vellora::gallery::pictureName(1); }, keepInGallery,
     [](const std::string& f) { return f + vellora::gallery::thumbnailName(1); }},
};

void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

class CaptureKill : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        engine::EngineReset::director();
        engine::EngineReset::files();
        engine::Files::get().setWritablePath(folder.path());
    }
    void TearDown() override {
        engine::EngineReset::director();
        engine::EngineReset::files();
    }

    TempDir folder;
    const Writer& writer = GetParam();
    const std::string path = writer.pathIn(folder.path());
};

TEST_P(CaptureKill, EveryKillLeavesTheWholeOldOrNewPicture) {
    WriteKiller killer(20240612, 0, 1);
    long onDisk = 0;
    ASSERT_TRUE(writer.write(onDisk, folder.path()));

    int midWrite = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const long base = round * kCapturesPerRound;
        const KillOutcome kill =
            killer.killDuringWrites(path, [&](long i) { writer.write(base + i, folder.path()); });
        ASSERT_TRUE(kill.killed) << kill.problem;
        ASSERT_LT(kill.completed, kCapturesPerRound);
        midWrite += removeLeftoverTempFiles(path);
        if (writer.thumbnailIn) {
            const std::string thumbPath = writer.thumbnailIn(folder.path());
            removeLeftoverTempFiles(thumbPath);
            const engine::ImageResult thumb = engine::loadPngFile(thumbPath);
            ASSERT_TRUE(thumb.ok()) << "thumbnail: " << thumb.error;
            ASSERT_EQ(thumb.image.width, kWidth / vellora::gallery::kThumbDivisor);
        }

        const engine::ImageResult decoded = engine::loadPngFile(path);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        ASSERT_EQ(decoded.image.width, kWidth);
        ASSERT_EQ(decoded.image.height, kHeight);
        // The last capture the child finished, or the one after it if its rename got through.
        const long before = kill.completed == 0 ? onDisk : base + kill.completed;
        const long after = base + kill.completed + 1;
        if (decoded.image.pixels == pictureOf(before).pixels) {
            onDisk = before;
        } else {
            ASSERT_TRUE(decoded.image.pixels == pictureOf(after).pixels)
                << "the picture is neither capture " << before << " nor capture " << after;
            onDisk = after;
        }
    }
    EXPECT_GT(midWrite, kRounds / 10) << "too few kills interrupted a save";
    std::printf("%s: %d kills, %d inside a save (temp file left behind)\n", writer.name, kRounds, midWrite);
}

INSTANTIATE_TEST_SUITE_P(Writers, CaptureKill, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace vellora::killwrite
