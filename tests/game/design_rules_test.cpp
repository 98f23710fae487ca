// The decoration screen's pure rules: pencil colours, the multicolour walk, the dabs of a drag
// step and the sticker pinch and drag.
#include "design/PaintStroke.h"
#include "design/PencilTable.h"
#include "design/RainbowCycle.h"
#include "design/StickerRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Vec2;

// Pencil numbers start at 1, and 25 is already past the table. The eraser and the multicolour
// pencil also have no colour of their own. Pencil 24 carries the (38, 43, 26) that the screen test
// finds in the palette straight after the build.
TEST(DesignPencils, TableEndsWithTheBuildColourAndHasNoneForEraserOrMulticolour) {
    EXPECT_FALSE(vellora::design::hasColour(vellora::design::kEraserPencil));
    EXPECT_FALSE(vellora::design::hasColour(vellora::design::kMulticolourPencil));
    EXPECT_FALSE(vellora::design::hasColour(25));
    EXPECT_EQ(vellora::design::pencilColour(3), (vellora::design::PaintColour{235, 0, 0}));
    EXPECT_EQ(vellora::design::pencilColour(11), (vellora::design::PaintColour{0, 0, 0}));
    EXPECT_EQ(vellora::design::pencilColour(17), (vellora::design::PaintColour{177, 0, 236}));
    EXPECT_EQ(vellora::design::pencilColour(24), (vellora::design::PaintColour{38, 43, 26}));
}

// The wheel is six legs of 255 steps, 6 x 255 = 1530. On each leg one channel runs between 0 and
// 255 while the other two stand still.
TEST(DesignRainbow, WalksTheWheelOneChannelStepAtATimeAndTurnsIn1530Steps) {
    vellora::design::RainbowColour c;
    const vellora::design::RainbowColour start = c;
    std::set<std::tuple<int, int, int>> seen;
    for (int i = 1; i <= vellora::design::kRainbowTurn; ++i) {
        const vellora::design::RainbowColour before = c;
        vellora::design::stepRainbow(c);
        const int change = std::abs(c.r - before.r) + std::abs(c.g - before.g) + std::abs(c.b - before.b);
        // The sum of the three channel differences must be exactly 1. Two channels moving together
        // would give 2, and a step that stalls at the end of a leg would give 0.
        ASSERT_EQ(change, 1) << "step " << i;
        for (int v : {c.r, c.g, c.b}) {
            ASSERT_TRUE(v >= 0 && v <= 255) << "step " << i;
        }
        // The set holds only r, g and b, without the fourth field, so 1530 entries at the end
        // prove that no colour comes twice, not even on a different leg.
        seen.insert({c.r, c.g, c.b});
        // The first leg ends here and the fourth field has gone to 2. After three legs, at step
        // 765, it is 4, so a wrong turn at a corner shows up close to where it happens.
        if (i == 255) {
            EXPECT_EQ(c, (vellora::design::RainbowColour{255, 0, 255, 2}));
        }
        if (i == 3 * 255) {
            EXPECT_EQ(c, (vellora::design::RainbowColour{0, 255, 255, 4}));
        }
        if (i < vellora::design::kRainbowTurn) {
            EXPECT_NE(c, start) << "step " << i;
        }
    }
    EXPECT_EQ(c, start);
    EXPECT_EQ(seen.size(), static_cast<size_t>(vellora::design::kRainbowTurn));
}

// The design window, as the canvas with a brush's reach round it.
const engine::Rect kArea{{-40, -40}, {848, 1104}};

// A step of length L takes floor(L) + 1 dabs: 0.4 gives 1, 5 gives 6 and 7.5 gives 8. The spacing
// is measured back from the new point p, so in the last case the dabs lie at x 17, 16 and so on
// down to 10, and the odd half unit is left at the old end.
TEST(DesignStroke, DabsRunFromNearTheOldPointToExactlyTheNewOneAUnitApart) {
    struct Case {
        Vec2 p, q;
        int dabs;
    } cases[] = {
        {{100, 100}, {100, 100}, 1}, {{100, 100}, {100.4f, 100}, 1}, {{0, 0}, {3, 4}, 6},
        {{500, 300}, {0, 300}, 501}, {{10, 10}, {17.5f, 10}, 8},
    };
    for (const Case& c : cases) {
        std::vector<Vec2> dabs;
        // The second callback receives the number of dabs left out. These steps lie wholly inside
        // kArea, so a call to it is a failure.
        vellora::design::forEachDab(
            c.p, c.q, kArea, [&](Vec2 at) { dabs.push_back(at); },
            [](double n) { ADD_FAILURE() << n << " dabs skipped inside the window"; });
        // This has to stop the test on a mismatch, because back() and front() below need a list
        // that is not empty.
        ASSERT_EQ(static_cast<int>(dabs.size()), c.dabs);
        EXPECT_EQ(vellora::design::dabCount(engine::distance(c.p, c.q)), c.dabs);
        EXPECT_EQ(dabs.back(), c.p);
        EXPECT_LE(engine::distance(dabs.front(), c.q), 1.0f);
        for (size_t i = 1; i < dabs.size(); ++i) {
            EXPECT_NEAR(engine::distance(dabs[i - 1], dabs[i]), 1.0f, 1e-3f);
        }
    }
}

