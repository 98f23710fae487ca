// The SDL2_mixer backend on SDL's dummy audio device: sounds found by stem, each effect id
// stopping only its own sound, volumes on the mixer's scale, and silence without a device. The
// limiter at the end of the mix on its own, and the whole mix of the game's generated sounds
// captured through SDL's file-writing driver.
#include "sdl/mix_limiter.h"
#include "sdl/sdl_audio.h"
#include "wait_until.h"

#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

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
        writeWav(dir_ / "Loop.wav", 22050); // half a second
        writeWav(dir_ / "Blip.wav", 220);   // a hundredth of a second
        engine::EngineReset::files();
        engine::Files::get().setSearchPaths({dir_.string()});
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = engine::sdl::openMixerAudio();
        ASSERT_NE(audio_, nullptr);
    }
    void TearDown() override {
        audio_.reset();
        engine::EngineReset::files();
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
    ASSERT_TRUE(testsupport::waitUntil([] { return Mix_Playing(-1) == 0; }, std::chrono::seconds(10)))
        << "the dummy device did not play the sound out";
    audio_->playEffect("Loop.wav", true);
    audio_->stopEffect(blip);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudio, MusicAndVolumesReachTheMixer) {
    audio_->playBackgroundMusic("Loop.m4a", true);
    // Decoded on a worker, it starts a moment later.
    ASSERT_TRUE(testsupport::waitUntil([] { return Mix_PlayingMusic() == 1; }, std::chrono::seconds(10)));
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

// The music is decoded on a worker: what the game asked for meanwhile is what it starts with,
// whether the decoding finished before the pause or after it.
TEST_F(MixerAudio, MusicPausedAndTurnedDownBeforeItIsReadyStartsSo) {
    audio_->playBackgroundMusic("Loop.m4a", true);
    audio_->pauseBackgroundMusic();
    audio_->setBackgroundMusicVolume(0.5f);
    ASSERT_TRUE(testsupport::waitUntil([] { return Mix_PlayingMusic() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio_->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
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

// ---- the limiter

constexpr int kRate = 44100;
using Limiter = engine::sdl::PeakLimiter;

// Interleaved stereo: a sine of `amplitude` on the left, `right` times it on the right.
std::vector<float> sine(double seconds, double amplitude, double hz = 440, double right = 1.0) {
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const double v = amplitude * std::sin(2 * 3.14159265358979 * hz * i / kRate);
        out.push_back(static_cast<float>(v));
        out.push_back(static_cast<float>(v * right));
    }
    return out;
}

float peak(const std::vector<float>& s, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(PeakLimiter, PassesQuietMixesAndHoldsLoudOnesUnderTheCeilingWithoutClipping) {
    struct Case {
        const char* what;
        double amplitude;
    };
    for (const Case& c : {Case{"one sound, under the threshold", 0.55}, Case{"a little over", 0.8},
                          Case{"a crowd, far over full scale", 4.0}}) {
        const std::vector<float> in = sine(1.0, c.amplitude);
        std::vector<float> out = in;
        Limiter limiter(kRate, 2);
        limiter.process(out.data(), out.size() / 2);
        if (c.amplitude <= Limiter::kThreshold) {
            EXPECT_EQ(out, in) << c.what; // bit for bit
            continue;
        }
        EXPECT_LE(peak(out), Limiter::kCeiling) << c.what;
        EXPECT_GT(peak(out), Limiter::kThreshold) << c.what << ": turned down too far";
        // Turned down as a whole, not flattened: a clipped sine spends much of its time at its
        // peak, a scaled one hardly any.
        const float top = peak(out);
        const auto flat =
            std::count_if(out.begin(), out.end(), [&](float v) { return std::abs(v) > 0.999f * top; });
        EXPECT_LT(static_cast<double>(flat) / out.size(), 0.1) << c.what;
    }
}

TEST(PeakLimiter, ComesBackOnceTheCrowdStopsAndKeepsBothSidesTogether) {
    std::vector<float> in = sine(0.5, 3.0, 440, 0.1); // loud on the left, quiet on the right
    const std::vector<float> after = sine(1.5, 0.4);
    const std::size_t loud = in.size();
    in.insert(in.end(), after.begin(), after.end());
    std::vector<float> out = in;
    Limiter limiter(kRate, 2);
    limiter.process(out.data(), out.size() / 2);
    for (std::size_t i = 2000; i < loud; i += 2)
        EXPECT_NEAR(out[i + 1] / in[i + 1], out[i] / in[i], 1e-4) << "frame " << i / 2;
    // the last half second of the quiet part is the input again
    const std::size_t tail = in.size() - kRate;
    EXPECT_EQ(std::vector<float>(out.begin() + static_cast<long>(tail), out.end()),
              std::vector<float>(in.begin() + static_cast<long>(tail), in.end()));
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiter, TheResultDoesNotDependOnTheBufferSizes) {
    std::vector<float> in = sine(0.3, 0.3);
    for (const std::vector<float>& part : {sine(0.2, 2.5, 130), sine(0.4, 0.7, 900), sine(0.3, 0.2)})
        in.insert(in.end(), part.begin(), part.end());
    std::vector<float> whole = in, pieces = in;
    Limiter one(kRate, 2), many(kRate, 2);
    one.process(whole.data(), whole.size() / 2);
    const std::size_t sizes[] = {1, 7, 512, 1024, 333, 4096};
    for (std::size_t at = 0, k = 0; at < pieces.size() / 2; ++k) {
        const std::size_t n = std::min(sizes[k % std::size(sizes)], pieces.size() / 2 - at);
        many.process(pieces.data() + 2 * at, n);
        at += n;
    }
    EXPECT_EQ(whole, pieces);
}

// ---- the whole mix

#ifdef VELLORA_ASSET_DIR
// Every looping sound of the salon and the music at once, at full volume, with the clicks on top,
// through the real mixer from the generated files, captured by SDL's file-writing driver (it runs
// faster than real time): the sum is loud, yet no sample that reaches the device gets to full
// scale.
TEST(MixerAudioMix, EverythingPlayingAtOnceNeverReachesFullScale) {
    const fs::path assets = VELLORA_ASSET_DIR;
    if (!fs::exists(assets / "MainSound.ogg")) GTEST_SKIP() << "no generated sounds in " << assets;
    const fs::path capture =
        fs::temp_directory_path() / ("vellora-mix-" + std::to_string(::getpid()) + ".raw");
    engine::EngineReset::files();
    engine::Files::get().setSearchPaths({assets.string()});
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "4", 1); // ms per buffer of 1024 frames: about 5 times real time
    auto audio = engine::sdl::openMixerAudio();
    ASSERT_NE(audio, nullptr);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(format, AUDIO_F32SYS);

    audio->setBackgroundMusicVolume(10.0f);
    audio->setEffectsVolume(10.0f);
    audio->playBackgroundMusic("MainSound.mp3", true);
    for (const char* loop : {"Shower.m4a", "masksound.mp3", "shampoo.mp3", "HairGrowth.m4a", "hair_curly.mp3",
                             "Trimmer.mp3", "HairDryer.m4a", "Scissor.m4a", "spray.mp3", "Shaving_Fom.mp3"})
        audio->playEffect(loop, true);
    for (const char* once : {"Button.m4a", "BtnpressSound.mp3", "other button.mp3", "Razzer_Hair.mp3"})
        audio->playEffect(once);
    // Every loop plays; the clicks may be over already (the disk driver runs faster than real
    // time, and a slow build is slower still between these calls).
    ASSERT_GE(Mix_Playing(-1), 10);

    // Only what was mixed once everything plays counts: loading the sounds takes real time (much
    // more in a sanitizer build), and the driver writes the music alone meanwhile.
    const auto written = [&] { return fs::exists(capture) ? fs::file_size(capture) : std::uintmax_t{0}; };
    const std::uintmax_t allPlaying = written() / sizeof(float) * sizeof(float);
    const std::uintmax_t enough = 3u * static_cast<std::uintmax_t>(rate * channels) * sizeof(float); // 3 s
    // Half a second on an idle machine; the limit only stops a driver that writes nothing.
    testsupport::waitUntil([&] { return written() >= allPlaying + enough; }, std::chrono::seconds(60));
    audio.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::EngineReset::files();

    std::vector<float> mix((fs::file_size(capture) - allPlaying) / sizeof(float));
    std::ifstream file(capture, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(allPlaying));
    file.read(reinterpret_cast<char*>(mix.data()), static_cast<std::streamsize>(mix.size() * sizeof(float)));
    file.close();
    fs::remove(capture);
    ASSERT_GE(mix.size() * sizeof(float), enough);
    EXPECT_LE(peak(mix), Limiter::kCeiling);
    double loudest = 0; // the loudest tenth of a second, as RMS
    const std::size_t block = static_cast<std::size_t>(rate * channels) / 10;
    for (std::size_t at = 0; at + block <= mix.size(); at += block) {
        double sum = 0;
        for (std::size_t i = at; i < at + block; ++i) sum += static_cast<double>(mix[i]) * mix[i];
        loudest = std::max(loudest, std::sqrt(sum / block));
    }
    EXPECT_GT(loudest, 0.2) << "the mix was not loud enough to need the limiter";
}
#endif

} // namespace
