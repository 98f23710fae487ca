// Styling hair in the running salon: the comb's catch and the way it lays strands, the curling
// iron and straightener frames, and the hair dryer's sectors and fan on every character.
#include "groom_fixture.h"

#include "playarea/CombRules.h"

#include "engine/actions.h"

namespace vellora::playarea::testing {
namespace {

constexpr engine::Vec2 kRoot{300, 600};
constexpr engine::Vec2 kOnThem{300, 700}; // 100 up the five strands gathered at kRoot

// Strands 0..4 gathered at one root, the rest parked.
void gatherFive(GroomSession& p) {
    p.keepOnly({0, 1, 2, 3, 4});
    for (std::size_t i = 0; i < 5; ++i) {
        p.strand(i)->setPosition(kRoot);
        p.strand(i)->setRotation(0);
        p.st().hair.strandAngle[i] = 0;
    }
}

TEST(Comb, CatchesUpToFourStrandsAndLaysThemAlongTheDrag) {
    struct Case {
        int countBefore;
        engine::Vec2 to;
        int caught;
        float angle;
    } cases[] = {
        {0, {400, 700}, 4, 90},
        {2, {300, 800}, 2, 0},
        {3, {300, 600}, 1, 180},
        {0, {200, 700}, 4, -90},
    };
    for (const Case& c : cases) {
        GroomSession p(1);
        gatherFive(p);
        p.pick(ToolId::Comb);
        p.st().hair.combGrabCount = c.countBefore;
        p.down(kOnThem);
        p.move(c.to);
        for (int i = 0; i < 5; ++i) {
            const float expected = i < c.caught ? c.angle : 0;
            EXPECT_NEAR(
                std::fmod(p.strand(static_cast<std::size_t>(i))->getRotation() - expected + 540.0f, 360.0f),
                180, 1e-3)
                << "strand " << i << " from count " << c.countBefore;
            EXPECT_FLOAT_EQ(p.st().hair.strandAngle[static_cast<std::size_t>(i)],
                            p.strand(static_cast<std::size_t>(i))->getRotation());
        }
        p.up(c.to);
        EXPECT_TRUE(std::all_of(p.st().hair.combGrab.begin(), p.st().hair.combGrab.end(),
                                [](int g) { return g == 0; }));
    }
}

TEST(Comb, ACaughtStrandFollowsTheDragAsItTurns) {
    GroomSession p(1);
    gatherFive(p);
    p.pick(ToolId::Comb);
    p.down(kOnThem);
    p.move({400, 700});
    p.move({300, 600});
    EXPECT_FLOAT_EQ(p.strand(0)->getRotation(), 180);
    p.up({300, 600});
    p.down({400, 950}); // catches nothing up here
    p.move({500, 950});
    EXPECT_FLOAT_EQ(p.strand(0)->getRotation(), 180);
    p.up({500, 950});
}

std::string imageOf(const engine::Sprite* s) {
    return s->getTexture() ? s->getTexture()->name() : "";
}

TEST(CurlingIron, StrandsUnderItCurlAndKeepTheirFrameTheStraightenerUndoesIt) {
    GroomSession p(1);
    const std::size_t i = crownStrand(*p.pa);
    const std::size_t far = 0; // the first temple strand, far from the crown
    p.pick(ToolId::Curler);
    ASSERT_TRUE(p.st().hair.hairAnimPending);
    const engine::Vec2 f = p.along(i, 150);
    p.down(f);
    p.move(f);
    EXPECT_FALSE(p.st().hair.hairAnimPending);
    EXPECT_FALSE(p.st().reactions.happyLatch);
    EXPECT_EQ(p.st().hair.strandCurled[i], 1);
    EXPECT_EQ(p.strand(i)->numberOfRunningActions(), 1u);
    EXPECT_EQ(p.st().hair.strandCurled[far], 0);
    EXPECT_EQ(p.strand(far)->numberOfRunningActions(), 0u);
    p.s.wait(0.05);
    const std::string frame = imageOf(p.strand(i));
    EXPECT_TRUE(frame.starts_with("hair_curly0_")) << frame;
    p.up(f);
    EXPECT_EQ(p.strand(i)->numberOfRunningActions(), 0u);
    p.s.wait(0.2);
    EXPECT_EQ(imageOf(p.strand(i)), frame) << "frozen on the frame it showed";

    p.pick(ToolId::Straightener);
    p.stroke({f});
    EXPECT_EQ(p.st().hair.strandCurled[i], 0);
    p.s.wait(0.05);
    EXPECT_TRUE(imageOf(p.strand(i)).starts_with("hair_stright0_")) << imageOf(p.strand(i));
}

TEST(CurlingIron, PlaysFramesInEachStrandsOwnColour) {
    GroomSession p(2); // starts in colour 1
    const std::size_t i = crownStrand(*p.pa);
    p.st().hair.strandColour[i] = 7;
    p.pick(ToolId::Curler);
    const engine::Vec2 f = p.along(i, 150);
    p.down(f);
    p.move(f);
    p.s.wait(0.05);
    EXPECT_TRUE(imageOf(p.strand(i)).starts_with("hair_curly7_")) << imageOf(p.strand(i));
    p.up(f);
}

// Left of the head, level with the face: the dryer blows the hair to the right.
constexpr engine::Vec2 kLeftOfHead{100, 800};

TEST(Dryer, OffTheHeadEverySectorLaysAllHairOneWayOnEveryCharacter) {
    for (int character = 1; character <= 4; ++character) {
        GroomSession p(character);
        PlayareaState& st = p.st();
        st.hair.strandCurled.assign(st.hair.strandCurled.size(), 1);
        p.pick(ToolId::Dryer);
        p.down(kLeftOfHead);
        EXPECT_FALSE(st.reactions.blowLatch);
        for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i) {
            ASSERT_EQ(p.strand(i)->getRotation(), 90) << "character " << character << " strand " << i;
            ASSERT_EQ(st.hair.strandAngle[i], 90);
            ASSERT_EQ(p.strand(i)->numberOfRunningActions(), 1u) << "blowing";
        }
        p.move({700, 1000}); // to the lower right: laid at 247.5
        EXPECT_EQ(p.strand(0)->getRotation(), 247.5f);
        p.up({700, 1000});
        EXPECT_EQ(p.strand(0)->numberOfRunningActions(), 0u);
        EXPECT_TRUE(std::all_of(st.hair.strandCurled.begin(), st.hair.strandCurled.end(), [](int c) {
            return c == 0;
        })) << "blown hair counts as straight";
    }
}

TEST(Dryer, OverTheHeadItFansTheHairAwayFromTheNozzle) {
    GroomSession p(1);
    PlayareaState& st = p.st();
    const engine::Vec2 finger = p.pa->design(p.pa->profile().headZone.at);
    // The first three strands just up and to the right of the dryer, the fourth down and left.
    for (std::size_t i = 0; i < 3; ++i)
        p.strand(i)->setPosition(finger.x + 10 + static_cast<float>(i), finger.y + 10);
    p.strand(3)->setPosition(finger.x - 10, finger.y - 10);
    const float untouched = p.strand(4)->getRotation();
    p.strand(4)->setPosition(finger.x, finger.y + 50); // straight above: not turned
    p.pick(ToolId::Dryer);
    p.down(finger);
    const float expected[] = {0, 11.25f, 22.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.strand(i)->getRotation(), expected[i]) << i;
        EXPECT_EQ(st.hair.strandAngle[i], expected[i] + 11.25f) << "the sweep's next angle is kept";
    }
    EXPECT_EQ(p.strand(3)->getRotation(), 180);
    EXPECT_EQ(p.strand(4)->getRotation(), untouched);
    EXPECT_EQ(p.strand(4)->numberOfRunningActions(), 1u) << "an unturned strand blows too";
    p.up(finger);
}

