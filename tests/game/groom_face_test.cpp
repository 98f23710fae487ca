// Face care and washing in the running salon: the cut-off over the tray, the masks on their
// dirt spots, the napkin on the runny nose, the towel, the shower and the bubbles of shampoo and
// shaving foam, with what differs between the characters.
#include "groom_fixture.h"

#include "engine/settings.h"

#include <set>

namespace vellora::playarea::testing {
namespace {

// Left of the nose the first dirt spot (a band across the face) lies alone; above the eyes only
// the second (a stripe down the face) does.
constexpr engine::Vec2 kOnlyDirt1{220, 510};
constexpr engine::Vec2 kOnlyDirt2{381, 330};

TEST(GroomingStep, OverTheTrayOnlyTheEyesFollowTheFinger) {
    GroomSession p(1);
    p.pick(ToolId::Mask1);
    const engine::Vec2 brushAt = p.st().tray.mask1Brush->getPosition();
    const float eyeBefore = p.st().character.leftEye->getRotation();
    p.down({300, 500});
    p.move({300, 204});
    EXPECT_NE(p.st().character.leftEye->getRotation(), eyeBefore);
    EXPECT_EQ(p.st().tray.mask1Brush->getPosition(), brushAt) << "the brush stays in the tray";
    EXPECT_EQ(p.st().touch.probeDot->getPosition(), (engine::Vec2{300, 500}))
        << "probes stay where the touch went down";
    EXPECT_EQ(p.at("settingsMenu"), (engine::Vec2{70, 850}));
    p.move({300, 205});
    EXPECT_EQ(p.st().tray.mask1Brush->getPosition(), (engine::Vec2{300, 205}));
    p.up({300, 205});
}

TEST(Masks, EachBrushBuildsTheMaskOnlyOnItsOwnSpotAndStopsAtFull) {
    struct Case {
        ToolId tool;
        engine::Vec2 at;
        int dirt1, dirt2;
    } cases[] = {
        {ToolId::Mask1, kOnlyDirt1, 1, 0},
        {ToolId::Mask1, kOnlyDirt2, 0, 0},
        {ToolId::Mask2, kOnlyDirt2, 0, 1},
        {ToolId::Mask2, kOnlyDirt1, 0, 0},
    };
    for (const Case& c : cases) {
        GroomSession p(2);
        p.pick(c.tool);
        p.down(c.at);
        for (int step = 0; step < 86; ++step) p.move(c.at);
        const bool own = c.dirt1 + c.dirt2 == 1;
        EXPECT_EQ(p.st().face.faceMask->getOpacity(), own ? 255 : 0);
        EXPECT_NE(p.at("settingsMenu"), (engine::Vec2{70, 850})) << "parked while a brush works";
        p.up(c.at);
        EXPECT_EQ(p.st().face.dirt1Cleaned, c.dirt1);
        EXPECT_EQ(p.st().face.dirt2Cleaned, c.dirt2);
        EXPECT_EQ(p.st().character.dirtMask1->getOpacity(), c.dirt1 ? 0 : 255)
            << "a cleaned spot goes at touch-up";
        EXPECT_EQ(p.st().character.dirtMask2->getOpacity(), c.dirt2 ? 0 : 255);
    }
}

TEST(Towel, WipesTheMaskDownToNothingAndDryingClearsTheDropsToCome) {
    GroomSession p(1);
    p.st().face.faceMask->setOpacity(6);
    p.st().washing.dropsPending = true;
    engine::Sprite* drop = p.st().washing.waterDrops[0];
    drop->setVisible(true);
    p.pick(ToolId::Towel);
    const engine::Vec2 f = drop->getPosition();
    p.down(f);
    p.move(f);
    EXPECT_EQ(p.st().face.faceMask->getOpacity(), 3);
    EXPECT_FALSE(drop->isVisible());
    p.move(f);
    p.move(f);
    EXPECT_EQ(p.st().face.faceMask->getOpacity(), 0);
    EXPECT_EQ(p.st().tray.towelCursor->getPosition(), f);
    p.up(f);
    EXPECT_FALSE(p.st().washing.dropsPending);

    // Off the face, touching no drop, a towel step still means no drops at the next touch-up.
    p.st().washing.dropsPending = true;
    p.stroke({{110, 620}});
    EXPECT_FALSE(p.st().washing.dropsPending);
    EXPECT_FALSE(p.st().washing.waterDrops[10]->isVisible());
}

TEST(Towel, ShrinksShownBubblesAwayAndLeavesThemReadyToPopAgain) {
    GroomSession p(1);
    engine::Sprite* shampoo = p.st().washing.shampooBubbles[0];
    engine::Sprite* foam = p.st().washing.foamBubbles[0];
    shampoo->setVisible(true);
    foam->setVisible(true);
    p.pick(ToolId::Towel);
    p.stroke({shampoo->getPosition(), foam->getPosition()});
    p.s.wait(0.35);
    EXPECT_TRUE(shampoo->isVisible());
    EXPECT_LT(shampoo->getScaleX(), 1);
    p.s.wait(0.5);
    for (engine::Sprite* b : {shampoo, foam}) {
        EXPECT_FALSE(b->isVisible());
        EXPECT_EQ(b->getScaleX(), p.st().screen.designScaleX);
        EXPECT_EQ(b->getScaleY(), p.st().screen.designScaleY);
    }
}

TEST(Napkin, ShrinksTheRunnyNoseAndPutsTheDropBackAtEachCharactersNose) {
    for (int character = 1; character <= 4; ++character) {
        GroomSession p(character);
        p.pick(ToolId::Napkin);
        p.s.wait(1.1); // the pick lets the nose run
        engine::Sprite* drop = p.st().face.noseDrop;
        const engine::Vec2 at = drop->getPosition();
        drop->setScale(0.05f);
        p.down(at);
        p.move(at);
        EXPECT_NEAR(drop->getScale(), 0.02f, 1e-6) << "character " << character;
        EXPECT_EQ(p.st().tray.napkinCursor->getPosition(), at);
        EXPECT_EQ(p.st().tray.napkinCursor->getZOrder(), 200);
        p.move(at);
        EXPECT_LT(drop->getScale(), 0);
        p.move(at);
        EXPECT_EQ(drop->getScale(), 0);
        p.move(at);
        EXPECT_EQ(drop->getScale(), 0) << "a dry nose stays dry";
        p.up(at);
        EXPECT_EQ(drop->getPosition(), p.pa->design(p.pa->profile().noseDrop)) << "character " << character;
        EXPECT_EQ(p.st().tray.napkinCursor->getZOrder(), 0);
    }
}

// A point on the part of the shower handset that hangs into the window.
engine::Vec2 onTheHandset(const GroomSession& p) {
    const engine::Rect box = p.pa->st.washing.showerHead->boundingBox();
    return {box.midX(), std::fmin(box.minY() + 10, 1020.0f)};
}

TEST(Shower, WashesUnderTheHandsetAndLeavesDropsThatDripAfterwards) {
    struct Case {
        int character;
        bool washesFoam;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        GroomSession p(c.character);
        PlayareaState& st = p.st();
        const std::size_t i = crownStrand(*p.pa);
        st.face.faceMask->setOpacity(30);
        st.face.dirt1Cleaned = 1;
        const engine::Vec2 wash{st.hair.longStrands[i]->getPositionX(),
                                st.hair.longStrands[i]->getPositionY() + 200};
        st.washing.shampooBubbles[0]->setPosition(wash.x, wash.y - 80);
        st.washing.foamBubbles[0]->setPosition(wash.x, wash.y - 80);
        st.washing.shampooBubbles[0]->setVisible(true);
        st.washing.foamBubbles[0]->setVisible(true);

        p.down(onTheHandset(p));
        ASSERT_TRUE(st.washing.showerOn);
        p.move(wash);
        EXPECT_TRUE(st.washing.dropsPending);
        EXPECT_EQ(p.at("showerSpray"), (engine::Vec2{wash.x, wash.y - 200}));
        EXPECT_EQ(st.washing.showerHead->getPosition(), (engine::Vec2{wash.x, wash.y + 150}));
        EXPECT_EQ(st.washing.showerPipe->getPosition(), (engine::Vec2{wash.x, wash.y - 80}));
        EXPECT_EQ(st.face.faceMask->getOpacity(), 27);
        EXPECT_EQ(st.character.dirtMask1->getOpacity(), 0) << "a cleaned spot goes with the water";
        EXPECT_EQ(st.hair.longStrands[i]->getRotation(), 180) << "wet hair hangs down";
        EXPECT_EQ(st.hair.strandAngle[i], 180);
        p.s.wait(0.8);
        EXPECT_FALSE(st.washing.shampooBubbles[0]->isVisible());
        EXPECT_EQ(st.washing.foamBubbles[0]->isVisible(), !c.washesFoam) << "character " << c.character;
        p.up(wash);

        for (engine::Sprite* d : st.washing.waterDrops) EXPECT_TRUE(d->isVisible());
        p.s.wait(4.1);
        EXPECT_NE(st.washing.waterDrops[0]->getTexture()->name(), "Water_Drop1_animation.png") << "dripping";
    }
}

// Wet is a look only: the strands the water turns down darken like soaked hair (stub too, or
// the hairline would glow), the rest stay dry, and the dryer dries what it blows.
TEST(Shower, WetsTheHairItTurnsDownAndTheDryerDriesIt) {
    GroomSession p(1);
    PlayareaState& st = p.st();
    const std::size_t i = crownStrand(*p.pa);
    const std::size_t beard = 150;
    const engine::Vec2 wash{st.hair.longStrands[i]->getPositionX(),
                            st.hair.longStrands[i]->getPositionY() + 200};
    p.down(onTheHandset(p));
    p.move(wash);
    p.up(wash);
    ASSERT_EQ(st.hair.longStrands[i]->getRotation(), 180);
    EXPECT_EQ(st.hair.longStrands[i]->getColor(), kWetHairTint);
    EXPECT_EQ(st.hair.shortStrands[i]->getColor(), kWetHairTint);
    EXPECT_EQ(st.hair.longStrands[beard]->getColor(), kDryHairTint) << "the water never reached the beard";

    p.pick(ToolId::Dryer);
    p.stroke({wash, {wash.x + 10, wash.y}});
    EXPECT_EQ(st.hair.longStrands[i]->getColor(), kDryHairTint);
    EXPECT_EQ(st.hair.shortStrands[i]->getColor(), kDryHairTint);
}

TEST(Shower, BelowTheHandsetLineAStepDoesNothingAtAll) {
    GroomSession p(1);
    PlayareaState& st = p.st();
    const engine::Vec2 grab = onTheHandset(p);
    p.down(grab);
    ASSERT_TRUE(st.washing.showerOn);
    const engine::Vec2 head = st.washing.showerHead->getPosition();
    p.move({grab.x, 449});
    EXPECT_FALSE(st.washing.dropsPending);
    EXPECT_EQ(st.washing.showerHead->getPosition(), head);
    EXPECT_EQ(st.touch.probeDot->getPosition(), grab) << "the probes did not move";
    EXPECT_NE(st.touch.lastDragPoint, (engine::Vec2{grab.x, 449}));
    p.up({grab.x, 449});
}

TEST(Bubbles, ShampooAndFoamPopUpUnderTheFingerAndSettle) {
    for (ToolId tool : {ToolId::Shampoo, ToolId::Foam}) {
        GroomSession p(1);
        engine::Sprite* bubble =
            tool == ToolId::Shampoo ? p.st().washing.shampooBubbles[0] : p.st().washing.foamBubbles[0];
        p.pick(tool);
        p.down(bubble->getPosition());
        p.move(bubble->getPosition());
        EXPECT_TRUE(bubble->isVisible());
        p.s.wait(0.35);
        EXPECT_GT(bubble->getScaleX(), 0.3f);
        EXPECT_LT(bubble->getScaleX(), 1.0f) << "it swells from nothing";
        p.s.wait(0.4);
        EXPECT_GT(bubble->getScaleX(), 1.05f) << "a little past its size...";
        p.s.wait(0.3);
        EXPECT_FLOAT_EQ(bubble->getScaleX(), p.st().screen.designScaleX) << "...and back";
        p.move(bubble->getPosition());
        p.s.wait(0.35);
        EXPECT_GT(bubble->getScaleX(), 1.0f) << "a shown bubble pulses";
        p.up(bubble->getPosition());
    }
}

} // namespace
} // namespace vellora::playarea::testing

