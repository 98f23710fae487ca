// The home screen's settings panel: folding and unfolding, the sound switch and its volumes.
#include "shell_fixture.h"

#include "HelloWorld.h"
#include "shell/Globals.h"

#include "engine/audio.h"
#include "engine/menu.h"

#include <algorithm>

namespace {

using namespace shelltest;

// Every test starts on a freshly booted game's home screen, with the record log emptied so that it
// sees only what its own actions cause.
class HomePanel : public ::testing::Test {
protected:
    void SetUp() override {
        s = bootGame();
        toHome(*s);
        // The cast gives null when another screen is showing; the fatal assert in SetUp then keeps
        // the test body from running and using it.
        home = dynamic_cast<vellora::HelloWorld*>(s->screen());
        ASSERT_NE(home, nullptr);
        s->clearRecords();
    }

    void pressSettings() { tapNode(*s, home->settingsButton); }

    // Where a folded-out button ends up: i widths (plus the gap) right of the settings button.
    engine::Vec2 unfolded(int i, const engine::MenuItem* b) const {
        const engine::Vec2 anchor = home->settingsButton->getPosition();
        // Each button is spaced by its own width: one 60 wide would land, for i = 2, at 80 + 2 *
        // (60 + 15) = 230.
        return {anchor.x + static_cast<float>(i) * (b->boundingBox().size.width + 15), anchor.y};
    }

    // This and panelDisabled() are not opposites: with only one of the two buttons enabled both
    // return false, so a half-switched panel fails either check.
    bool panelEnabled() const { return home->soundButton->isEnabled() && home->shareButton->isEnabled(); }
    bool panelDisabled() const { return !home->soundButton->isEnabled() && !home->shareButton->isEnabled(); }

    std::unique_ptr<Session> s;
    // Borrowed from s->screen(), so use it only while that screen is the current one; a test that
    // leaves the screen has to ask for the new one.
    vellora::HelloWorld* home = nullptr;
};

TEST_F(HomePanel, StartsFoldedAndDisabledBehindTheSettingsButton) {
    EXPECT_EQ(home->settingsPanelOpen, 0);
    EXPECT_TRUE(panelDisabled());
    EXPECT_TRUE(home->settingsButton->isEnabled());
    for (const engine::MenuItem* b : {static_cast<engine::MenuItem*>(home->settingsButton),
                                      static_cast<engine::MenuItem*>(home->soundButton),
                                      static_cast<engine::MenuItem*>(home->shareButton)})
        EXPECT_EQ(b->getPosition(), (engine::Vec2{80, 250}));
    // getPosition() gives y 250 where centreOf() gives 520 for the same button, so values from the
    // two must not be mixed.
    EXPECT_EQ(centreOf(home->settingsButton), (engine::Vec2{80, 520}));
    // The settings button is drawn over the folded ones.
    const auto& items = home->settingsMenu->getChildren();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.back().get(), home->settingsButton);
}

TEST_F(HomePanel, UnfoldsWithTheButtonsDisabledForTheFirstSecond) {
    pressSettings();
    EXPECT_EQ(home->settingsPanelOpen, 1);
    EXPECT_TRUE(panelDisabled());
    // The two waits bracket the one-second mark: 0.9 s is just short of it, 1.1 s just past.
    s->wait(0.9);
    EXPECT_TRUE(panelDisabled());
    s->wait(0.2);
    EXPECT_TRUE(panelEnabled());
    EXPECT_EQ(home->soundButton->getPosition(), unfolded(1, home->soundButton));
    EXPECT_EQ(home->shareButton->getPosition(), unfolded(2, home->shareButton));

    pressSettings();
    EXPECT_EQ(home->settingsPanelOpen, 0);
    EXPECT_TRUE(panelDisabled());
    s->wait(1.1);
    EXPECT_EQ(home->soundButton->getPosition(), (engine::Vec2{80, 250}));
    EXPECT_EQ(home->shareButton->getPosition(), (engine::Vec2{80, 250}));
}

TEST_F(HomePanel, PressingSettingsMidUnfoldSendsTheButtonsBackAndKeepsThemDisabled) {
    pressSettings();
    s->wait(0.4);
    const float midway = home->shareButton->getPositionX();
    // Without real movement by now, the turning-back checks below would prove nothing.
    ASSERT_GT(midway, 80);
    pressSettings();
    EXPECT_EQ(home->settingsPanelOpen, 0);
    // It turns back from where it was, without jumping to either end.
    const float turning = home->shareButton->getPositionX();
    EXPECT_GT(turning, 80);
    // The 40 units of slack let a move that overshoots its end place still pass.
    EXPECT_LT(turning, unfolded(2, home->shareButton).x + 40);
    s->wait(0.3);
    EXPECT_LT(home->shareButton->getPositionX(), turning);
    // The enable that the first press scheduled was cancelled.
    s->wait(2.0);
    // At least 2.7 s have passed since the first press, so an enable left over from it would have
    // fired.
    EXPECT_TRUE(panelDisabled());
    EXPECT_EQ(home->shareButton->getPosition(), (engine::Vec2{80, 250}));
}

