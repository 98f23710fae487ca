// The shared strand-root table against the layout the play areas rely on: counts, index ranges,
// build rotations, extents of every group and the named roots, and that all roots lie on the head.
#include "characters/FaceLayout.h"
#include "characters/HairPalette.h"
#include "characters/HairRoots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace vellora::characters;

// Expected values for one group of strands. The index range includes both ends, and the four
// limits are the exact extremes the roots must reach, not loose bounds.
struct GroupCase {
    int character;
    StrandGroup group;
    int first, last;
    float rotation;
    int xMin, xMax, yMin, yMax;
};

// For each character the ranges follow on without gaps and end at its last strand: character 1
// goes 0-134, 135-170, 171-174 and 175-179, which makes 180. Adding or removing a root shifts the
// later ranges and also changes the counts, row sizes and named roots below.
const GroupCase kGroups[] = {
    {1, StrandGroup::Scalp, 0, 134, 0, 199, 584, 490, 741},
    {1, StrandGroup::Beard, 135, 170, 180, 198, 575, 285, 503},
    {1, StrandGroup::MoustacheLeft, 171, 174, 270, 308, 365, 387, 391},
    {1, StrandGroup::MoustacheRight, 175, 179, 90, 385, 459, 387, 392},
    {2, StrandGroup::Scalp, 0, 132, 0, 177, 603, 487, 735},
    {2, StrandGroup::Beard, 133, 167, 180, 179, 592, 285, 473},
    {2, StrandGroup::MoustacheLeft, 168, 173, 270, 291, 376, 410, 410},
    {2, StrandGroup::MoustacheRight, 174, 179, 90, 398, 482, 410, 410},
    {2, StrandGroup::ExtraScalp, 180, 189, 0, 207, 575, 551, 637},
    {3, StrandGroup::Scalp, 0, 124, 0, 172, 597, 503, 751},
    {4, StrandGroup::Scalp, 0, 157, 0, 199, 585, 515, 761},
    {4, StrandGroup::TempleRun, 158, 170, 0, 497, 576, 548, 653},
};

TEST(HairRoots, StrandCountsPerCharacter) {
    const int counts[] = {180, 190, 125, 171};
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(hairOf(c).strandCount(), counts[c - 1]) << "character " << c;
    // Numbers outside 1 to 4 must give an empty set of strands, so a loop up to strandCount() does
    // nothing for them.
    EXPECT_EQ(hairOf(0).strandCount(), 0);
    EXPECT_EQ(hairOf(5).strandCount(), 0);
}

TEST(HairRoots, RunsTileEveryIndexInOrder) {
    for (int c = 1; c <= 4; ++c) {
        const CharacterHair h = hairOf(c);
        // The first index no run has covered yet. Requiring the next run to start exactly there
        // rules out both gaps and overlaps.
        int next = 0;
        for (const StrandRun& run : h.runs) {
            EXPECT_EQ(run.first, next) << "character " << c;
            EXPECT_LE(run.first, run.last);
            next = run.last + 1;
        }
        // The last run must end on the last strand, so for character 1 this is 179 + 1 = 180. A
        // character without runs would leave it at 0 and fail.
        EXPECT_EQ(next, h.strandCount()) << "character " << c;
    }
}

