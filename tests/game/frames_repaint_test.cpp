// Every screen played for a while, frame by frame: the screen painter, which redraws only what
// changed, leaves exactly the pixels of a full redraw after every single frame.
#include "navigation/GameEntry.h"
#include "playarea/Playarea.h"
#include "playarea/ToolTable.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/framebuffer.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/screen_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {

using engine::headless::Session;

// Drives one headless session and draws each checked frame twice: the painter updates its own
// picture, while full is redrawn whole for comparison. The touch helpers and idle call check()
// after each step, so a wrong frame is caught before a later one can cover it up. Code that calls
// s directly must call check() itself.
class Player {
public:
    Player() : s(vellora::navigation::gameEntry(), options()) { check(); }

    // Checks the frame just run: painted, and drawn whole, the pixels agree.
    void check() {
        const std::vector<engine::PixelRect>& rects = painter.paint();
        engine::renderRunningScene(full);
        // Overlapping rectangles are counted twice, so partial can only come out too low: on a
        // 100x100 screen, two 60x100 rectangles add up to 12000 and the frame counts as full. A
        // frame with no rectangles counts as partial.
        long long area = 0;
        for (const engine::PixelRect& r : rects) area += r.area();
        if (area < static_cast<long long>(full.width()) * full.height()) ++partial;
        ++frames;
        // Only the first difference is kept. Later frames are still painted and counted but no
        // longer compared.
        if (mismatch.empty()) {
            for (int y = 0; y < full.height() && mismatch.empty(); ++y)
                for (int x = 0; x < full.width() && mismatch.empty(); ++x)
                    if (!std::equal(full.row(y) + x * 4, full.row(y) + x * 4 + 4,
                                    painter.screen().row(y) + x * 4))
                        mismatch = "frame " + std::to_string(frames) + " on " + s.screenName() + ", pixel " +
                                   std::to_string(x) + "," + std::to_string(y);
        }
    }
    // One frame per turn, because s.frames(n) would leave all but the last unchecked.
    void idle(int n) {
        for (int i = 0; i < n; ++i) {
            s.frames(1);
            check();
        }
    }
    void tap(float x, float y) {
        s.down(x, y);
        check();
        s.up(x, y);
        check();
    }
    // The last move has t = 1 and lands on the end point before the finger lifts. From x 250 to
    // 520 in 8 steps, each move is 33.75 further.
    void drag(float x1, float y1, float x2, float y2, int steps) {
        s.down(x1, y1);
        check();
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            s.move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            check();
        }
        s.up(x2, y2);
        check();
    }
    void go(engine::RefPtr<engine::Scene> scene) {
        vellora::shell::goTo(std::move(scene));
        idle(1);
    }
    // Picks straight from the tray, without a touch or a check; on a screen other than Playarea it
    // does nothing.
    void pick(vellora::playarea::ToolId tool) {
        if (auto* pa = dynamic_cast<vellora::playarea::Playarea*>(s.screen())) pa->tray.pickTool(tool);
    }

    // Declared first, so the session exists before the painter and the framebuffer are built, and
    // outlives them.
    Session s;
    engine::ScreenPainter painter;
    engine::Framebuffer full = engine::Framebuffer::forScreen();
    int frames = 0, partial = 0;
    std::string mismatch;

private:
    // Static because it runs while s is being initialised, before the other members exist.
    static engine::headless::SessionOptions options() {
        engine::headless::SessionOptions o;
        o.assetDir = VELLORA_ASSET_DIR;
        o.keepRecords = false;
        return o;
    }
};

// GoogleTest makes the name part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct Walk {
    const char* name;
    std::function<void(Player&)> play;
};
void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.name;
}

// The expectations at the end prove the touches hit something; a walk that missed its targets
// would still compare equal.
void salon(Player& p, int character) {
    p.go(vellora::shell::playareaScene(character));
    p.idle(20);
    p.tap(115, 80); // the tray's first tool
    p.drag(250, 560, 520, 560, 8);
    p.pick(vellora::playarea::ToolId::Scissors);
    p.drag(220, 1000, 540, 960, 10);
    p.idle(15);      // the cut locks fall
    p.tap(710, 150); // the tray's next page
    p.idle(10);
    EXPECT_EQ(p.s.screenName(), "Playarea" + std::to_string(character));
    EXPECT_GT(p.s.findAll("hairParticle").size(), 0u) << "the scissors cut no lock";
}

const Walk kWalks[] = {
    {"splash", [](Player& p) { p.idle(20); }},
    {"home",
     [](Player& p) {
         p.tap(398, 177);
         p.idle(20);
         // No check follows a tilt, so the first comparison comes in the idle after all four.
         for (int i = 0; i < 4; ++i) p.s.tilt(0.5, 0.2);
         p.idle(10);
     }},
    {"squeezed",
     [](Player& p) {
         p.tap(398, 177);
         p.s.host("ScaleMyView", "90"); // a banner: the scene shrinks over half a second
         p.check();
         p.idle(70);
         EXPECT_LT(p.s.scene()->getScaleY(), 1.0f);
         p.tap(382, 144);
         p.idle(10);
     }},
    {"characters",
     [](Player& p) {
         p.tap(398, 177);
         p.tap(382, 144);
         p.idle(15);
         p.tap(710, 400); // the next character
         p.idle(15);
         p.tap(390, 415); // opens her salon
         p.idle(10);
         EXPECT_EQ(p.s.screenName(), "Playarea2");
     }},
    {"salon1", [](Player& p) { salon(p, 1); }},
    {"salon2", [](Player& p) { salon(p, 2); }},
    {"salon3", [](Player& p) { salon(p, 3); }},
    {"salon4", [](Player& p) { salon(p, 4); }},
    {"decoration",
     [](Player& p) {
         p.go(vellora::shell::playareaScene(1));
         p.idle(2);
         p.tap(630, 750); // the photo button
         p.idle(15);
         EXPECT_EQ(p.s.screenName(), "Design");
         p.tap(165, 190); // a pencil
         p.drag(200, 700, 560, 640, 10);
         p.idle(5);
         // The first back leads to LevelScreen, the second home.
         p.s.back();
         p.check();
         p.idle(10);
         p.s.back();
         p.check();
         p.idle(5);
         EXPECT_EQ(p.s.screenName(), "HelloWorld");
     }},
};

class Repaint : public ::testing::TestWithParam<Walk> {};

// Splash checks 21 frames, one from the constructor and 20 idle; 21 / 2 is 10, so at least 11 must
// be partial. Without this, a painter that redrew everything would pass.
TEST_P(Repaint, EveryFrameIsTheFullRedrawBitForBit) {
    Player p;
    GetParam().play(p);
    EXPECT_EQ(p.mismatch, "");
    // Most frames change only part of the screen, and only that is drawn.
    EXPECT_GT(p.partial, p.frames / 2) << p.partial << " of " << p.frames;
}

INSTANTIATE_TEST_SUITE_P(Screens, Repaint, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& walk) {
                             return std::string(walk.param.name);
                         });

} // namespace
