// The desktop game in a real X window (Xvfb): it opens, draws the running screen, takes a click
// and closes cleanly.
#include "vellora_test_support.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform_test::VelloraRun;

class VelloraWindow : public VelloraRun {
protected:
    void SetUp() override {
        VelloraRun::SetUp();
        if (!VELLORA_HAVE_WINDOW) GTEST_SKIP() << "this vellora was built without SDL2";
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
    }
    // Runs the game as the base fixture does. Under xvfb-run the game's own exit status is also
    // kept in a file: xvfb-run ends with status 5 when it cannot remove its temporary folder
    // afterwards (it happens, rarely, on a loaded machine), which would hide the game's status.
    platform_test::CommandResult vellora(const std::vector<std::string>& args,
                                         const std::string& prefix = "") {
        const std::string status = path("game-status");
        std::string line = prefix;
        const std::size_t screen = prefix.rfind("xvfb-run", 0) == 0 ? prefix.find("-s '") : std::string::npos;
        const std::size_t after = screen == std::string::npos ? screen : prefix.find("' ", screen + 4);
        if (after != std::string::npos)
            line = prefix.substr(0, after + 2) + "sh -c '\"$@\"; s=$?; echo $s >" + status +
                   "; exit $s' sh " + prefix.substr(after + 2);
        std::remove(status.c_str());
        platform_test::CommandResult r = VelloraRun::vellora(args, line);
        if (r.status == 5 &&
            err.find("xvfb-run: error: problem while cleaning up temporary directory") != std::string::npos) {
            std::ifstream in(status);
            int game = -1;
            if (in >> game) r.status = game;
        }
        return r;
    }

    static std::array<int, 3> rgb(const engine::Image& im, int x, int y) {
        const std::uint8_t* p = im.row(y) + static_cast<std::size_t>(x) * 4;
        return {p[0], p[1], p[2]};
    }
};

// A private X server for the run. SDL's own software renderer keeps the picture exact and the run
// light. The libraries SDL loads for X11 and D-Bus keep a few allocations they never free (and
// SDL unloads them before exit, so they cannot even be named in a suppression list), so a
// sanitizer build checks leaks in the headless runs only, never in this one.
constexpr const char* kUnderXvfb = "xvfb-run -a -s '-screen 0 1024x1024x24' env SDL_VIDEODRIVER=x11 "
                                   "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                                   "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";

TEST_F(VelloraWindow, OpensDrawsTakesAClickAndClosesCleanly) {
    // 576 x 768 is the design shape at three quarters; the click lands on the splash's play button.
    auto r = vellora({"--assets", VELLORA_ASSET_DIR, "--data-dir", path("data"), "--window", "576x768",
                      "--exit-after", "60", "--screenshot-at", "10:" + path("before.png"), "--click-at",
                      "15:398:177", "--screenshot-at", "50:" + path("after.png")},
                     kUnderXvfb);
    ASSERT_EQ(r.status, 0) << err;

    auto before = engine::loadPngFile(path("before.png"));
    auto after = engine::loadPngFile(path("after.png"));
    ASSERT_TRUE(before.ok()) << before.error << "\n" << err;
    ASSERT_TRUE(after.ok()) << after.error << "\n" << err;
    EXPECT_EQ(before.image.width, 576);
    EXPECT_EQ(before.image.height, 768);
    const std::size_t onePercent = before.image.pixels.size() / 4 / 100;
    EXPECT_GT(litPixels(before.image), onePercent) << "the window shows nothing";
    // The click took the game from the splash to the home screen: a different picture.
    EXPECT_GT(differingPixels(before.image, after.image), onePercent);
}

