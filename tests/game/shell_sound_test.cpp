// The sound rules across screens: the music starts with the splash tap whatever the switch says,
// the home switch changes volumes only, the drop-down switch pauses and resumes, and going to the
// background mutes only while the sound is on.
#include "shell_fixture.h"

#include "DropDownMenu.h"
#include "HelloWorld.h"
#include "shell/Globals.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/notification.h"
#include "engine/scene.h"

#include <string>
#include <vector>

namespace {

using namespace shelltest;

// Both volumes as one value, so that a single EXPECT_EQ compares them and a failure prints them as
// music/effects, for example 0/0.5.
struct Volumes {
    float music, effects;
    // Exact comparison works here because the volumes used, 0, 0.5 and 1, have exact float values.
    friend bool operator==(Volumes a, Volumes b) { return a.music == b.music && a.effects == b.effects; }
    friend std::ostream& operator<<(std::ostream& o, Volumes v) { return o << v.music << "/" << v.effects; }
};

Volumes volumes(const Session& s) {
    return {s.audio().getBackgroundMusicVolume(), s.audio().getEffectsVolume()};
}

// Flips the sound switch and folds the panel again. It needs the home screen with the panel
// folded: if it were open, the first press would fold it and the sound button would be disabled
// when tapped.
void homeSoundSwitch(Session& s) {
    auto* home = dynamic_cast<vellora::HelloWorld*>(s.screen());
    // This failure returns from the helper only; the calling test carries on.
    ASSERT_NE(home, nullptr);
    tapNode(s, home->settingsButton);
    s.wait(1.1);
    tapNode(s, home->soundButton);
    tapNode(s, home->settingsButton);
}

TEST(ShellSound, MusicStartsWithTheSplashTapEvenWithTheSoundOff) {
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        auto s = bootGame();
        vellora::shell::sound_On_Off = sound;
        s->audio().setBackgroundMusicVolume(0);
        s->tap(600, 700);
        EXPECT_EQ(s->audio().music(), "");
        s->tap(398, 177);
        EXPECT_EQ(s->audio().music(), "MainSound.mp3");
        EXPECT_EQ(s->audio().getBackgroundMusicVolume(), 1.0f);
    }
}

// With the switch off both volumes are already 0 before the pause, and the return must leave them
// there instead of raising them to 1.
TEST(ShellSound, BackgroundAndForegroundFollowTheSwitch) {
    struct Case {
        const char* name;
        bool switchOff;       // turned off on the home screen first
        Volumes inBackground; // while away
        Volumes afterReturn;
    };
    const Case cases[] = {
        {"sound on", false, {0, 0}, {1, 1}},
        {"sound off", true, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = bootGame();
        toHome(*s);
        if (c.switchOff) homeSoundSwitch(*s);
        // Away from the screen, the frame loop stands still.
        s->pause();
        EXPECT_EQ(volumes(*s), c.inBackground);
        // The clock is read while paused: a wait must not move it until the game is resumed.
        const double t = s->time();
        s->wait(1.0);
        EXPECT_EQ(s->time(), t);
        s->resume();
        EXPECT_EQ(volumes(*s), c.afterReturn);
        s->wait(1.0);
        EXPECT_GT(s->time(), t);
        EXPECT_FALSE(s->audio().musicPaused());
    }
}

TEST(ShellSound, EffectsVolumeSetOffScreenSurvivesBackgroundWithSoundOff) {
    auto s = bootGame();
    toHome(*s);
    homeSoundSwitch(*s);
    // The switch has left both volumes at 0. The odd value 0.5 shows that neither the pause nor
    // the resume writes the volumes while the sound is off; a mute would leave 0 and a restore 1.
    s->audio().setEffectsVolume(0.5f);
    s->pause();
    s->resume();
    EXPECT_EQ(volumes(*s), (Volumes{0, 0.5f}));
}

TEST(ShellSound, SoundChoiceIsNotKeptAcrossLaunches) {
    {
        auto s = bootGame();
        toHome(*s);
        homeSoundSwitch(*s);
        ASSERT_EQ(vellora::shell::sound_On_Off, 0);
    }
    auto s = bootGame();
    EXPECT_EQ(vellora::shell::sound_On_Off, 1);
}

// A bare screen carrying the drop-down menu the way a play area does.
class PlayareaLike : public engine::Layer {
public:
    explicit PlayareaLike(int character) {
        dropDown.build(*this, vellora::DropDownConfig::playarea(character));
    }
    // Uses the first touch alone, converted to this layer's coordinates before the menu sees it;
    // the list must not be empty.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        dropDown.toggle(convertTouchToNodeSpace(touches.front()));
    }
    void onBackKey() override { dropDown.backKey(); }
    vellora::DropDownMenu dropDown;
};

// Puts the screen up directly, without going through the character selection. The returned pointer
// stays good while the scene holds the layer, so it must not be used once another screen has
// replaced it.
PlayareaLike* openPlayareaLike(Session& s, int character) {
    auto layer = engine::makeRef<PlayareaLike>(character);
    // Needed for the back key to reach onBackKey.
    layer->setKeypadEnabled(true);
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    engine::Director::get().replaceScene(scene);
    // Runs a frame so that the new scene is in place before the caller touches it.
    s.frames(1);
    return layer.get();
}

