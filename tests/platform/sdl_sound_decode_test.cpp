// The desktop's own sound decoding: every WAV encoding and shape, Ogg Vorbis, and the hostile
// files found in play, decoded (or refused from their header) into the device's format; and the
// mixer on SDL's dummy device refusing a damaged file with one line while the game plays on.
#include "sdl/sdl_audio.h"
#include "sdl/sound_decode.h"
#include "sound_fixtures.h"
#include "wait_until.h"

#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::sdl::decodeSound;
using engine::sdl::SoundFormat;
using soundtest::SoundCase;

constexpr SoundFormat kDevice{44100, 2};

std::vector<std::uint8_t> bytesOf(const SoundCase& c) {
    std::vector<std::uint8_t> bytes = c.bytes();
    if (c.sparseSize > 0) bytes.resize(c.sparseSize, 0);
    return bytes;
}

class SoundDecode : public ::testing::TestWithParam<SoundCase> {};

// As an effect (at most 30 s) and as the music (at most 10 minutes): a sound that plays comes out
// at the device's rate and channels, as long as it lasts and not silent; one that is refused says
// why, and its decoded size was never reached.
TEST_P(SoundDecode, PlaysAtTheDeviceFormatOrIsRefusedFromItsHeader) {
    const SoundCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = bytesOf(c);
    struct Role {
        const char* name;
        double most;
        bool plays;
    };
    for (const Role& role : {Role{"effect", engine::sdl::kLongestEffectSeconds, c.effectPlays},
                             Role{"music", engine::sdl::kLongestMusicSeconds, c.musicPlays}}) {
        SCOPED_TRACE(role.name);
        const engine::sdl::DecodedSound d = decodeSound(bytes, kDevice, role.most);
        if (!role.plays) {
            EXPECT_FALSE(d.ok());
            EXPECT_TRUE(d.samples.empty());
            EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
            continue;
        }
        ASSERT_TRUE(d.ok()) << d.error;
        ASSERT_EQ(d.samples.size() % 2, 0u);
        const double frames = static_cast<double>(d.samples.size()) / 2;
        EXPECT_NEAR(frames, c.seconds * kDevice.rate, c.seconds * kDevice.rate * 0.02 + 64);
        float peak = 0;
        for (float v : d.samples) peak = std::max(peak, std::abs(v));
        if (c.sparseSize == 0) {
            EXPECT_GT(peak, 0.05f) << "silence";
        }
        EXPECT_LE(peak, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SoundDecode, ::testing::ValuesIn(soundtest::soundCases()),
                         [](const auto& i) { return i.param.name; });

// A mono tone at another rate reaches both channels alike and keeps its pitch through the
// resampler: as many zero crossings per second as the tone has.
TEST(SoundDecode, MonoIsCopiedToBothChannelsAndTheResampledToneKeepsItsPitch) {
    for (const SoundCase& c : soundtest::soundCases()) {
        if (c.name != "OggVorbisMono22k") continue;
        const engine::sdl::DecodedSound d = decodeSound(bytesOf(c), kDevice, 30);
        ASSERT_TRUE(d.ok()) << d.error;
        int crossings = 0;
        for (std::size_t i = 0; i + 3 < d.samples.size(); i += 2) {
            EXPECT_EQ(d.samples[i], d.samples[i + 1]) << "frame " << i / 2;
            crossings += (d.samples[i] < 0) != (d.samples[i + 2] < 0);
        }
        const double seconds = static_cast<double>(d.samples.size()) / 2 / kDevice.rate;
        EXPECT_NEAR(crossings / seconds, 880, 30); // 440 Hz crosses zero twice a period
    }
}

TEST(MixerSounds, ADamagedSoundIsRefusedWithOneLineAndTheOthersStillPlay) {
    const fs::path dir = fs::temp_directory_path() / ("vellora-wav-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto put = [&](const char* name, const char* fixture) {
        for (const SoundCase& c : soundtest::soundCases())
            if (c.name == fixture) soundtest::writeSound(c, (dir / name).string());
    };
    put("MainSound.wav", "NoChannels");
    put("Button.wav", "JunkMidi4k");
    put("Good.wav", "Pcm16Mono22k");
    engine::EngineReset::files();
    engine::Files::get().setSearchPaths({dir.string()});
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        std::unique_ptr<engine::Audio> audio = engine::sdl::openMixerAudio();
        ASSERT_NE(audio, nullptr);
        engine::LogCapture log;
        audio->playBackgroundMusic("MainSound.mp3", true);
        audio->playEffect("Button.m4a");
        audio->playEffect("Button.m4a");
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        audio->playEffect("Good.m4a", true);
        ASSERT_EQ(Mix_Playing(-1), 1);
        // The device thread mixes what is playing: the good sound is mixed twice over before
        // the lines are read.
        int channel = 0;
        while (!Mix_Playing(channel)) ++channel;
        static std::atomic<int> mixes;
        mixes = 0;
        Mix_RegisterEffect(
            channel, [](int, void*, int, void*) { ++mixes; }, nullptr, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([] { return mixes >= 2; }, std::chrono::seconds(10)))
            << "the dummy device mixed nothing";
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].rfind("audio: cannot play \"MainSound.mp3\": ", 0), 0u) << log.lines()[0];
        EXPECT_EQ(log.lines()[1], "audio: cannot play \"Button.m4a\": not a WAV or Ogg Vorbis file");
    }
    engine::EngineReset::files();
    fs::remove_all(dir);
}

} // namespace
