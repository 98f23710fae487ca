/*
 * Drives the recording and silent audio backends through the shared interface and checks what they
 * keep and report. The recorder turns each call into an event whose text form is compared as a
 * whole list, so the order, the wording and the effect ids are all pinned down. Volume limits are
 * checked on both backends through the base class. The last test swaps the process-wide backend
 * and has to put the earlier one back, since other tests in the same process share it.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Audio, RecordingBackendTextAndState) {
    RecordingAudio a;
    a.playBackgroundMusic("MainSound.mp3", true);
    a.setBackgroundMusicVolume(10.0f);
    unsigned click = a.playEffect("Button.m4a");
    unsigned shower = a.playEffect("Shower.mp3", true);
    unsigned dryer = a.playEffect("other button.mp3", true);
    a.stopEffect(shower);
    a.setEffectsVolume(0.5f);
    a.pauseBackgroundMusic();
    a.pauseAllEffects();
    a.resumeAllEffects();

    EXPECT_EQ(click, 1u);
    EXPECT_EQ(shower, 2u);
    EXPECT_EQ(a.music(), "MainSound.mp3");
    EXPECT_TRUE(a.musicPaused());
    // Of the three effects only the dryer (id 3) is left: the click was played once, so it never
    // counts as looping, and the shower was stopped. Pausing and resuming everything does not
    // change the set.
    EXPECT_EQ(a.loopingEffects(), std::vector<unsigned>{dryer});

    a.resumeBackgroundMusic();
    a.stopAllEffects();
    // Id 0 was never handed out here, as ids start at 1. Stopping it is harmless but still leaves
    // an event.
    a.stopEffect(0);
    a.stopBackgroundMusic();
    EXPECT_EQ(a.music(), "");
    EXPECT_TRUE(a.loopingEffects().empty());

    EXPECT_EQ(a.texts(), (std::vector<std::string>{
                             "music play MainSound.mp3 loop",
                             "music volume 1",
                             "effect play Button.m4a once -> 1",
                             "effect play Shower.mp3 loop -> 2",
                             "effect play other button.mp3 loop -> 3",
                             "effect stop 2",
                             "effect volume 0.5",
                             "music pause",
                             "effect pause-all",
                             "effect resume-all",
                             "music resume",
                             "effect stop-all",
                             "effect stop 0",
                             "music stop",
                         }));
}

TEST(Audio, VolumesAreClampedForEveryBackend) {
    // Values above 1 become 1 and values below 0 become 0. NaN needs its own row because each
    // ordered comparison with it is false, so a plain min/max could let it through; it must end as
    // 0.
    struct Case {
        float asked, kept;
    } cases[] = {
        {10.0f, 1.0f},
        {5.0f, 1.0f},
        {1.0f, 1.0f},
        {0.25f, 0.25f},
        {0.0f, 0.0f},
        {-3.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    NullAudio silent;
    RecordingAudio recorder;
    for (Audio* a : {static_cast<Audio*>(&silent), static_cast<Audio*>(&recorder)}) {
        EXPECT_EQ(a->getBackgroundMusicVolume(), 1.0f);
        EXPECT_EQ(a->getEffectsVolume(), 1.0f);
        for (const Case& c : cases) {
            a->setBackgroundMusicVolume(c.asked);
            a->setEffectsVolume(c.asked);
            EXPECT_EQ(a->getBackgroundMusicVolume(), c.kept) << c.asked;
            EXPECT_EQ(a->getEffectsVolume(), c.kept) << c.asked;
        }
    }
    for (const AudioEvent& e : recorder.events())
        EXPECT_TRUE(e.volume >= 0.0f && e.volume <= 1.0f) << e.text();
    // Each case adds two events, music first and then effects, and the getters add none. Index 1
    // is thus the effects volume of case 0 (10 kept as 1), and index 6 is the music volume of case
    // 3 (0.25).
    EXPECT_EQ(recorder.texts()[1], "effect volume 1");
    EXPECT_EQ(recorder.texts()[6], "music volume 0.25");
}

TEST(Audio, ProcessWideBackendIsNeverNull) {
    auto recorder = std::make_unique<RecordingAudio>();
    // Ownership moves to the process-wide slot on the next line, so this plain pointer is how the
    // test still reaches the recorder.
    RecordingAudio* raw = recorder.get();
    std::unique_ptr<Audio> previous = setAudioBackend(std::move(recorder));
    audio().playEffect("Button.m4a");
    EXPECT_EQ(raw->texts(), std::vector<std::string>{"effect play Button.m4a once -> 1"});

    // Passing null hands back the installed recorder and puts a silent backend in its place, so
    // audio() can still be called.
    std::unique_ptr<Audio> mine = setAudioBackend(nullptr);
    EXPECT_EQ(mine.get(), raw);
    EXPECT_EQ(audio().playEffect("Button.m4a"), 1u); // the silent backend still hands out ids
    setAudioBackend(std::move(previous));
}

} // namespace
} // namespace engine