// With an infinite or NaN old point there is no usable length to divide into dabs. The third case
// has finite coordinates, but squaring 3e38 overflows a float. Each call must fall back to one dab
// at the new point.
TEST(DesignStroke, NonFiniteStepStampsOnceAtTheFinger) {
    std::vector<Vec2> dabs;
    auto none = [](double n) { ADD_FAILURE() << n << " dabs skipped"; };
    vellora::design::forEachDab(
        {5, 5}, {INFINITY, 5}, kArea, [&](Vec2 at) { dabs.push_back(at); }, none);
    vellora::design::forEachDab(
        {6, 6}, {NAN, NAN}, kArea, [&](Vec2 at) { dabs.push_back(at); }, none);
    vellora::design::forEachDab(
        {7, 7}, {-3e38f, 3e38f}, kArea, [&](Vec2 at) { dabs.push_back(at); }, none);
    ASSERT_EQ(dabs.size(), 3u);
    EXPECT_EQ(dabs[0], (Vec2{5, 5}));
    EXPECT_EQ(dabs[1], (Vec2{6, 6}));
    EXPECT_EQ(dabs[2], (Vec2{7, 7})) << "a step whose length overflows a float";
}

// Dabs are visited from the old point q towards the new point p, which fixes the order of the
// letters. With p on the canvas and q at 1e8 the far part comes first, giving "sd"; swapping the
// two gives "ds".
TEST(DesignStroke, FarStepsStampOnlyOnTheCanvasAndCountTheRestInOrder) {
    // "s" for a skipped run, "d" for a run of stamped dabs.
    struct Case {
        Vec2 p, q;
        const char* runs;
        const char* what;
    } cases[] = {
        {{100, 100}, {1e8f, 100}, "sd", "out to 1e8 and back"},
        {{1e8f, 100}, {100, 100}, "ds", "in from 1e8"},
        {{-2.1e9f, 500}, {2.1e9f, 500}, "sds", "across the window from far on both sides"},
        {{300, -3e9f}, {300, 3e9f}, "sds", "past int's range on both sides"},
        {{1e9f, 1e9f}, {2e9f, 1e9f}, "s", "nowhere near the window"},
        {{1e19f, 500}, {100, 500}, "ds", "from 1e19, about as far as a float length reaches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string runs;
        std::vector<Vec2> dabs;
        double skipped = 0;
        vellora::design::forEachDab(
            c.p, c.q, kArea,
            [&](Vec2 at) {
                // Neighbouring dabs share one "d", while every skip call adds its own "s". A gap
                // reported in two pieces would read "ss" and fail.
                if (runs.empty() || runs.back() != 'd') runs += 'd';
                dabs.push_back(at);
            },
            [&](double n) {
                // A skipped run is reported only when it has something in it, and as a whole
                // number, since callers advance the colour walk by that many steps.
                EXPECT_GE(n, 1);
                EXPECT_EQ(n, std::floor(n));
                runs += 's';
                skipped += n;
            });
        EXPECT_EQ(runs, c.runs);
        // Stamped and skipped dabs together must equal the full count, or a multicolour stroke
        // would come back from off the canvas in the wrong colour. The sum is a double because a
        // step of 6e9 units does not fit an int.
        EXPECT_EQ(skipped + static_cast<double>(dabs.size()),
                  vellora::design::dabCount(engine::distance(c.p, c.q)));
        // The diagonal of kArea is about 1392 units, so a straight step cannot place many more
        // dabs than that inside it.
        EXPECT_LT(dabs.size(), 2000u) << "only the canvas's share is drawn";
        for (Vec2 at : dabs) {
            // kArea reaches from -40 to 808 across and from -40 to 1064 up; the test allows 20
            // units more on each side.
            EXPECT_TRUE(at.x > -60 && at.x < 828 && at.y > -60 && at.y < 1084) << at.x << "," << at.y;
        }
        if (runs.back() == 'd') {
            EXPECT_EQ(dabs.back(), c.p);
        }
    }
}

TEST(DesignPinch, ScaleFollowsFingerDistanceWithinOneToThreeTimesA) {
    const Vec2 pos{400, 500};
    struct Case {
        float before, after, s0, expected;
        const char* what;
    } cases[] = {
        {100, 150, 1.0f, 1.5f, "spread"},
        {100, 50, 1.5f, 1.0f, "squeeze to the floor"},
        {100, 50, 1.0f, 1.0f, "below a stays a"},
        {100, 400, 1.0f, 3.0f, "above 3a stays 3a"},
        {0, 80, 1.2f, 1.2f, "fingers started on one point"},
        {80, 0, 1.2f, 1.2f, "fingers met"},
    };
    // The second finger stays at x 300 and the first moves from 300 + before to 300 + after, so
    // the two numbers are the finger distances. The new scale is s0 x after / before, held between
    // 1 and 3: 1.5 x 50 / 100 = 0.75 becomes 1. If either distance is 0 the scale stays as it was,
    // which is why "fingers met" expects 1.2 and not the floor.
    for (const Case& c : cases) {
        const vellora::design::PinchResult r = vellora::design::pinchStep(
            {300 + c.after, 500}, {300 + c.before, 500}, {300, 500}, {300, 500}, pos, c.s0, 1.0f);
        EXPECT_FLOAT_EQ(r.scale, c.expected) << c.what;
        EXPECT_TRUE(std::isfinite(r.position.x) && std::isfinite(r.position.y)) << c.what;
    }
}

TEST(DesignPinch, PositionKeepsItsPlaceBetweenTheFingersWhateverTheirOrder) {
    // Fingers at 300 and 500 around a sticker at 400 spread to 250 and 550: scale x1.5, the
    // sticker stays centred between them.
    const vellora::design::PinchResult a =
        vellora::design::pinchStep({550, 500}, {500, 500}, {250, 500}, {300, 500}, {400, 500}, 1, 1);
    const vellora::design::PinchResult b =
        vellora::design::pinchStep({250, 500}, {300, 500}, {550, 500}, {500, 500}, {400, 500}, 1, 1);
    EXPECT_FLOAT_EQ(a.scale, 1.5f);
    EXPECT_FLOAT_EQ(a.position.x, 400);
    EXPECT_FLOAT_EQ(a.position.y, 500);
    // The second call passes the same two fingers in the opposite order, and the results must
    // match exactly, not just nearly.
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.position, b.position);

    // Both fingers moving together by (30, -20) without spreading carry the sticker along.
    const vellora::design::PinchResult moved =
        vellora::design::pinchStep({330, 480}, {300, 500}, {530, 480}, {500, 500}, {420, 510}, 2, 1);
    // The fingers are 200 apart before and after, so the ratio is 1 and the sticker only shifts
    // from (420, 510) by (30, -20).
    EXPECT_FLOAT_EQ(moved.scale, 2);
    EXPECT_FLOAT_EQ(moved.position.x, 450);
    EXPECT_FLOAT_EQ(moved.position.y, 490);

    // A clamped step moves the sticker by the clamped scale, not by the raw ratio.
    const vellora::design::PinchResult clamped =
        vellora::design::pinchStep({700, 500}, {500, 500}, {100, 500}, {300, 500}, {400, 500}, 2.5f, 1);
    // The fingers go from 200 to 600 apart, so the raw scale would be 2.5 x 3 = 7.5, cut to 3.
    EXPECT_FLOAT_EQ(clamped.scale, 3);
    EXPECT_FLOAT_EQ(clamped.position.x, 400);
}