TEST(HairRoots, GroupsHaveTheirRangesRotationsAndExtents) {
    for (const GroupCase& g : kGroups) {
        SCOPED_TRACE(testing::Message()
                     << "character " << g.character << " strands " << g.first << "-" << g.last);
        const CharacterHair h = hairOf(g.character);
        // The starting values lie outside the layout's coordinates, so the first root replaces all
        // four.
        int xMin = 10000, xMax = -1, yMin = 10000, yMax = -1;
        for (int i = g.first; i <= g.last; ++i) {
            EXPECT_EQ(rootRotation(g.character, i), g.rotation) << "strand " << i;
            const RootPoint p = h.roots[static_cast<std::size_t>(i)];
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
        // A group can consist of several runs: the six scalp rows of character 1 all fall within
        // 0-134. Each run lying within the range must carry the group's label.
        for (const StrandRun& run : h.runs) {
            if (run.first >= g.first && run.last <= g.last) {
                EXPECT_EQ(run.group, g.group);
            }
        }
        EXPECT_EQ(xMin, g.xMin);
        EXPECT_EQ(xMax, g.xMax);
        EXPECT_EQ(yMin, g.yMin);
        EXPECT_EQ(yMax, g.yMax);
    }
}

TEST(HairRoots, ScalpRowSizes) {
    // Running totals of these sizes give the first index of each row: for character 1 they are 43,
    // 75, 102, 112, 123 and finally 135, where the beard begins. Character 2's extra scalp strands
    // are a separate group and are not listed.
    const std::vector<std::vector<int>> rows = {{43, 32, 27, 10, 11, 12},
                                                {39, 36, 24, 16, 10, 8},
                                                {39, 33, 22, 14, 10, 7},
                                                {39, 30, 28, 8, 12, 12, 13, 16}};
    for (int c = 1; c <= 4; ++c) {
        std::vector<int> sizes;
        for (const StrandRun& run : hairOf(c).runs)
            if (run.group == StrandGroup::Scalp) {
                // Rows are numbered from 1 in run order, so the expected number is one more than
                // the rows collected so far. This must come before the push_back.
                EXPECT_EQ(run.row, static_cast<int>(sizes.size()) + 1);
                sizes.push_back(run.count());
            }
        EXPECT_EQ(sizes, rows[static_cast<std::size_t>(c - 1)]) << "character " << c;
    }
}

TEST(HairRoots, NamedRootsOfCharacterOneAndFour) {
    struct Named {
        int character, index;
        RootPoint at;
    };
    // Mostly the first and last strand of a run. The entries for 171-174 and 175-179 show that
    // both halves of the moustache run from the outer end inward: x goes from 308 to 365 on one
    // side and from 459 to 385 on the other.
    const Named named[] = {
        {1, 0, {199, 490}},   {1, 42, {582, 496}},  {1, 43, {214, 559}},  {1, 74, {569, 575}},
        {1, 75, {241, 621}},  {1, 101, {572, 553}}, {1, 102, {332, 695}}, {1, 111, {477, 702}},
        {1, 112, {302, 685}}, {1, 122, {477, 686}}, {1, 123, {301, 668}}, {1, 133, {474, 672}},
        {1, 134, {393, 659}}, {1, 135, {199, 493}}, {1, 170, {573, 503}}, {1, 171, {308, 391}},
        {1, 174, {365, 387}}, {1, 175, {459, 391}}, {1, 179, {385, 387}}, {2, 168, {291, 410}},
        {2, 173, {376, 410}}, {2, 174, {482, 410}}, {2, 179, {398, 410}}, {4, 158, {497, 653}},
        {4, 170, {576, 548}},
    };
    for (const Named& n : named)
        EXPECT_EQ(hairOf(n.character).roots[static_cast<std::size_t>(n.index)], n.at)
            << "character " << n.character << " strand " << n.index;
    // the crowns of character 1's first three rows and the chin of its beard
    const auto& r = hairOf(1).roots;
    // Searches first to last inclusive, hence the + 1 on the end iterator, which is also what find
    // returns when the point is absent. Only membership is checked, so the point may sit anywhere
    // in the row.
    auto has = [&](int first, int last, RootPoint p) {
        return std::find(r.begin() + first, r.begin() + last + 1, p) != r.begin() + last + 1;
    };
    EXPECT_TRUE(has(0, 42, {391, 741}));
    EXPECT_TRUE(has(43, 74, {375, 730}));
    EXPECT_TRUE(has(75, 101, {416, 711}));
    EXPECT_TRUE(has(135, 170, {396, 285}));
}

TEST(HairRoots, RowsRunFromTheLeftTempleToTheRight) {
    for (int c = 1; c <= 4; ++c)
        for (const StrandRun& run : hairOf(c).runs) {
            // The right half of the moustache runs from right to left, so the rule cannot hold for
            // every group.
            if (run.group != StrandGroup::Scalp && run.group != StrandGroup::Beard) continue;
            const auto& roots = hairOf(c).roots;
            // Compares the two ends of the run only; the roots between them need not increase in x
            // one by one.
            EXPECT_LT(roots[static_cast<std::size_t>(run.first)].x,
                      roots[static_cast<std::size_t>(run.last)].x)
                << "character " << c << " run from " << run.first;
        }
}

// The head art is drawn from the same outline, so every root lands on skin, never beside the head.
TEST(HairRoots, EveryRootLiesInsideTheHead) {
    for (int c = 1; c <= 4; ++c) {
        const HeadShape& head = faceLayout(c).head;
        const CharacterHair h = hairOf(c);
        for (int i = 0; i < h.strandCount(); ++i) {
            const RootPoint p = h.roots[static_cast<std::size_t>(i)];
            // Covers facial hair as well as the scalp, so moving a root or reshaping the head
            // outline can each break this.
            EXPECT_TRUE(head.contains(p.x, p.y))
                << "character " << c << " strand " << i << " at " << p.x << "," << p.y;
        }
    }
}

TEST(HairPalette, SpotChecksOfTheSwatchTints) {
    // The position in this table is also the number in the hair picture names, so reordering
    // entries would pair strands with the wrong colour.
    EXPECT_EQ(kHairColours.size(), 60u);
    EXPECT_EQ(kHairColours[0], (Rgb{192, 68, 0}));
    EXPECT_EQ(kHairColours[1], (Rgb{0, 0, 0}));
    EXPECT_EQ(kHairColours[15], (Rgb{255, 255, 255}));
    EXPECT_EQ(kHairColours[30], (Rgb{49, 178, 4}));
    EXPECT_EQ(kHairColours[45], (Rgb{217, 202, 245}));
    EXPECT_EQ(kHairColours[59], (Rgb{89, 57, 45}));
}

TEST(FaceLayout, PositionsTheScreensUse) {
    EXPECT_EQ(faceLayout(1).faceMask, (DesignPoint{397, 515}));
    EXPECT_EQ(faceLayout(3).leftEye, (DesignPoint{288, 500}));
    EXPECT_EQ(faceLayout(4).noseDrop, (DesignPoint{379, 382}));
    // Midway between the page arrows at x 630 and 730, and at their height.
    EXPECT_EQ(faceLayout(2).touchShield, (DesignPoint{680, 230}));
    for (int c = 1; c <= 4; ++c) {
        const FaceLayout& f = faceLayout(c);
        // The napkin aims 10 units below the drop, since y grows upward: for character 4 that is
        // 382 - 10 = 372. The two positions have to be moved together.
        EXPECT_EQ(f.napkinTarget.y, f.noseDrop.y - 10);
        EXPECT_EQ(f.face, (DesignPoint{383, 508}));
    }
}

} // namespace
