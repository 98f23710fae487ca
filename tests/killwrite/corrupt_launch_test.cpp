// What a crash at the worst moment, a full disk or a stray program can leave in the writable
// folder: the game must still launch, repair its settings and open the decoration screen with
// the packaged picture when the saved photo is unreadable.
#include "temp_dir.h"

#include "headless/headless.h"
#include "navigation/GameEntry.h"
#include "photo/PhotoBackdrop.h"
#include "shell/Navigation.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace vellora::killwrite {
namespace {

using testsupport::TempDir;

const std::string kPngStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x03\0\0\0\x04\0", 24);
const std::string kSettingsStart = "<?xml version=\"1.0\"?>\n<settings>\n  <float key=\"Scale_Ratio\" val";

struct Leftover {
    const char* what;
    std::string settings; // contents of settings.xml
    std::string photo;    // contents of Image_Save.png
};

const Leftover kLeftovers[] = {
    {"empty files", "", ""},
    {"files cut short", kSettingsStart, kPngStart},
    {"garbage", std::string("\0\xff\x13garbage\n", 11), std::string("\xff\xd8\xff\xe0 not a png", 15)},
    {"each holding the other kind", kPngStart, kSettingsStart},
};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(CorruptFiles, TheGameLaunchesRepairsItsSettingsAndFallsBackToThePackagedPicture) {
    for (const Leftover& leftover : kLeftovers) {
        SCOPED_TRACE(leftover.what);
        TempDir folder;
        ASSERT_TRUE(folder.ok());
        writeFile(folder.path() + engine::Settings::kFileName, leftover.settings);
        writeFile(folder.path() + "Image_Save.png", leftover.photo);

        engine::headless::SessionOptions options;
        options.assetDir = VELLORA_ASSET_DIR;
        options.dataDir = folder.path();
        engine::headless::Session session(navigation::gameEntry(), options);
        session.frames(2);
        EXPECT_EQ(session.screenName(), "SplashActivity");
        EXPECT_FALSE(session.recordsStartingWith("log: settings: ignoring").empty());

        // Launch stores its two settings and flushes: the bad file is replaced by a good one.
        engine::Settings& settings = engine::Settings::get();
        {
            engine::LogCapture log;
            settings.reload();
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
        EXPECT_TRUE(settings.contains("Scale_Ratio"));
        EXPECT_EQ(settings.getFloat("Scale_Ratio", 0.0f), 1.0f);
        EXPECT_TRUE(settings.contains("Ad_Gravity_Bottom"));
        EXPECT_FALSE(settings.getBool("Ad_Gravity_Bottom", true));

        const vellora::photo::BackdropPicture backdrop = vellora::photo::loadBackdropPicture();
        ASSERT_TRUE(backdrop.texture);
        EXPECT_FALSE(backdrop.fromPhoto);
        EXPECT_FALSE(backdrop.texture->isPlaceholder()) << backdrop.texture->name();

        shell::goTo(shell::designScene());
        session.frames(2);
        EXPECT_EQ(session.screenName(), "Design");
        const engine::Image shot = session.screenshot();
        EXPECT_EQ(shot.width, engine::headless::kViewWidth);
        EXPECT_EQ(shot.height, engine::headless::kViewHeight);
    }
}

} // namespace
} // namespace vellora::killwrite