// Windows wider and taller than the picture: it keeps its shape, centred between plain bars; a
// press on a bar touches nothing, a press on the picture lands where it shows.
TEST_F(VelloraWindow, ThePictureKeepsItsShapeBetweenBarsAndTouchesMapThroughIt) {
    struct Case {
        const char* window;
        int w, h;
        int boxX, boxY, boxW, boxH;
    };
    for (const Case& c :
         {Case{"1000x700", 1000, 700, 237, 0, 525, 700}, Case{"600x1000", 600, 1000, 0, 100, 600, 800}}) {
        const std::string before = path(std::string("before-") + c.window + ".png");
        const std::string bar = path(std::string("bar-") + c.window + ".png");
        const std::string after = path(std::string("after-") + c.window + ".png");
        // The splash's play button is at (398, 177); the first click is level with it but off the
        // picture (x -400 on a wide window, y -300 on a tall one: on a bar either way).
        const std::string offPicture = c.boxX > 0 ? "15:-400:177" : "15:398:-300";
        auto r = vellora({"--assets", VELLORA_ASSET_DIR, "--data-dir", path("data"), "--window", c.window,
                          "--exit-after", "90", "--screenshot-at", "10:" + before, "--click-at", offPicture,
                          "--screenshot-at", "40:" + bar, "--click-at", "45:398:177", "--screenshot-at",
                          "85:" + after},
                         kUnderXvfb);
        ASSERT_EQ(r.status, 0) << err;
        auto shot0 = engine::loadPngFile(before), shot1 = engine::loadPngFile(bar),
             shot2 = engine::loadPngFile(after);
        ASSERT_TRUE(shot0.ok() && shot1.ok() && shot2.ok()) << err;
        ASSERT_EQ(shot0.image.width, c.w);
        ASSERT_EQ(shot0.image.height, c.h);
        // Bars of one plain colour, the picture inside the box.
        const auto barColour = rgb(shot0.image, 0, 0);
        EXPECT_EQ(rgb(shot0.image, c.w - 1, c.h - 1), barColour);
        if (c.boxX > 0) {
            EXPECT_EQ(rgb(shot0.image, c.boxX - 1, c.h / 2), barColour);
            EXPECT_EQ(rgb(shot0.image, c.boxX + c.boxW, c.h / 2), barColour);
        } else {
            EXPECT_EQ(rgb(shot0.image, c.w / 2, c.boxY - 1), barColour);
            EXPECT_EQ(rgb(shot0.image, c.w / 2, c.boxY + c.boxH), barColour);
        }
        std::size_t pictureDiffers = 0;
        for (int y = c.boxY; y < c.boxY + c.boxH; y += 7)
            for (int x = c.boxX; x < c.boxX + c.boxW; x += 7)
                pictureDiffers += rgb(shot0.image, x, y) != barColour;
        EXPECT_GT(pictureDiffers, static_cast<std::size_t>(c.boxW / 7 * c.boxH / 7 / 2)) << c.window;
        // The press on the bar left the splash as it was; the press on the picture opened home.
        const std::size_t onePercent = static_cast<std::size_t>(c.w) * c.h / 100;
        EXPECT_LT(differingPixels(shot0.image, shot1.image), onePercent) << c.window;
        EXPECT_GT(differingPixels(shot1.image, shot2.image), onePercent) << c.window;
    }
}

// The recording with a "dump FILE" line after its first `frame` frames, counted as the replay
// runs them: "frames N" is N frames, every input line one (the recording takes one input a frame;
// a mouse is one finger, so each touch line is a set of its own).
std::string withDumpAfter(const std::string& script, std::int64_t frame, const std::string& file) {
    std::istringstream in(script);
    std::string out;
    std::int64_t at = 0;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (!placed && line.rfind("frames ", 0) == 0) {
            const std::int64_t n = std::stoll(line.substr(7));
            if (at + n >= frame) {
                out += "frames " + std::to_string(frame - at) + "\ndump " + file + "\nframes " +
                       std::to_string(at + n - frame) + "\n";
                at += n;
                placed = true;
                continue;
            }
            at += n;
        } else if (!placed && !line.empty() && line[0] != '#' && line.rfind("seed ", 0) != 0) {
            at += 1;
            if (at == frame) {
                out += line + "\ndump " + file + "\n";
                placed = true;
                continue;
            }
        }
        out += line + "\n";
    }
    return out;
}