namespace vellora::playarea::testing {
namespace {

// Under the banner squeeze the salon is drawn shrunk; a drag tool still works where the finger
// is on the shrunk picture, with the banner above or below.
TEST(SqueezedSalon, DragToolsStayUnderTheFinger) {
    for (const bool bottom : {false, true}) {
        SCOPED_TRACE(bottom ? "banner at the bottom" : "banner at the top");
        GroomSession g(1);
        engine::Settings::get().setBool("Ad_Gravity_Bottom", bottom);
        g.s.host("ScaleMyView", "80");
        g.s.wait(0.6);
        g.pick(ToolId::Mask1);

        const engine::Vec2 finger{300, 600};
        const engine::Vec2 inSalon = g.pa->convertToNodeSpace(finger);
        ASSERT_GT(std::fabs(inSalon.y - finger.y), 50) << "the case needs a squeezed salon";
        g.down(finger);
        EXPECT_EQ(g.st().touch.touchDownPoint, inSalon);
        g.move(finger);
        EXPECT_EQ(g.st().touch.touchPoint, inSalon);
        EXPECT_EQ(g.st().tray.mask1Brush->getPosition(), inSalon);
        EXPECT_EQ(g.st().touch.probeDot->getPosition(), inSalon);
        g.up(finger);
    }
}

} // namespace
} // namespace vellora::playarea::testing

