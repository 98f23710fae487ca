// The desktop game itself with a hostile or unusual sound: every sound file of the table in
// sound_fixtures.h stands in for both the music ("MainSound") and the click ("Button"), and the
// game runs on SDL's dummy video and audio drivers (no display needed) through the splash tap,
// which starts the music, and the settings button at home, which clicks. It never crashes or
// hangs: a sound it can play plays, one it cannot is refused with one line and the game plays
// on without it.
#include "sound_fixtures.h"
#include "vellora_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using soundtest::SoundCase;

class GameWithSound : public platform_test::VelloraRun, public ::testing::WithParamInterface<SoundCase> {
protected:
    // The generated assets, each a link, but for the two sounds this case replaces.
    std::string assetsWith(const SoundCase& c) {
        const fs::path assets = dir_ / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(VELLORA_ASSET_DIR)) {
            const std::string stem = entry.path().stem().string();
            if (stem == "MainSound" || stem == "Button") continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        soundtest::writeSound(c, (assets / "MainSound.wav").string());
        fs::copy_file(assets / "MainSound.wav", assets / "Button.wav");
        return assets.string();
    }

    static int count(const std::string& text, const std::string& line) {
        int n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
};

TEST_P(GameWithSound, PlaysItOrRefusesItWithOneLineAndPlaysOn) {
    const SoundCase& c = GetParam();
    // Leaks are checked by the in-process sound tests; SDL's video and audio libraries keep a
    // few allocations to the end of the process.
    auto r =
        vellora({"--assets", assetsWith(c), "--data-dir", path("data"), "--renderer", "software", "--window",
                 "576x768", "--exit-after", "75", "--click-at", "15:398:177", "--click-at", "50:80:520"},
                "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ");
    ASSERT_EQ(r.status, 0) << err;
    EXPECT_EQ(count(err, "audio: cannot play \"MainSound.mp3\": "), c.musicPlays ? 0 : 1) << err;
    EXPECT_EQ(count(err, "audio: cannot play \"Button.m4a\": "), c.effectPlays ? 0 : 1) << err;
    if (!c.reason.empty() && !c.effectPlays) {
        EXPECT_NE(err.find("audio: cannot play \"Button.m4a\": " + c.reason), std::string::npos) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, GameWithSound, ::testing::ValuesIn(soundtest::soundCases()),
                         [](const auto& i) { return i.param.name; });

} // namespace
