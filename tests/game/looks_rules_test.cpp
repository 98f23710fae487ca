// The plain rules behind the palette and dress-up: where a swatch sits, which swatches a page
// shows and tints, the picture cycles of the accessories and backdrops, and one frame of the
// edit buttons.
#include "playarea/AccessoryEdit.h"
#include "playarea/IndexCycles.h"
#include "playarea/PaletteGrid.h"

#include <gtest/gtest.h>

namespace vellora::playarea {
namespace {

TEST(SwatchGrid, RowsRunUpThePanelAndColumnsAcrossTheSameOnBothPages) {
    struct Case {
        int swatch;
        engine::Vec2 at;
    };
    const Case kCases[] = {
        {0, {117, 810}},  {1, {248, 810}},  {4, {655, 810}},  {5, {117, 678}},
        {13, {524, 548}}, {17, {388, 420}}, {21, {248, 292}}, {29, {655, 165}},
        {30, {117, 810}}, {44, {655, 548}}, {58, {524, 165}}, {59, {655, 165}},
    };
    for (const Case& c : kCases) EXPECT_EQ(swatchGridPlace(c.swatch), c.at) << c.swatch;
}

TEST(SwatchGrid, EachPageShowsItsThirtyAndTheFirstPageAlsoTintsSwatchThirty) {
    for (int c = 0; c < 60; ++c) {
        EXPECT_NE(swatchesShownOn(1).contains(c), swatchesShownOn(2).contains(c)) << c;
        EXPECT_NE(swatchesTintedOn(1).contains(c), swatchesTintedOn(2).contains(c)) << c;
    }
    EXPECT_TRUE(swatchesShownOn(2).contains(30));
    EXPECT_TRUE(swatchesTintedOn(1).contains(30));
    EXPECT_FALSE(swatchesTintedOn(2).contains(30));
}

// Presses from the start index 0: what each press shows, for every limit and wrap in use.
TEST(IndexCycle, PressesShowOneToTheLastThenTheWrapValue) {
    struct Case {
        const char* family;
        int limit;
        int wrap;
        int last; // the highest number shown
    };
    const Case kCases[] = {
        {"cap, glasses, locket, hairband, earrings", 14, 0, 15},
        {"shirt or dress", 14, 1, 15},
        {"character 3 necklace", 18, 0, 19},
        {"character 4 necklace", 17, 0, 18},
        {"backdrop", kBackdropCycleLimit, 0, 16},
    };
    for (const Case& c : kCases) {
        int index = 0;
        for (int press = 1; press <= c.last; ++press) {
            index = nextInCycle(index, c.limit, c.wrap);
            ASSERT_EQ(index, press) << c.family;
        }
        index = nextInCycle(index, c.limit, c.wrap);
        EXPECT_EQ(index, c.wrap) << c.family;
        EXPECT_EQ(nextInCycle(index, c.limit, c.wrap), c.wrap + 1) << c.family;
    }
    EXPECT_EQ(nextBackdropIndex(16), 0);
    EXPECT_EQ(nextBackdropIndex(0), 1);
}

TEST(AccessoryEditStep, ZoomStopsOnceEitherAxisPassesItsBoundAndKeepsTheAxesApart) {
    struct Case {
        float a;
        AccessoryScale from;
        AccessoryScale in;  // after one zoom-in frame
        AccessoryScale out; // after one zoom-out frame
    };
    const Case kCases[] = {
        {1.0f, {1.0f, 1.0f}, {1.01f, 1.01f}, {0.99f, 0.99f}},
        {1.0f, {1.0f, 1.2f}, {1.01f, 1.21f}, {0.99f, 1.19f}},     // the difference stays
        {1.0f, {1.4f, 1.0f}, {1.4f, 1.0f}, {1.39f, 0.99f}},       // x at the top stops growth
        {1.0f, {1.0f, 1.395f}, {1.01f, 1.405f}, {0.99f, 1.385f}}, // may pass 1.4 by less than a step
        {1.0f, {0.5f, 0.8f}, {0.51f, 0.81f}, {0.5f, 0.8f}},       // x at the bottom stops shrinking
        {2.0f, {2.0f, 2.0f}, {2.02f, 2.02f}, {1.98f, 1.98f}},     // steps and bounds follow a
        {2.0f, {2.8f, 2.0f}, {2.8f, 2.0f}, {2.78f, 1.98f}},
    };
    for (const Case& c : kCases) {
        const AccessoryScale in = zoomedIn(c.from, c.a);
        const AccessoryScale out = zoomedOut(c.from, c.a);
        EXPECT_FLOAT_EQ(in.x, c.in.x) << c.from.x << "," << c.from.y;
        EXPECT_FLOAT_EQ(in.y, c.in.y) << c.from.x << "," << c.from.y;
        EXPECT_FLOAT_EQ(out.x, c.out.x) << c.from.x << "," << c.from.y;
        EXPECT_FLOAT_EQ(out.y, c.out.y) << c.from.x << "," << c.from.y;
    }
}

TEST(AccessoryEditStep, HeldZoomSettlesJustPastItsBound) {
    AccessoryScale s{1.0f, 1.0f};
    for (int frame = 0; frame < 200; ++frame) s = zoomedIn(s, 1.0f);
    EXPECT_GE(s.x, 1.4f);
    EXPECT_LT(s.x, 1.4f + kEditZoomStep);
    for (int frame = 0; frame < 300; ++frame) s = zoomedOut(s, 1.0f);
    EXPECT_LE(s.x, 0.5f);
    EXPECT_GT(s.x, 0.5f - kEditZoomStep);
    EXPECT_FLOAT_EQ(turnedRight(turnedLeft(30.0f)), 30.0f);
    EXPECT_FLOAT_EQ(turnedRight(0.0f) * 60, 120.0f);
}

} // namespace
} // namespace vellora::playarea
