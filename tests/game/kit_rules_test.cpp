// The scroll kit's pure rules: the touch bands, where a released strip rests, the fling and the
// tap-versus-drag rule of strip items.
#include "kit/ScrollRules.h"

#include <gtest/gtest.h>

namespace {

using vellora::kit::Snap;

TEST(KitBands, DragBandIsHalfAnItemAndReleaseBandAWholeItemBothOpen) {
    // Strip centred at y 190 with items 100 high.
    const vellora::kit::Band drag = vellora::kit::dragBand(190, 100);
    const vellora::kit::Band release = vellora::kit::releaseBand(190, 100);
    struct Case {
        float y;
        bool inDrag, inRelease;
    } cases[] = {
        {190, true, true},   {140.5f, true, true}, {140, false, true},
        {240, false, true},  {239.9f, true, true}, {90, false, false},
        {290, false, false}, {291, false, false},  {100, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drag.contains(c.y), c.inDrag) << "y " << c.y;
        EXPECT_EQ(release.contains(c.y), c.inRelease) << "y " << c.y;
    }
}

TEST(KitSnap, WideStripAlwaysCoversTheWindow) {
    // 1200 wide on a 768 window: the centre may rest between 168 (right end at the right edge)
    // and 600 (left end at the left edge, the start place).
    struct Case {
        float menuX;
        Snap expected;
    } cases[] = {
        {600, Snap::None}, {600.5f, Snap::PreviousPage}, {900, Snap::PreviousPage}, {400, Snap::None},
        {168, Snap::None}, {167, Snap::NextPage},        {-5000, Snap::NextPage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vellora::kit::snapAfterRelease(c.menuX, 600, 768), c.expected) << c.menuX;
}

TEST(KitSnap, NarrowStripRestsWhereVisibleAndNeverBounces) {
    // 400 wide on a 768 window: wholly visible for centres 200..568.
    struct Case {
        float menuX;
        Snap expected;
    } cases[] = {
        {200, Snap::None},     {568, Snap::None},          {384, Snap::None},      {199, Snap::PreviousPage},
        {569, Snap::NextPage}, {-300, Snap::PreviousPage}, {2000, Snap::NextPage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vellora::kit::snapAfterRelease(c.menuX, 200, 768), c.expected) << c.menuX;

    // Wherever a snap sends the strip, the next release leaves it there.
    for (float x : {-300.0f, 199.0f, 569.0f, 2000.0f}) {
        const Snap first = vellora::kit::snapAfterRelease(x, 200, 768);
        const float rest = first == Snap::PreviousPage ? 200.0f : 768.0f - 200.0f;
        EXPECT_EQ(vellora::kit::snapAfterRelease(rest, 200, 768), Snap::None) << x;
    }
}

TEST(KitSnap, StripExactlyWindowWideHasOnePlace) {
    EXPECT_EQ(vellora::kit::snapAfterRelease(384, 384, 768), Snap::None);
    EXPECT_NE(vellora::kit::snapAfterRelease(385, 384, 768), Snap::None);
    EXPECT_NE(vellora::kit::snapAfterRelease(383, 384, 768), Snap::None);
}

TEST(KitFling, OnlyStepsOverTenCoastThreeTimesFurtherTheSameWay) {
    EXPECT_FALSE(vellora::kit::isFling(10));
    EXPECT_FALSE(vellora::kit::isFling(-10));
    EXPECT_FALSE(vellora::kit::isFling(0));
    EXPECT_TRUE(vellora::kit::isFling(10.5f));
    EXPECT_TRUE(vellora::kit::isFling(-11));
    // The finger went left by 12 (previous minus current = +12): the strip coasts 36 further left.
    EXPECT_FLOAT_EQ(vellora::kit::flingTargetX(500, 12), 464);
    EXPECT_FLOAT_EQ(vellora::kit::flingTargetX(500, -20), 560);
    // It rests within the strip's places: a 1100 strip in a 768 window keeps between 218 and 550,
    // a 500 one (narrow) between 250 and 518.
    struct Case {
        float menuX, lastDeltaX, halfWidth, rest;
    } cases[] = {{500, 12, 550, 464},
                 {230, 20, 550, 218},
                 {540, -20, 550, 550},
                 {300, 30, 250, 250},
                 {500, -30, 250, 518}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(vellora::kit::flingRestX(c.menuX, c.lastDeltaX, c.halfWidth, 768), c.rest) << c.menuX;
}

TEST(KitTapRule, FiresWithinFifteenUnitsJudgedByTheLastDragDirection) {
    struct Case {
        float beganX, movedX, endedX;
        bool fires, spawn;
        const char* what;
    } cases[] = {
        {100, 100, 100, true, false, "no travel since the last move landed on the press point"},
        {100, 0, 100, true, true, "plain tap; movedX still 0 from the start"},
        {100, 500, 100, true, true, "plain tap; movedX left over from an earlier touch further right"},
        {100, 110, 114, true, true, "small drag right"},
        {100, 115, 115, false, false, "drag right of exactly 15"},
        {100, 140, 140, false, false, "drag right of 40"},
        {100, 90, 86, true, true, "small drag left"},
        {100, 85, 85, false, false, "drag left of exactly 15"},
        {100, 40, 40, false, false, "drag left of 60"},
        {100, 140, 60, true, true, "last step right, ended left of the press: judged as rightwards"},
        {100, 60, 140, true, true, "last step left, ended right of the press: judged as leftwards"},
    };
    for (const Case& c : cases) {
        const vellora::kit::TapOutcome out = vellora::kit::tapOutcome(c.beganX, c.movedX, c.endedX);
        EXPECT_EQ(out.fires, c.fires) << c.what;
        EXPECT_EQ(out.updatesSpawnPoint, c.spawn) << c.what;
    }
}

} // namespace