// A session played in the window and recorded, then played again headless from the recording:
// the same screen in the same state, on the way (frame 100, --dump-at counting as the recording
// does) and at the end. Without --seed the window seeds from
// its clock in nanoseconds, far past 32 bits, and the recording still replays.
TEST_F(VelloraWindow, ARecordedSessionReplaysHeadlessToTheSameState) {
    for (const bool seeded : {true, false}) {
        SCOPED_TRACE(seeded ? "--seed 7" : "the clock's seed");
        const std::string tag = seeded ? "seeded" : "clock";
        const std::string recording = path(tag + ".script");
        // Splash -> home -> character selection -> the first character's salon, then a tool from
        // the tray and a touch on the face.
        std::vector<std::string> args = {"--assets",     VELLORA_ASSET_DIR,
                                         "--data-dir",   path("data-" + tag),
                                         "--window",     "600x700",
                                         "--record",     recording,
                                         "--exit-after", "260",
                                         "--click-at",   "15:398:177",
                                         "--click-at",   "60:382:144",
                                         "--click-at",   "110:394:410",
                                         "--click-at",   "170:115:80",
                                         "--click-at",   "220:380:560",
                                         "--dump-at",    "100:" + path(tag + "-window-100.json"),
                                         "--dump-at",    "260:" + path(tag + "-window.json")};
        if (seeded) args.insert(args.end(), {"--seed", "7"});
        auto r = vellora(args, kUnderXvfb);
        ASSERT_EQ(r.status, 0) << err;
        std::ifstream in(recording);
        std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (seeded) {
            ASSERT_NE(script.find("seed 7\n"), std::string::npos) << script;
        } else {
            const std::size_t at = script.find("\nseed ");
            ASSERT_NE(at, std::string::npos) << script;
            EXPECT_GT(std::stoull(script.substr(at + 6)), 0xffffffffull)
                << "the clock's seed is past 32 bits";
        }
        ASSERT_NE(script.find("down "), std::string::npos) << script;
        std::ofstream(recording) << withDumpAfter(script, 100, tag + "-replay-100.json") << "dump " << tag
                                 << "-replay.json\n";

        auto replay = vellora({"--headless", "--assets", VELLORA_ASSET_DIR, "--data-dir",
                               path("data2-" + tag), "--script", recording, "--out", dir_.string()});
        ASSERT_EQ(replay.status, 0) << err;
        for (const char* when : {"-100", ""}) {
            std::ifstream windowDump(path(tag + "-window" + when + ".json")),
                replayDump(path(tag + "-replay" + when + ".json"));
            ASSERT_TRUE(windowDump && replayDump) << when;
            const auto a = nlohmann::json::parse(windowDump), b = nlohmann::json::parse(replayDump);
            EXPECT_EQ(a["screen"], std::string(*when ? "LevelScreen" : "Playarea1")) << a["screen"];
            EXPECT_EQ(a, b) << "the replay is elsewhere than the window was, at "
                            << (*when ? "100" : "the end");
        }
    }
}

// A recording that cannot be written (a full disk, a file past the size limit) is said on stderr
// and the run ends with status 1; the lines written before the failure stay in the file, exactly
// as a full recording of the same session begins.
TEST_F(VelloraWindow, ARecordingThatCannotBeWrittenIsSaidAndKeepsWhatItWrote) {
    const auto play = [&](const std::string& file, const std::string& prefix) {
        return vellora({"--assets", VELLORA_ASSET_DIR, "--data-dir", path("data"), "--window", "600x700",
                        "--seed", "7", "--record", file, "--exit-after", "120", "--click-at", "15:398:177",
                        "--click-at", "60:382:144", "--click-at", "110:394:410"},
                       prefix);
    };
    auto whole = play(path("whole.script"), kUnderXvfb);
    ASSERT_EQ(whole.status, 0) << err;
    std::ifstream wholeIn(path("whole.script"));
    const std::string full((std::istreambuf_iterator<char>(wholeIn)), std::istreambuf_iterator<char>());
    constexpr std::size_t kRoom = 200; // the header and a click or two
    ASSERT_GT(full.size(), kRoom);

    // Only the game is held to the size limit (its stderr goes through a pipe); SIGXFSZ, ignored
    // here, stays ignored in it, so a write past the limit fails as on a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const std::string status = path("status");
    const std::string limited =
        std::string(kUnderXvfb) + "sh -c '{ prlimit --fsize=" + std::to_string(kRoom) +
        " \"$0\" \"$@\" 2>&1 >/dev/null; echo $? >" + status + "; } | cat >&2; exit $(cat " + status + ")' ";
    struct Case {
        const char* name;
        std::string file, prefix;
    };
    for (const Case& c : {Case{"a full disk", "/dev/full", kUnderXvfb},
                          Case{"past the size limit", path("cut.script"), limited}}) {
        SCOPED_TRACE(c.name);
        auto r = play(c.file, c.prefix);
        EXPECT_EQ(r.status, 1) << err;
        EXPECT_THAT(err, testing::HasSubstr("vellora: cannot write the recording \"" + c.file + "\""));
        EXPECT_EQ(err.find("cannot write the recording"), err.rfind("cannot write the recording"))
            << "said once";
        if (c.file != "/dev/full") {
            std::ifstream cutIn(c.file);
            const std::string cut((std::istreambuf_iterator<char>(cutIn)), std::istreambuf_iterator<char>());
            EXPECT_EQ(cut, full.substr(0, kRoom)) << "what was written before the failure stays";
        }
    }
    std::signal(SIGXFSZ, previous);
}

