// The character selection: browsing with the arrows, the picture swap, the tilt and the
// drop-down menu's toggle.
#include "shell_fixture.h"

#include "LevelScreen.h"
#include "shell/Globals.h"

#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <algorithm>

namespace {

using namespace shelltest;

class CharacterSelection : public ::testing::Test {
protected:
    void SetUp() override {
        s = bootGame();
        toLevel(*s);
        level = dynamic_cast<vellora::LevelScreen*>(s->screen());
        ASSERT_NE(level, nullptr);
    }
    std::unique_ptr<Session> s;
    vellora::LevelScreen* level = nullptr;
};

TEST_F(CharacterSelection, ArrowsBrowseTheFourCharactersAndParkAtTheEnds) {
    struct Pose {
        int index;
        bool next, prev;
        engine::Vec2 position;
        const char* picture;
    };
    const Pose poses[] = {
        {1, true, false, {394, 410}, "level_character1.png"},
        {2, true, true, {390, 415}, "level_character2.png"},
        {3, true, true, {385, 378}, "level_character3.png"},
        {4, false, true, {384, 412}, "level_character4.png"},
    };
    auto check = [&](const Pose& p) {
        SCOPED_TRACE(p.index);
        EXPECT_EQ(level->characterIndex, p.index);
        const engine::Vec2 parked{100000, 1000000}, next{710, 400}, prev{60, 400};
        EXPECT_EQ(level->nextMenu->getPosition(), p.next ? next : parked);
        EXPECT_EQ(level->prevMenu->getPosition(), p.prev ? prev : parked);
        EXPECT_EQ(level->characterSprite->getPosition(), p.position);
        EXPECT_EQ(level->characterSprite->imageName(), p.picture);
    };
    check(poses[0]);
    for (int i = 1; i < 4; ++i) {
        tapNode(*s, level->nextButton);
        check(poses[i]);
    }
    for (int i = 2; i >= 0; --i) {
        tapNode(*s, level->prevButton);
        check(poses[i]);
    }
}

TEST_F(CharacterSelection, SwappedPictureKeepsTheFirstPicturesRectangle) {
    const auto first = engine::TextureCache::get().addImage("level_character4.png");
    const engine::Rect made{{0, 0},
                            {static_cast<float>(first->width()), static_cast<float>(first->height())}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(level->characterSprite->getTextureRect(), made);
        tapNode(*s, level->nextButton);
    }
}

TEST_F(CharacterSelection, TiltDriftsTheBackgroundSidewaysOnly) {
    const engine::Vec2 start = level->tiltBackground->getPosition();
    for (int i = 0; i < 50; ++i) s->tilt(-2.0, 0.7, 0.3);
    EXPECT_FLOAT_EQ(level->tiltBackground->getPositionX(), start.x - 1000);
    EXPECT_EQ(level->tiltBackground->getPositionY(), start.y);
}

TEST_F(CharacterSelection, DropDownShowsOnlyTheHomeButton) {
    EXPECT_EQ(level->dropDown.levelScreenButton, nullptr);
    EXPECT_EQ(level->dropDown.soundButton->getScaleX(), 0);
    EXPECT_EQ(level->dropDown.soundButton->getScaleY(), 0);
    EXPECT_EQ(level->dropDown.dropDownMenu->getPosition(), (engine::Vec2{76, 1200}));
    // It started at (70, 1300) and has been gliding down for a frame or two.
    EXPECT_EQ(level->dropDown.dropDownHandle->getPositionX(), 70);
    EXPECT_NEAR(level->dropDown.dropDownHandle->getPositionY(), 1300, 8);
    // The handle bobs between 1100 and 1200 forever.
    float low = 2000, high = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        s->frames(1);
        const float y = level->dropDown.dropDownHandle->getPositionY();
        if (i >= 60) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    EXPECT_NEAR(low, 1100, 2);
    EXPECT_NEAR(high, 1200, 2);
}

// The sound button is kept at scale 0 here: not even the one point it sits on presses it.
TEST_F(CharacterSelection, TheShrunkenSoundButtonCannotBePressed) {
    s->wait(1.0);
    const engine::Vec2 handle = centreOf(level->dropDown.dropDownHandle);
    s->tap(handle.x, handle.y);
    s->wait(1.1);
    const engine::Vec2 sound = level->dropDown.dropDownMenu->nodeToParentTransform().apply(
        level->dropDown.soundButton->getPosition());
    s->tap(sound.x, sound.y);
    EXPECT_EQ(vellora::shell::sound_On_Off, 1);
    EXPECT_FALSE(s->audio().musicPaused());
}

TEST_F(CharacterSelection, HandleTogglesTheMenuAndASecondTouchReversesTheSlide) {
    // A touch that landed on a menu button instead would replace the screen and leave `level`
    // dangling, so every touch checks the screen is still there before the test reads it again.
    auto touchHandle = [&] {
        const engine::Vec2 p = centreOf(level->dropDown.dropDownHandle);
        s->down(p.x, p.y);
        s->up(p.x, p.y);
        return s->screenName() == "LevelScreen";
    };
    s->wait(1.0);
    ASSERT_TRUE(touchHandle());
    EXPECT_EQ(level->dropDown.dropDownOpen, 1);
    s->wait(1.1);
    EXPECT_EQ(level->dropDown.dropDownHandle->getPosition(), (engine::Vec2{70, 800}));
    EXPECT_EQ(level->dropDown.dropDownMenu->getPosition(), (engine::Vec2{76, 740}));

    ASSERT_TRUE(touchHandle());
    EXPECT_EQ(level->dropDown.dropDownOpen, 0);
    s->wait(0.55);
    EXPECT_EQ(level->dropDown.dropDownMenu->getPosition(), (engine::Vec2{76, 1300}));
    // The bob owns the handle: it glides up to 1100 in a second, not to 1300.
    s->wait(0.45);
    EXPECT_NEAR(level->dropDown.dropDownHandle->getPositionY(), 1100, 4);

    // Quickly twice: the second touch sends it back up from wherever the drop had got to.
    s->wait(2.0);
    ASSERT_TRUE(touchHandle());
    s->wait(0.3);
    const float partWay = level->dropDown.dropDownMenu->getPositionY();
    ASSERT_GT(partWay, 740);
    ASSERT_LT(partWay, 1200);
    ASSERT_TRUE(touchHandle());
    EXPECT_EQ(level->dropDown.dropDownOpen, 0);
    s->frames(2);
    EXPECT_GT(level->dropDown.dropDownMenu->getPositionY(), partWay);
}

TEST_F(CharacterSelection, TouchOnTheHandleOverTheCharacterStillOpensThePlayArea) {
    // The toggle block never ends the touch-down: a point on both opens the play area too.
    level->dropDown.dropDownHandle->stopAllActions();
    level->dropDown.dropDownHandle->setPosition(level->characterSprite->getPosition());
    const engine::Vec2 p = level->characterSprite->getPosition();
    s->down(p.x, p.y);
    EXPECT_EQ(s->screenName(), "Playarea1");
}

} // namespace
