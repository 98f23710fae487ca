// The desktop game in a real X window (Xvfb): it opens, draws the running screen, takes a click
// and closes cleanly.
#include "vellora_test_support.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using platform_test::VelloraRun;

class VelloraWindow : public VelloraRun {};

// A private X server for the run. SDL's own software renderer keeps the picture exact and the run
// light. The libraries SDL loads for X11 and D-Bus keep a few allocations they never free (and
// SDL unloads them before exit, so they cannot even be named in a suppression list), so a
// sanitizer build checks leaks in the headless runs only, never in this one.
constexpr const char* kUnderXvfb = "xvfb-run -a -s '-screen 0 1024x1024x24' env SDL_VIDEODRIVER=x11 "
                                   "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                                   "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";

TEST_F(VelloraWindow, OpensDrawsTakesAClickAndClosesCleanly) {
    if (!VELLORA_HAVE_WINDOW) GTEST_SKIP() << "this vellora was built without SDL2";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";

    // 576 x 768 is the design shape at three quarters; the click lands on the splash's play button.
    auto r = vellora({"--assets", VELLORA_ASSET_DIR, "--data-dir", path("data"), "--window", "576x768",
                      "--exit-after", "60", "--screenshot-at", "10:" + path("before.png"), "--click-at", "15:398:177",
                      "--screenshot-at", "50:" + path("after.png")},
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

} // namespace