// The same run through GLES (Mesa's llvmpipe under Xvfb, asked for outright since auto keeps the
// software renderer on a CPU driver): at the window's design size both show the same pictures.
TEST_F(VelloraWindow, GlesShowsWhatTheSoftwareRendererShows) {
    if (!VELLORA_HAVE_WINDOW) GTEST_SKIP() << "this vellora was built without SDL2";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string tall = "xvfb-run -a -s '-screen 0 1024x1100x24' env SDL_VIDEODRIVER=x11 "
                             "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                             "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";
    std::vector<engine::Image> shots;
    for (const char* renderer : {"software", "gles"}) {
        SCOPED_TRACE(renderer);
        const std::string name = std::string(renderer);
        auto r = vellora({"--assets", VELLORA_ASSET_DIR, "--data-dir", path("data-" + name), "--window",
                          "768x1024", "--renderer", renderer, "--exit-after", "40", "--click-at",
                          "10:398:177", "--screenshot-at", "35:" + path(name + ".png")},
                         tall);
        ASSERT_EQ(r.status, 0) << err;
        if (name == "gles") {
            EXPECT_THAT(err, testing::HasSubstr("drawing through GLES"));
        }
        auto shot = engine::loadPngFile(path(name + ".png"));
        ASSERT_TRUE(shot.ok()) << shot.error << "\n" << err;
        shots.push_back(shot.image);
    }
    ASSERT_EQ(shots[0].width, shots[1].width);
    ASSERT_EQ(shots[0].height, shots[1].height);
    EXPECT_GT(litPixels(shots[1]), shots[1].pixels.size() / 4 / 100) << "the GLES window shows nothing";
    // Within 3 per channel on 99.9 % of the pixels, as every screen drawn both ways.
    std::size_t off = 0;
    for (std::size_t i = 0; i + 3 < shots[0].pixels.size(); i += 4) {
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(int(shots[0].pixels[i + k]) - int(shots[1].pixels[i + k])));
        off += worst > 3;
    }
    EXPECT_LT(off, shots[0].pixels.size() / 4 / 1000);

    // In a window of another shape GLES letterboxes the picture as the software path does: the
    // same bars, the picture in the same box (its pixels are resampled differently, so only
    // their place is compared).
    auto r =
        vellora({"--assets", VELLORA_ASSET_DIR, "--data-dir", path("data-wide"), "--window", "1000x700",
                 "--renderer", "gles", "--exit-after", "12", "--screenshot-at", "10:" + path("wide.png")},
                tall);
    ASSERT_EQ(r.status, 0) << err;
    auto wide = engine::loadPngFile(path("wide.png"));
    ASSERT_TRUE(wide.ok()) << wide.error;
    ASSERT_EQ(wide.image.width, 1000);
    const std::array<int, 3> bar{28, 22, 40};
    EXPECT_EQ(rgb(wide.image, 0, 0), bar);
    EXPECT_EQ(rgb(wide.image, 236, 350), bar);
    EXPECT_EQ(rgb(wide.image, 763, 350), bar);
    EXPECT_NE(rgb(wide.image, 500, 350), bar);
}

} // namespace