TEST_F(HomePanel, EachClickStopsThePreviousClickSound) {
    pressSettings();
    // Read before the second press, which replaces the stored id. The first press stops effect 0,
    // so a real id of 0 would make the two stops look alike.
    const unsigned first = home->lastClickEffect;
    ASSERT_NE(first, 0u);
    pressSettings();
    const auto calls = audioCalls(*s);
    const std::vector<std::string> expected = {
        "effect stop 0", "effect play Button.m4a once -> " + std::to_string(first),
        "effect stop " + std::to_string(first),
        "effect play Button.m4a once -> " + std::to_string(home->lastClickEffect)};
    EXPECT_EQ(calls, expected);
}

TEST_F(HomePanel, SoundSwitchChangesOnlyTheVolumes) {
    pressSettings();
    // The sound button takes taps only once the unfolding has finished.
    s->wait(1.1);
    auto& audio = s->audio();
    ASSERT_EQ(audio.music(), "MainSound.mp3");

    struct Step {
        int soundAfter;
        float volume;
        const char* image;
    };
    // The order matters: the sound starts on, so the first tap gives 0 and the second brings back
    // 1.
    const Step steps[] = {{0, 0.0f, "setting_soundoff.png"}, {1, 1.0f, "setting_soundon.png"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.soundAfter);
        tapNode(*s, home->soundButton);
        EXPECT_EQ(vellora::shell::sound_On_Off, step.soundAfter);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), step.volume);
        EXPECT_EQ(audio.getEffectsVolume(), step.volume);
        EXPECT_EQ(home->soundButton->imageName(), step.image);
        // The music keeps playing underneath.
        EXPECT_EQ(audio.music(), "MainSound.mp3");
        EXPECT_FALSE(audio.musicPaused());
    }
}

TEST_F(HomePanel, SoundChoiceShowsOnTheNextHomeScreen) {
    pressSettings();
    s->wait(1.1);
    tapNode(*s, home->soundButton);
    ASSERT_EQ(vellora::shell::sound_On_Off, 0);
    // This touch leaves the home screen and back() returns to it, so the fixture's pointer is not
    // used from here on.
    s->down(380, 150);
    s->back();
    auto* again = dynamic_cast<vellora::HelloWorld*>(s->screen());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->soundButton->imageName(), "setting_soundoff.png");
    EXPECT_EQ(again->settingsPanelOpen, 0);
}

TEST_F(HomePanel, TiltDriftsTheBackgroundWithoutBounds) {
    const float x0 = home->tiltBackground->getPositionX();
    for (int i = 0; i < 100; ++i) s->tilt(1.0);
    // 100 tilts of 1.0 add up to 1000, which is 10 units a call.
    EXPECT_FLOAT_EQ(home->tiltBackground->getPositionX(), x0 + 1000);
    EXPECT_EQ(home->tiltBackground->getPositionY(), 512);
}

TEST_F(HomePanel, StarsFallOnTheirOddPaths) {
    // Star A falls to (306.75, -133.3) over 10 s and restarts from (306.75, 1333.3); star B to
    // (309, -266.7) over 15 s, restarting from (309, 1600). A frame moves a star about 2 units.
    struct Case {
        const vellora::HelloWorld* home;
        engine::Sprite* star;
        float x, low, restart;
    };
    const Case cases[] = {{home, home->starA, 306.75f, -133.33f, 1333.33f},
                          {home, home->starB, 309.0f, -266.67f, 1600.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star->getName());
        float lowest = c.star->getPositionY(), afterJump = 0;
        // 60 * 16 frames are 16 s at 60 a second, enough for the longer fall of 15 s; afterJump
        // stays 0 until a restart is seen.
        for (int frame = 0; frame < 60 * 16 && afterJump == 0; ++frame) {
            s->frames(1);
            const float y = c.star->getPositionY();
            // Falling only lowers y, by about 2 a frame, while a restart lifts it by over 1400, so
            // 100 separates them clearly.
            if (y > lowest + 100)
                afterJump = y;
            else
                lowest = y;
        }
        // The restart move is so short that a frame may catch it part-way: look one frame on.
        s->frames(1);
        // The larger value is kept because the extra frame either completes the jump, higher up,
        // or has already begun the next fall.
        afterJump = std::max(afterJump, c.star->getPositionY());
        // The last frame before the restart can be up to one step above the true low: 1466.67 /
        // 600 is about 2.44 for star A.
        EXPECT_NEAR(lowest, c.low, 2.5);
        EXPECT_NEAR(afterJump, c.restart, 5.0);
        EXPECT_NEAR(c.star->getPositionX(), c.x, 0.01);
    }
}

} // namespace
