// Damaged sounds: what a WAV header may declare before the mixer is handed it, and the mixer on
// SDL's dummy device refusing a damaged file with one line while the game plays on.
#include "sdl/sdl_audio.h"
#include "sdl/wav_check.h"

#include "engine/files.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The fields of a WAV header, by default those of plain 16-bit mono PCM. They are written as they
// stand and not checked against each other, so a test can spoil a single one.
struct Header {
    std::uint16_t format = 1, channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t block = 2, bits = 16;
    // Values above 16 add zero bytes to the chunk; the 16 bytes of fields are written in any case.
    std::uint32_t fmtSize = 16;
    // Counted as 2 bytes each, whatever channels and bits say.
    std::uint32_t samples = 100;
    std::int64_t dataSizeChange = 0; // added to the declared data size
    bool fmtFirst = true;
};

// Builds the bytes of a WAV file in memory, faults included. Numbers are written byte by byte,
// lowest first, so the result is the same on any machine.
std::vector<std::uint8_t> wav(const Header& h) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    const std::uint32_t bytes = h.samples * 2;
    auto fmt = [&] {
        text("fmt ");
        u32(h.fmtSize);
        u16(h.format);
        u16(h.channels);
        u32(h.rate);
        u32(h.rate * h.block);
        u16(h.block);
        u16(h.bits);
        for (std::uint32_t i = 16; i < h.fmtSize; ++i) out.push_back(0);
    };
    auto data = [&] {
        text("data");
        // Only the declared size shifts. The bytes that follow stay the same, so a change of 1000
        // declares 1200 bytes where 200 are present.
        u32(static_cast<std::uint32_t>(bytes + h.dataSizeChange));
        for (std::uint32_t i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(i % 2 ? 0x10 : 0));
    };
    text("RIFF");
    u32(0); // set below
    text("WAVE");
    if (h.fmtFirst) {
        fmt();
        data();
    } else {
        data();
        fmt();
    }
    // The RIFF size leaves out its own 8 bytes of tag and size, and is known only when all chunks
    // are written. The default header gives 244 bytes in all and so 236 here.
    const auto riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
    return out;
}

// Each case spoils one thing in an otherwise plain file, so the expected problem has a single
// cause.
TEST(WavCheck, RefusesHeadersTheMixerCannotSurviveAndPassesPlainOnes) {
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    // Starts from a fresh default header each time, so no change carries over to the next case.
    auto with = [](auto change) {
        Header h;
        change(h);
        return wav(h);
    };
    // A file that is not a WAV reports no problem, since this check judges WAV headers only. Forty
    // channels come with blocks of 40 * 2 = 80 bytes, which leaves the channel count as the only
    // fault. The cut at 30 bytes keeps 12 bytes of RIFF header, 8 of chunk header and 10 of the 16
    // that the fmt chunk declares.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* problem; // "" = may be played
    } cases[] = {
        {"16-bit mono PCM", wav({}), ""},
        {"8-bit stereo PCM", with([](Header& h) { h.channels = 2, h.bits = 8; }), ""},
        {"32-bit float", with([](Header& h) { h.format = 3, h.bits = 32, h.block = 4; }), ""},
        {"not a WAV at all", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"no channels", with([](Header& h) { h.channels = 0; }), "it declares 0 channels"},
        {"too many channels", with([](Header& h) { h.channels = 40, h.block = 80; }),
         "it declares 40 channels"},
        {"a rate of 0", with([](Header& h) { h.rate = 0; }), "it declares a rate of 0 Hz"},
        {"no block size", with([](Header& h) { h.block = 0; }), "it declares blocks of 0 bytes"},
        {"0 bits", with([](Header& h) { h.bits = 0; }), "it declares format 1 with 0 bits"},
        {"a compressed format", with([](Header& h) { h.format = 0x55; }), "it declares format 85"},
        {"cut inside the fmt chunk", cut(wav({}), 30), "a chunk runs past the end of the file"},
        {"data longer than the file", with([](Header& h) { h.dataSizeChange = 1000; }),
         "a chunk runs past the end of the file"},
        {"data before fmt", with([](Header& h) { h.fmtFirst = false; }),
         "the data comes before any fmt chunk"},
        {"a header and nothing else",
         {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
         "there is no fmt chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected text need only be the start of the message, as with "it declares format 85"
        // for 0x55.
        EXPECT_EQ(engine::sdl::wavProblem(c.bytes).rfind(c.problem, 0), 0u)
            << engine::sdl::wavProblem(c.bytes);
        // Every string starts with an empty one, so the comparison above proves nothing for the
        // good files; they need an exact match.
        if (!*c.problem) {
            EXPECT_EQ(engine::sdl::wavProblem(c.bytes), "");
        }
    }
}

// The same check seen through the audio backend. The sounds are asked for as mp3 and m4a while the
// files are WAVs, because they are found by stem.
TEST(WavCheck, ADamagedSoundIsRefusedWithOneLineAndTheOthersStillPlay) {
    const fs::path dir = fs::temp_directory_path() / ("vellora-wav-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto put = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    Header silent;
    silent.channels = 0;
    put("MainSound.wav", wav(silent));
    put("Button.wav", wav(silent));
    Header good;
    // One second at 22050 Hz.
    good.samples = 22050;
    put("Good.wav", wav(good));
    engine::Files::get().resetForTests();
    engine::Files::get().setSearchPaths({dir.string()});
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // Lives in an inner scope so that the mixer is closed before the search paths are reset
        // and the folder is removed.
        std::unique_ptr<engine::Audio> audio = engine::sdl::openMixerAudio();
        ASSERT_NE(audio, nullptr);
        // Starts after the device is open, so only lines about the sounds are captured.
        engine::LogCapture log;
        audio->playBackgroundMusic("MainSound.mp3", true);
        audio->playEffect("Button.m4a");
        // Asked for a second time on purpose: the log below must still hold a single line for this
        // sound.
        audio->playEffect("Button.m4a");
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        audio->playEffect("Good.m4a", true);
        // Counts the busy channels. The one is the good loop, so the refused effects took none,
        // and being a loop it cannot end before it is counted.
        EXPECT_EQ(Mix_Playing(-1), 1);
        SDL_Delay(50); // the device thread mixes what is playing
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"audio: cannot play \"MainSound.mp3\": it declares 0 channels",
                                            "audio: cannot play \"Button.m4a\": it declares 0 channels"}));
    }
    engine::Files::get().resetForTests();
    fs::remove_all(dir);
}

} // namespace
