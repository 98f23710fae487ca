// The grooming rules that need no scene: the cut bands and the size of a falling lock, how the
// hair oil stops, which strands the comb catches and where it lays them, the dryer's sectors and
// its fan, the eye angle, and the style frame names.
#include "playarea/CombRules.h"
#include "playarea/CutBands.h"
#include "playarea/DryerSectors.h"
#include "playarea/FaceCare.h"
#include "playarea/StyleAnimations.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

namespace vellora::playarea {
namespace {

TEST(CutBands, EachBandCutsOnlyStrandsLongEnoughAndTheGapsCutNothing) {
    struct Case {
        int distance;
        float length, expected;
    } cases[] = {
        {1, 1.0f, 0.1f},
        {29, 0.3f, 0.1f},
        {30, 1.0f, 1.0f}, // a gap between bands
        {31, 0.3f, 0.2f},
        {59, 1.0f, 0.2f},
        {60, 1.0f, 1.0f},
        {90, 1.0f, 1.0f},
        {125, 1.0f, 0.5f},
        {125, 0.55f, 0.55f}, // shorter than the band's minimum: kept
        {241, 1.0f, 0.9f},
        {271, 1.0f, 1.0f}, // band 271-299 needs 1.1
        {390, 1.5f, 1.5f},
        {391, 1.5f, 1.4f},
        {410, 1.6f, 1.6f},
        {411, 1.6f, 1.4f},
        {430, 1.7f, 1.7f},
        {431, 1.55f, 1.55f},
        {5000, 1.7f, 1.4f},
        {INT_MAX, 1.7f, 1.4f}, // the last band has no end
        {10, 0.2f, 0.2f},
        {10, 0.1f, 0.1f}, // at or below the floor
                          // nothing is cut
        {0, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(cutLength(c.distance, c.length), c.expected)
            << "d " << c.distance << " length " << c.length;
}

TEST(CutBands, MinimumsAreComparedWidenedSoAFloatJustBelowOneFails) {
    // 0.7f widens to 0.69999998..., below the 0.7 the band 151-179 asks for; 0.6f widens to
    // 0.60000002..., enough for 121-149.
    EXPECT_FLOAT_EQ(cutLength(160, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(cutLength(130, 0.6f), 0.5f);
    EXPECT_FLOAT_EQ(cutLength(245, 1.0f), 0.9f); // 1.0 is exact either way
}

TEST(CutBands, RootDistanceIsWholeAndSafeForAnyFinger) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::Vec2 finger;
        int expected;
    } cases[] = {
        {{103, 104}, 5},
        {{100.9f, 100}, 0},
        {{100, -25.5f}, 125},
        {{3e9f, 100}, INT_MAX},
        {{-3e38f, 1e38f}, INT_MAX},
        {{inf, 100}, INT_MAX},
        {{nan, 100}, 0},
        {{100, nan}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rootDistance({100, 100}, c.finger), c.expected) << c.finger.x << "," << c.finger.y;
    }
    EXPECT_FLOAT_EQ(cutLength(rootDistance({0, 0}, {nan, nan}), 1.7f), 1.7f)
        << "a broken finger cuts nothing";
    EXPECT_FLOAT_EQ(cutLength(rootDistance({0, 0}, {5e9f, 0}), 1.7f), 1.4f)
        << "a far one is in the last band";
}

TEST(CutBands, ACutNeverLengthens) {
    for (int d = 0; d <= 500; ++d)
        for (float length : {0.1f, 0.25f, 0.45f, 0.8f, 1.0f, 1.3f, 1.55f})
            EXPECT_LE(cutLength(d, length), length) << "d " << d << " length " << length;
}

TEST(CutBands, LongerHairDropsABiggerLock) {
    struct Case {
        float length, scale;
    } cases[] = {{1.55f, 7}, {1.5f, 5}, {1.1f, 5}, {1.0f, 3}, {0.6f, 3},
                 {0.5f, 2},  {0.4f, 2}, {0.3f, 1}, {0.1f, 1}};
    for (const Case& c : cases) EXPECT_EQ(fallingStrandScale(c.length), c.scale) << c.length;
}

TEST(CutBands, HairOilGrowsUntilOneAndAHalfDesignHeights) {
    float length = 1.45f;
    ASSERT_TRUE(canGrow(length, 1));
    length += kGrowStep;
    EXPECT_FALSE(canGrow(length, 1)) << "1.55 is past the limit";
    EXPECT_TRUE(canGrow(1.55f, 2)) << "a taller window allows taller hair";
    EXPECT_FALSE(canGrow(1.5f, 1));
}

TEST(CombRules, ATouchCatchesUpToFourStrandsCountingAcrossTouches) {
    struct Case {
        std::vector<bool> under;
        std::vector<int> grabBefore;
        int countBefore;
        std::vector<int> grab;
        int count;
    } cases[] = {
        // Five under the comb from a count of 0: the first four, then the count starts over.
        {{1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0}, 0, {1, 1, 1, 1, 0, 0}, 0},
        // From a count left at 2, two strands and the scan stops; later entries keep their value.
        {{1, 0, 1, 1, 1, 0}, {0, 1, 0, 0, 0, 1}, 2, {1, 0, 1, 0, 0, 1}, 0},
        // Fewer than the limit: each caught one counts, the others are cleared.
        {{0, 1, 0, 1, 0, 0}, {1, 1, 1, 1, 1, 1}, 0, {0, 1, 0, 1, 0, 0}, 2},
        {{0, 0, 0}, {1, 0, 1}, 3, {0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        std::vector<int> grab = c.grabBefore;
        int count = c.countBefore;
        catchStrands(c.under, grab, count);
        EXPECT_EQ(grab, c.grab);
        EXPECT_EQ(count, c.count);
    }
}

TEST(CombRules, TheAngleIsTheDragDirectionClockwiseFromUp) {
    const engine::Vec2 down{300, 600};
    struct Case {
        engine::Vec2 finger;
        float angle;
    } cases[] = {
        {{300, 700}, 0},   {{400, 600}, 90}, {{300, 500}, 180},
        {{200, 600}, -90}, {{400, 700}, 45}, {{200, 500}, -135},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(combAngle(c.finger, down), c.angle, 1e-3) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(std::abs(combAngle({300, 500}, down)), 180, 1e-3);
}

TEST(DryerSectors, EachSectorOnTheDesignWindowLaysTheHairAwayFromTheDryer) {
    const engine::Size win{768, 1024};
    struct Case {
        engine::Vec2 at;
        std::optional<float> angle;
    } cases[] = {
        {{384, 700}, 0},
        {{384, 900}, 180},
        {{100, 800}, 90},
        {{700, 800}, 270},
        {{200, 400}, 22.5f},
        {{100, 550}, 67.5f},
        {{100, 1000}, 112.5f},
        {{700, 1000}, 247.5f},
        {{700, 600}, 292.5f},
        {{550, 400}, 337.5f},
        {{250, 600}, 45},
        {{250, 1000}, 135},
        {{600, 1000}, 225},
        {{600, 600}, 315},
        {{384, 798}, std::nullopt}, // on the line between standing up and laid down
        // On X = 288 the band below the head misses and the left-hand row takes it...
        {{288, 700}, 90},
        // ...but higher up nothing else reaches.
        {{288, 500}, std::nullopt},
        {{287, 500}, 45}, // just left: the upper-left corner
        {{200, 478}, 45}, // on the bound of 22.5: the corner row after it
    };
    for (const Case& c : cases) EXPECT_EQ(dryerSectorAngle(c.at, win), c.angle) << c.at.x << "," << c.at.y;
}

TEST(DryerSectors, BoundsScaleWithTheWindow) {
    // On a window twice as wide the middle band runs from 576 to 960.
    EXPECT_EQ(dryerSectorAngle({700, 700}, {1536, 1024}), std::optional<float>(0));
    EXPECT_EQ(dryerSectorAngle({500, 700}, {1536, 1024}), std::optional<float>(90));
}

TEST(DryerSectors, TheFanSweepsEachQuadrantInElevenAndAQuarterDegreeSteps) {
    const engine::Vec2 finger{400, 600};
    std::vector<engine::Vec2> roots;
    for (int i = 0; i < 11; ++i) roots.push_back({500.0f + static_cast<float>(i), 700}); // right and above
    roots.push_back({300, 500});                                                         // left and below
    roots.push_back({400, 700});                                                         // level in x
    roots.push_back({500, 600});                                                         // level in y
    roots.push_back({500, 500});                                                         // right and below
    roots.push_back({300, 700});                                                         // left and above

    const std::vector<std::optional<FanTurn>> turns = fanTurns(roots, finger);
    ASSERT_EQ(turns.size(), roots.size());
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(turns[static_cast<std::size_t>(i)]) << i;
        EXPECT_FLOAT_EQ(turns[static_cast<std::size_t>(i)]->rotation, 11.25f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(turns[static_cast<std::size_t>(i)]->recordedAngle,
                        11.25f * static_cast<float>(i + 1));
    }
    EXPECT_FALSE(turns[9]) << "the tenth strand of the quadrant is skipped";
    ASSERT_TRUE(turns[10]);
    EXPECT_FLOAT_EQ(turns[10]->rotation, 0) << "and the sweep starts over";
    EXPECT_FLOAT_EQ(turns[11]->rotation, 180);
    EXPECT_FALSE(turns[12]);
    EXPECT_FALSE(turns[13]);
    EXPECT_FLOAT_EQ(turns[14]->rotation, 90);
    EXPECT_FLOAT_EQ(turns[15]->rotation, 270);
}

TEST(EyeAngle, MapsHalfTurnsOntoAFullTurn) {
    struct Case {
        float in, out;
    } cases[] = {{0, 0},      {180, 180},      {90, 90},   {-90, 270},
                 {-180, 180}, {-0.5f, 359.5f}, {181, 181}, {-200, -200}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(changingAngleAccordingToCoordinateSystem(c.in), c.out) << c.in;
}

TEST(StyleFrames, EachFamilyInTheStrandsColourAndNoneOutsideThePalette) {
    EXPECT_EQ(styleFrames(StyleFamily::Blow, 3),
              (std::vector<std::string>{"hair_blow_animation3_1.png", "hair_blow_animation3_2.png",
                                        "hair_blow_animation3_3.png", "hair_blow_animation3_4.png"}));
    EXPECT_EQ(
        styleFrames(StyleFamily::Straight, 0),
        (std::vector<std::string>{"hair_stright0_1.png", "hair_stright0_2.png", "hair_stright0_3.png"}));
    EXPECT_EQ(styleFrames(StyleFamily::Curl, 59),
              (std::vector<std::string>{"hair_curly59_1.png", "hair_curly59_2.png", "hair_curly59_3.png"}));
    EXPECT_TRUE(styleFrames(StyleFamily::Curl, 60).empty());
    EXPECT_TRUE(styleFrames(StyleFamily::Blow, -1).empty());
}

} // namespace
} // namespace vellora::playarea
