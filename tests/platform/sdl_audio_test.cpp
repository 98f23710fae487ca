// The SDL2_mixer backend on SDL's dummy audio device: sounds found by stem, each effect id
// stopping only its own sound, volumes on the mixer's scale, and silence without a device.
#include "sdl/sdl_audio.h"

#include "engine/files.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `samples` samples of a square wave.
void writeWav(const fs::path& path, std::uint32_t samples) {
    const std::uint32_t rate = 22050, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 8000 : static_cast<std::uint16_t>(-8000));
}

class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vellora-mixer-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        writeWav(dir_ / "Loop.wav", 22050);    // half a second
        writeWav(dir_ / "Blip.wav", 220);      // a hundredth of a second
        engine::Files::get().resetForTests();
        engine::Files::get().setSearchPaths({dir_.string()});
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = engine::sdl::openMixerAudio();
        ASSERT_NE(audio_, nullptr);
    }
    void TearDown() override {
        audio_.reset();
        engine::Files::get().resetForTests();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<engine::Audio> audio_;
};

TEST_F(MixerAudio, EachEffectIdStopsOnlyItsOwnSound) {
    unsigned first = audio_->playEffect("Loop.m4a", true); // found by its stem
    unsigned second = audio_->playEffect("Loop.wav", true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio_->stopEffect(first);
    audio_->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(first, second);

    // A short effect ends by itself; the channel it used goes to the next sound, which the old id
    // must not stop.
    unsigned blip = audio_->playEffect("Blip.wav");
    for (int i = 0; i < 200 && Mix_Playing(-1) > 0; ++i) SDL_Delay(10);
    ASSERT_EQ(Mix_Playing(-1), 0) << "the dummy device did not play the sound out";
    audio_->playEffect("Loop.wav", true);
    audio_->stopEffect(blip);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudio, MusicAndVolumesReachTheMixer) {
    audio_->playBackgroundMusic("Loop.m4a", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio_->pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio_->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio_->setBackgroundMusicVolume(10.0f); // the game's "full volume"
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio_->setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    audio_->setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);
    audio_->stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerAudio, AMissingSoundIsReportedOnceAndStaysSilent) {
    engine::LogCapture log;
    unsigned a = audio_->playEffect("Nope.m4a");
    unsigned b = audio_->playEffect("Nope.m4a");
    audio_->playBackgroundMusic("Gone.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"audio: cannot play \"Nope.m4a\": file not found",
                                                     "audio: cannot play \"Gone.mp3\": file not found"}));
}

TEST(MixerAudioWithoutDevice, LogsOneLineAndGivesNoBackend) {
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    engine::LogCapture log;
    EXPECT_EQ(engine::sdl::openMixerAudio(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("audio: no audio device", 0), 0u) << log.lines()[0];
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