TEST(DesignPinch, DegenerateInputNeverGoesToInfinity) {
    const Vec2 same{200, 600};
    // All four finger points coincide, so both distances are 0, and the starting scale is itself
    // unusable. The position must still come out finite.
    for (float s0 : {0.0f, -1.0f, NAN}) {
        const vellora::design::PinchResult r =
            vellora::design::pinchStep(same, same, same, same, {210, 610}, s0, 1);
        EXPECT_TRUE(std::isfinite(r.position.x) && std::isfinite(r.position.y)) << s0;
    }
}

// Both rules are strict. A finger at exactly y 310 does not move the sticker, and one whose x has
// not changed does not mirror it.
TEST(DesignStickerDrag, FollowsOnlyAboveY310AndMirrorsWhileMovingRight) {
    EXPECT_TRUE(vellora::design::stickerFollowsFinger({100, 311}, 1024));
    EXPECT_FALSE(vellora::design::stickerFollowsFinger({100, 310}, 1024));
    EXPECT_FALSE(vellora::design::stickerFollowsFinger({100, 50}, 1024));
    EXPECT_TRUE(vellora::design::stickerMirrored({101, 0}, {100, 0}));
    EXPECT_FALSE(vellora::design::stickerMirrored({100, 0}, {100, 0}));
    EXPECT_FALSE(vellora::design::stickerMirrored({99, 0}, {100, 0}));
}

} // namespace