// After the dryer's fan a strand's kept angle runs one sweep step ahead of its rotation; the comb
// turns the strand by the change of angle, so it lands 11.25 short of the drag's direction.
TEST(Comb, AfterTheDryerTurnsByTheKeptAngleNotTheRotation) {
    GroomSession p(1);
    PlayareaState& st = p.st();
    const engine::Vec2 finger = p.pa->design(p.pa->profile().headZone.at);
    p.keepOnly({0});
    p.strand(0)->setPosition(finger.x + 10, finger.y + 10);
    p.pick(ToolId::Dryer);
    p.down(finger);
    p.up(finger);
    const float rotation = p.strand(0)->getRotation();
    const float angle = st.hair.strandAngle[0];
    ASSERT_NE(rotation, angle) << "the case needs the dryer's offset";

    p.pick(ToolId::Comb);
    const engine::Vec2 down = p.along(0, 60);
    const engine::Vec2 to{down.x + 100, down.y};
    p.down(down);
    ASSERT_EQ(st.hair.combGrab[0], 1);
    p.move(to);
    EXPECT_FLOAT_EQ(p.strand(0)->getRotation(), rotation + (combAngle(to, down) - angle));
    EXPECT_FLOAT_EQ(st.hair.strandAngle[0], p.strand(0)->getRotation());
    p.up(to);
}

TEST(Dryer, BlowsTheShowerDropsAway) {
    GroomSession p(3);
    PlayareaState& st = p.st();
    st.washing.dropsPending = true;
    for (engine::Sprite* d : st.washing.waterDrops) d->setVisible(true);
    p.pick(ToolId::Dryer);
    p.stroke({kLeftOfHead});
    EXPECT_FALSE(st.washing.dropsPending);
    EXPECT_TRUE(std::none_of(st.washing.waterDrops.begin(), st.washing.waterDrops.end(),
                             [](engine::Sprite* d) { return d->isVisible(); }));
}

} // namespace
} // namespace vellora::playarea::testing
