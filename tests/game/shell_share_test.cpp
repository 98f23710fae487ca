// The home screen's share: the capture into "Image_Save.png", what it leaves out, the pause of
// touches and panel around it, and a save that fails.
#include "file_size_limit.h"
#include "shell_fixture.h"
#include "temp_dir.h"

#include "HelloWorld.h"

#include "engine/image.h"
#include "engine/menu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace shelltest;
using testsupport::FileSizeLimit;
using testsupport::readAll;

class HomeShare : public ::testing::Test {
protected:
    void SetUp() override {
        s = bootGame();
        toHome(*s);
        home = dynamic_cast<vellora::HelloWorld*>(s->screen());
        ASSERT_NE(home, nullptr);
        // Stars held still, so the picture can be compared with the screen afterwards.
        home->starA->stopAllActions();
        home->starB->stopAllActions();
        tapNode(*s, home->settingsButton);
        s->wait(1.1);
        s->clearRecords();
    }

    std::string picturePath() const { return s->dataDir() + "Image_Save.png"; }

    void share() { tapNode(*s, home->shareButton); }

    // What the screen shows with the play sprite and the panel hidden.
    engine::Image screenWithout() {
        home->playSprite->setVisible(false);
        home->HideSettingPanel();
        engine::Image shot = s->screenshot();
        home->playSprite->setVisible(true);
        home->ShowSettingPanel();
        return shot;
    }

    std::unique_ptr<Session> s;
    vellora::HelloWorld* home = nullptr;
};

// Pixels that differ by more than the PNG round trip of straight alpha allows.
int differingPixels(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 2) {
                ++n;
                break;
            }
        }
    }
    return n;
}

TEST_F(HomeShare, SavesTheHomeScreenWithoutPlaySpriteAndPanel) {
    share();
    EXPECT_TRUE(s->hasRecord("log: Image Captured Successfully"));
    const auto saved = engine::loadPngFile(picturePath());
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(saved.image.width, 768);
    EXPECT_EQ(saved.image.height, 1024);
    // The screenshot has an opaque black backdrop; the home screen's own backgrounds cover it.
    EXPECT_EQ(differingPixels(saved.image, screenWithout()), 0);
    // And what was left out really shows on screen.
    EXPECT_GT(differingPixels(saved.image, s->screenshot()), 1000);
    EXPECT_TRUE(home->playSprite->isVisible());
    EXPECT_TRUE(home->settingsButton->isVisible());
}

TEST_F(HomeShare, AsksTheHostInOrderAndPausesTouchesAndPanel) {
    share();
    const std::vector<std::string> atShare = {"vellora.hideMore",
                                              "AndroidJNI.SaveImageAndroidJNI Image_Save.png"};
    EXPECT_EQ(hostCalls(*s), atShare);
    EXPECT_EQ(audioCalls(*s), std::vector<std::string>{"effect play Button.m4a once -> 2"});
    EXPECT_FALSE(home->soundButton->isEnabled());
    EXPECT_FALSE(home->shareButton->isEnabled());
    EXPECT_EQ(home->settingsPanelOpen, 1);

    s->clearRecords();
    s->wait(0.5);
    EXPECT_EQ(hostCalls(*s), std::vector<std::string>{"vellora.showMore"});
    // Touches on the screen are ignored for 2 s.
    s->down(380, 150);
    s->up(380, 150);
    EXPECT_EQ(s->screenName(), "HelloWorld");
    s->wait(1.5);
    EXPECT_TRUE(home->soundButton->isEnabled());
    EXPECT_TRUE(home->shareButton->isEnabled());
    s->down(380, 150);
    EXPECT_EQ(s->screenName(), "LevelScreen");
}

TEST_F(HomeShare, PanelCanStillBeFoldedDuringAShare) {
    share();
    tapNode(*s, home->settingsButton);
    EXPECT_EQ(home->settingsPanelOpen, 0);
    // Folding cancelled the share's enable: the folded buttons stay off.
    s->wait(3.0);
    EXPECT_FALSE(home->soundButton->isEnabled());
    EXPECT_FALSE(home->shareButton->isEnabled());
}

TEST_F(HomeShare, FailedSaveKeepsTheEarlierPictureAndSaysSo) {
    share();
    const std::string before = readAll(picturePath());
    ASSERT_FALSE(before.empty());
    s->wait(2.1);
    home->starA->setPosition(500, 500); // the next picture would differ
    s->clearRecords();
    {
        FileSizeLimit full(4096);
        share();
    }
    EXPECT_FALSE(s->hasRecord("log: Image Captured Successfully"));
    const auto failure = s->recordsStartingWith("log: Image Capture Failed");
    EXPECT_EQ(failure.size(), 1u);
    EXPECT_EQ(hostCalls(*s), std::vector<std::string>{"vellora.hideMore"}) << "nothing to share";
    EXPECT_EQ(readAll(picturePath()), before);
    // The screen carries on as after any share.
    EXPECT_TRUE(home->playSprite->isVisible());
    s->wait(2.1);
    EXPECT_TRUE(home->shareButton->isEnabled());
    for (const auto& entry : std::filesystem::directory_iterator(s->dataDir()))
        EXPECT_EQ(entry.path().filename().string().find("Image_Save.png."), std::string::npos)
            << "no temporary file is left behind: " << entry.path();
}

// A data folder named relative to where the game was started: the share saves into it, once.
TEST(RelativeDataFolder, TheShareSavesIntoIt) {
    testsupport::TempDir root;
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    {
        engine::headless::SessionOptions options;
        options.dataDir = "reldata";
        std::unique_ptr<Session> s = bootGame(options);
        toHome(*s);
        auto* home = dynamic_cast<vellora::HelloWorld*>(s->screen());
        ASSERT_NE(home, nullptr);
        tapNode(*s, home->settingsButton);
        s->wait(1.1);
        s->clearRecords();
        tapNode(*s, home->shareButton);
        EXPECT_TRUE(s->hasRecord("log: Image Captured Successfully"));
        EXPECT_TRUE(std::filesystem::exists(root.path() + "reldata/Image_Save.png"));
        EXPECT_FALSE(std::filesystem::exists(root.path() + "reldata/reldata"));
        s->wait(2.1);
    }
    std::filesystem::current_path(start);
}

} // namespace