namespace vellora::playarea::testing {
namespace {

// When each drop first changes its picture after a touch-up, in seconds (-1: never within `span`).
std::vector<double> firstDrips(GroomSession& g, double span) {
    PlayareaState& st = g.st();
    std::vector<std::string> start;
    for (const engine::Sprite* d : st.washing.waterDrops) start.push_back(d->imageName());
    std::vector<double> first(st.washing.waterDrops.size(), -1);
    const double step = 1.0 / 60;
    for (double t = step; t <= span; t += step) {
        g.s.frames(1);
        for (std::size_t i = 0; i < first.size(); ++i)
            if (first[i] < 0 && st.washing.waterDrops[i]->imageName() != start[i]) first[i] = t;
    }
    return first;
}

// After a shower the drops wait 1, 2, 3 or 4 seconds each and then drip; every later touch-up
// starts that wait again while drops are pending.
TEST(WaterDrops, WaitOneToFourSecondsAndStartAgainAtEachTouchUp) {
    GroomSession g(1);
    g.st().washing.dropsPending = true;
    g.down({384, 600});
    g.up({384, 600});
    const double frame = 0.1; // a drop shows its second picture one frame into the drip
    std::set<int> delays;
    for (const double t : firstDrips(g, 4.3)) {
        ASSERT_GT(t, 0) << "every drop drips within four seconds";
        const double delay = t - frame;
        const int whole = static_cast<int>(std::lround(delay));
        EXPECT_NEAR(delay, whole, 0.05);
        EXPECT_GE(whole, 1);
        EXPECT_LE(whole, 4);
        delays.insert(whole);
    }
    EXPECT_GE(delays.size(), 3u) << "the waits are drawn for each drop";

    // Dripping now; a new touch-up makes every drop wait again before it drips on.
    g.down({384, 600});
    g.up({384, 600});
    EXPECT_TRUE(g.st().washing.dropsPending);
    for (const double t : firstDrips(g, 0.95)) EXPECT_LT(t, 0) << "no drop drips within its first second";
}

} // namespace
} // namespace vellora::playarea::testing