TEST(ShellSound, DropDownSwitchPausesAndResumesWithoutTouchingTheMusicVolume) {
    auto s = bootGame();
    toHome(*s);
    homeSoundSwitch(*s); // music volume 0, as the home screen leaves it
    vellora::shell::sound_On_Off = 1;
    PlayareaLike* screen = openPlayareaLike(*s, 3);
    screen->dropDown.refreshSoundImage();

    struct Step {
        int soundAfter;
        bool paused;
        float effects;
        const char* image;
    };
    const Step steps[] = {{0, true, 0.0f, "soundoff.png"}, {1, false, 1.0f, "soundon.png"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.soundAfter);
        screen->dropDown.goto_sound();
        EXPECT_EQ(vellora::shell::sound_On_Off, step.soundAfter);
        EXPECT_EQ(s->audio().musicPaused(), step.paused);
        EXPECT_EQ(s->audio().getEffectsVolume(), step.effects);
        // Resumed at the volume the home screen left: still silent until the next foreground.
        EXPECT_EQ(s->audio().getBackgroundMusicVolume(), 0.0f);
        EXPECT_EQ(screen->dropDown.soundButton->imageName(), step.image);
    }
    s->pause();
    s->resume();
    EXPECT_EQ(s->audio().getBackgroundMusicVolume(), 1.0f);
}

// In the background a playing track is paused, not only silenced (a device's player would keep
// the audio focus and the battery), and coming back resumes only what the background paused:
// music the drop-down switch paused stays the switch's to resume.
TEST(ShellSound, TheBackgroundPausesPlayingMusicAndResumesOnlyThat) {
    enum class Before { Splash, MusicOn, HomeSwitchOff, DropDownOff };
    struct Case {
        const char* name;
        Before before;
        bool pausedInBackground, pausedAfterReturn;
        std::vector<std::string> musicCalls; // the music's pause and resume lines, in order
    };
    const Case cases[] = {
        {"no music yet", Before::Splash, false, false, {}},
        {"music playing", Before::MusicOn, true, false, {"music pause", "music resume"}},
        {"silenced by the home switch", Before::HomeSwitchOff, true, false, {"music pause", "music resume"}},
        {"paused by the drop-down switch", Before::DropDownOff, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = bootGame();
        PlayareaLike* screen = nullptr;
        if (c.before != Before::Splash) toHome(*s);
        if (c.before == Before::HomeSwitchOff) homeSoundSwitch(*s);
        if (c.before == Before::DropDownOff) {
            screen = openPlayareaLike(*s, 3);
            screen->dropDown.goto_sound();
        }
        s->audio().clearEvents();
        s->pause();
        EXPECT_EQ(s->audio().musicPaused(), c.pausedInBackground);
        s->pause(); // a second pause changes nothing
        s->resume();
        EXPECT_EQ(s->audio().musicPaused(), c.pausedAfterReturn);
        s->resume();
        std::vector<std::string> music;
        for (const std::string& line : s->audio().texts())
            if (line == "music pause" || line == "music resume") music.push_back(line);
        EXPECT_EQ(music, c.musicCalls);
        if (screen) {
            screen->dropDown.goto_sound();
            EXPECT_FALSE(s->audio().musicPaused()) << "the switch resumes its own pause";
        }
    }
}

TEST(ShellSound, DropDownInPlayAreasParksOrBobsTheHandleByCharacter) {
    struct Case {
        int character;
        bool reachable;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        auto s = bootGame();
        PlayareaLike* screen = openPlayareaLike(*s, c.character);
        ASSERT_NE(screen->dropDown.levelScreenButton, nullptr);
        // Where the handle stays parked the menu is parked with it: it can never be opened there.
        EXPECT_EQ(screen->dropDown.dropDownMenu->getPosition(),
                  (c.reachable ? engine::Vec2{76, 1300} : engine::Vec2{100000000, 100000000}));
        s->wait(1.0);
        const engine::Vec2 handle = screen->dropDown.dropDownHandle->getPosition();
        EXPECT_EQ(handle.x, c.reachable ? 70 : 100000000);
        if (c.reachable) {
            EXPECT_NEAR(handle.y, 1100, 5); // in place within the first second, now bobbing
        }

        // The menu's own button back to the character selection.
        s->clearRecords();
        screen->dropDown.goto_levelscreen();
        s->frames(1);
        EXPECT_EQ(s->screenName(), "LevelScreen");
    }
}

TEST(ShellSound, PlayAreaBackKeyReturnsToTheCharacterSelection) {
    auto s = bootGame();
    // Character 2 has its handle parked, so the back key is shown to work without the menu.
    openPlayareaLike(*s, 2);
    s->clearRecords();
    s->back();
    EXPECT_EQ(s->screenName(), "LevelScreen");
    EXPECT_TRUE(s->hasRecord("log: Tested OK"));
}

TEST(ShellSurface, NewSurfaceReloadsWithoutRebuildingTheScreen) {
    auto s = bootGame();
    toHome(*s);
    auto* home = s->screen();
    int posted = 0;
    // The address of posted serves as the observer's key and the lambda writes to posted by
    // reference, so the observer has to be removed before the variable goes out of scope.
    engine::NotificationCenter::get().addObserver(&posted, "event_come_to_foreground",
                                                  [&posted] { ++posted; });
    s->clearRecords();
    s->surface();
    engine::NotificationCenter::get().removeObserver(&posted);
    EXPECT_EQ(posted, 1);
    // The same pointer as before, together with no "screen: " record, shows that the screen was
    // kept and not built again.
    EXPECT_EQ(s->screen(), home);
    EXPECT_TRUE(s->recordsStartingWith("screen: ").empty());
    EXPECT_TRUE(hostCalls(*s).empty());
}

} // namespace
