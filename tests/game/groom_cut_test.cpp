// Cutting, shaving and growing hair in the running salon: what the scissors, trimmer, razor and
// hair oil leave on the strands under the finger, the locks that fall, the faces they pull, and
// where the characters differ.
#include "groom_fixture.h"

#include "playarea/CutBands.h"
#include "playarea/HairTools.h"

#include "engine/touch.h"

#include <limits>

namespace vellora::playarea::testing {
namespace {

// Length depends on how far along the strand the finger is, counted from the root, so one drag
// inwards passes through the cutting bands in turn. The checks run after each move, while the
// finger is still down.
TEST(Scissors, FromTheTipTowardsTheRootTheStrandGetsShorterStepByStep) {
    GroomSession p(1);
    const std::size_t i = crownStrand(*p.pa);
    p.keepOnly({i});
    p.pick(ToolId::Scissors);

    struct Step {
        // The expected length is the one left after the whole drag so far, not the one a fresh cut
        // at that distance would give. At 225 it stays 0.9 because the nearest float to 0.9 is
        // about 0.89999998, already below the double.
        float distance, length;
    } steps[] = {
        {285, 1.0f}, {255, 0.9f}, {225, 0.9f}, // 0.9f is a hair short of the 0.9 this band asks for
        {200, 0.7f}, {100, 0.4f}, {45, 0.2f},  {15, 0.2f}, // at the floor the blades pass over it
    };
    p.down(p.along(i, steps[0].distance));
    for (const Step& s : steps) {
        p.move(p.along(i, s.distance));
        EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), s.length) << "at " << s.distance;
    }
    p.up(p.along(i, 15));
    EXPECT_TRUE(p.strand(i)->isVisible()) << "scissors never take a strand away";
}

TEST(Scissors, FromTheRootOutwardsNothingGrowsBack) {
    GroomSession p(1);
    const std::size_t i = crownStrand(*p.pa);
    p.keepOnly({i});
    p.pick(ToolId::Scissors);
    p.stroke({p.along(i, 125), p.along(i, 100)});
    ASSERT_FLOAT_EQ(p.strand(i)->getScaleY(), 0.4f);
    // A cut can only lower the scale. The first stroke ended at 100 with 0.4; this one drops to
    // 0.2 at 40, and passing 100 again must leave 0.2 alone.
    p.stroke({p.along(i, 40), p.along(i, 100)});
    EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), 0.2f) << "cut at 40, then the band at 100 asks for 0.5";
}

TEST(Scissors, ACutLockFallsFromTheFingerAwayFromTheMiddleAndLeavesTheSceneLater) {
    GroomSession p(1);
    const std::size_t i = crownStrand(*p.pa);
    // The number of locks is checked exactly below, so no neighbouring strand under the same
    // finger may take part and drop its own.
    p.keepOnly({i});
    p.pick(ToolId::Scissors);
    const engine::Vec2 finger = p.along(i, 125);
    p.down(finger);
    // The finger moves to the spot where it already is, so there is a drag step but just one
    // distance, 125, decides the cut.
    p.move(finger);

    EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), 0.5f);
    const auto locks = p.locks();
    ASSERT_EQ(locks.size(), 1u);
    engine::ParticleSystem* lock = locks[0];
    EXPECT_EQ(lock->getPosition(), finger);
    // The lock's scale goes with the cut: 2 here at 125 from the root, 1 for the scissors at 70,
    // and 2 by 3 for the razor at 200.
    EXPECT_EQ(lock->getScaleX(), 2);
    EXPECT_EQ(lock->getScaleY(), 2);
    EXPECT_EQ(lock->getZOrder(), 4);
    EXPECT_EQ(lock->getTotalParticles(), 1);
    EXPECT_FLOAT_EQ(lock->config().duration, 2);
    const engine::Vec2 root = p.strand(i)->getPosition();
    // Gravity is built from the root's own position: always downwards, and sideways to the side of
    // x = 462 on which the root lies. A root at (300, 700) gives (-300, -700), one at (500, 700)
    // gives (500, -700).
    EXPECT_EQ(lock->config().gravity, (engine::Vec2{root.x < 462 ? -root.x : root.x, -root.y}));
    EXPECT_EQ(lock->getTexture(), p.st().hair.hairParticleTexture.get());
    EXPECT_EQ(p.st().hair.hairParticle, lock);
    p.up(finger);

    // The extra tenth of a second lets the timed removal run before the scene is searched.
    p.s.wait(HairTools::kFallingStrandSeconds + 0.1);
    EXPECT_TRUE(p.locks().empty());
    // The state keeps a plain pointer to the latest lock, so it has to be cleared when the lock
    // leaves the scene or it would point at a removed node.
    EXPECT_EQ(p.st().hair.hairParticle, nullptr);
}

// Even the smallest lock (a cut close to the root, emitter at scale 1) must read as hair at arm's
// length, fade while it falls, and be the only lock that one cut drops.
TEST(Scissors, TheSmallestFallingLockIsVisibleFadesAndFallsOnce) {
    GroomSession p(1);
    const std::size_t i = crownStrand(*p.pa);
    p.keepOnly({i});
    p.pick(ToolId::Scissors);
    const engine::Vec2 finger = p.along(i, 70);
    p.down(finger);
    p.move(finger);
    p.up(finger);
    ASSERT_FLOAT_EQ(p.strand(i)->getScaleY(), 0.3f);
    ASSERT_EQ(p.locks().size(), 1u);
    engine::ParticleSystem* lock = p.locks()[0];
    ASSERT_EQ(lock->getScaleX(), 1);

    int births = 0;
    std::size_t alive = 0;
    // Both start at values that fail the checks below, so a lock that is not born, or is already
    // gone at frame 60, fails the test.
    float firstSize = 0, alphaAtOneSecond = -1;
    // At 60 frames a second this is 2.5 seconds, past the emitter's 2 second duration, so a second
    // birth would be seen. The lock is read through a plain pointer all along, so
    // kFallingStrandSeconds has to stay longer than the loop.
    for (int frame = 1; frame <= 150; ++frame) {
        p.s.frames(1);
        const std::size_t now = lock->particleCount();
        // A birth is a rise in the live count since the frame before; the fall to zero when the
        // particle dies is not counted.
        if (now > alive) ++births;
        alive = now;
        if (now == 1 && firstSize == 0) firstSize = lock->particles()[0].size * lock->getScaleX();
        if (frame == 60 && now == 1) alphaAtOneSecond = lock->particles()[0].color.a;
    }
    EXPECT_EQ(births, 1) << "one cut, one lock";
    EXPECT_GE(firstSize, 36) << "a lock must be long enough to see";
    EXPECT_GT(alphaAtOneSecond, 0.2f);
    EXPECT_LT(alphaAtOneSecond, 0.85f) << "the lock fades as it falls";
}

// The strand's picture holds its lock in its lower part only; the falling lock shows the part of
// the picture with the whole lock in it (not an empty stretch, not a sliver of it), straight or
// curled, and lies on its side with its tips away from the face.
TEST(Scissors, AFallingLockShowsTheWholeDrawnLockTipsAwayFromTheFace) {
    struct Case {
        const char* what;
        bool leftOfHead, curled;
    } cases[] = {
        {"left, straight", true, false}, {"right, straight", false, false}, {"left, curled", true, true}};
    for (const Case& c : cases) {
        GroomSession p(3);
        const auto& strands = p.st().hair.longStrands;
        std::size_t i = strands.size();
        // Takes the first unrotated strand well out on the wanted side. An index equal to the size
        // means none found yet; it keeps the loop going and is what the assertion after it
        // rejects.
        for (std::size_t k = 0; k < strands.size() && i == strands.size(); ++k) {
            const float x = strands[k]->getPositionX();
            if (strands[k]->getRotation() == 0 && (c.leftOfHead ? x < 330 : x > 560)) i = k;
        }
        ASSERT_LT(i, strands.size()) << c.what;
        p.keepOnly({i});
        // The flag is set before the cut because the lock takes its picture, curly or straight,
        // from the strand at that moment.
        p.st().hair.strandCurled[i] = c.curled ? 1 : 0;
        p.pick(ToolId::Scissors);
        const engine::Vec2 finger = p.along(i, 125);
        p.down(finger);
        p.move(finger);
        p.up(finger);
        ASSERT_EQ(p.locks().size(), 1u) << c.what;
        engine::ParticleSystem* lock = p.locks()[0];
        const engine::Texture* t = lock->getTexture();
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->name().find(c.curled ? "hair_curly" : "hair_stright"), std::string::npos) << t->name();

        const engine::Rect part = lock->getTextureRect();
        // The rectangle is turned into a range of image rows, top included and bottom excluded.
        // Columns are not compared, so the counts below suit a rectangle as wide as the picture.
        const int top = static_cast<int>(part.origin.y),
                  bottom = static_cast<int>(part.origin.y + part.size.height);
        int drawn = 0, drawnAbove = 0, drawnInside = 0, solidInside = 0;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                // Pixels are four bytes wide with alpha last. Any alpha above 0 counts as drawn,
                // while solid needs more than 128, so faint edges cannot make a nearly empty
                // cut-out pass.
                const int a = t->image().row(y)[x * 4 + 3];
                const bool inside = y >= top && y < bottom;
                drawn += a > 0;
                drawnAbove += a > 0 && y < top;
                drawnInside += a > 0 && inside;
                solidInside += a > 128 && inside;
            }
        EXPECT_EQ(drawnAbove, 0) << c.what << ": the falling lock cuts off the lock's tips";
        // With 1000 drawn pixels, at least 700 must lie inside the rows.
        EXPECT_GE(drawnInside, drawn * 7 / 10) << c.what << ": the falling lock leaves most of the lock out";
        EXPECT_GE(solidInside, static_cast<int>(part.size.width * part.size.height) / 6)
            << c.what << ": the falling lock is mostly empty picture";

        // Stops at the frame of birth, so the rotation read next is close to the one the lock
        // starts with. The limit of 150 keeps a lock that is not born from hanging the test.
        for (int frame = 0; frame < 150 && lock->particleCount() == 0; ++frame) p.s.frames(1);
        ASSERT_EQ(lock->particleCount(), 1u) << c.what;
        const float spin = lock->particles()[0].rotation;
        if (c.leftOfHead)
            EXPECT_LT(spin, -20) << c.what << ": the tips point to the left, away from the face";
        else
            EXPECT_GT(spin, 20) << c.what << ": the tips point to the right, away from the face";
    }
}

TEST(Scissors, ACutDownToTheFloorDropsNoLockAndTheOddFaceComesOncePerTouch) {
    GroomSession p(1);
    const std::size_t i = crownStrand(*p.pa);
    p.keepOnly({i});
    p.pick(ToolId::Scissors);

    p.down(p.along(i, 75));
    p.move(p.along(i, 75));
    ASSERT_FLOAT_EQ(p.strand(i)->getScaleY(), 0.3f);
    // The latch reads backwards: true means the face may still be pulled in this touch, false
    // means it has been used.
    EXPECT_FALSE(p.st().reactions.sadLatch) << "a strand between 0.2 and 0.4 pulls the odd face";
    EXPECT_EQ(p.locks().size(), 1u);
    p.move(p.along(i, 45));
    EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), 0.2f);
    EXPECT_EQ(p.locks().size(), 1u) << "no lock from a strand left at 0.2";
    p.up(p.along(i, 45));

    // Checked after the touch goes down and before any move, since a drag step could use the latch
    // up again.
    p.down(p.along(i, 45));
    EXPECT_TRUE(p.st().reactions.sadLatch) << "armed again at the next touch";
    p.up(p.along(i, 45));
}

TEST(Trimmer, RightAtTheRootItTakesTheStrandAwayAndFadesItsStub) {
    GroomSession p(3);
    const std::size_t i = crownStrand(*p.pa);
    p.keepOnly({i});
    p.pick(ToolId::Trimmer);
    p.down(p.along(i, 10));
    p.move(p.along(i, 10));
    EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), 0.1f);
    EXPECT_FALSE(p.strand(i)->isVisible());
    EXPECT_TRUE(p.stub(i)->isVisible());
    EXPECT_EQ(p.stub(i)->getOpacity(), 200);
    EXPECT_FALSE(p.st().reactions.sadLatch);
    // The scissors drop nothing at their floor of 0.2, but the trimmer goes on to 0.1 and still
    // drops a lock, because what counts is that the strand was showing when the blade reached it.
    EXPECT_EQ(p.locks().size(), 1u) << "the lock falls while the strand was still there";
    p.move(p.along(i, 10));
    EXPECT_EQ(p.locks().size(), 1u) << "a hidden strand drops nothing";
    p.up(p.along(i, 10));
}

TEST(Trimmer, OnlyTheFourthCharacterKeepsTheReturnButtonWhereItIs) {
    for (int character = 1; character <= 4; ++character) {
        GroomSession p(character);
        p.pick(ToolId::Trimmer);
        const engine::Vec2 home = p.at("settingsMenu");
        const engine::Vec2 f = p.along(crownStrand(*p.pa), 200);
        p.down(f);
        p.move(f);
        // Compares two yes-or-no answers: the button must have moved for characters 1 to 3 and
        // must be at home for character 4. After touch-up it is home for all four.
        EXPECT_EQ(p.at("settingsMenu") == home, character == 4) << "character " << character;
        p.up(f);
        EXPECT_EQ(p.at("settingsMenu"), home);
    }
}

TEST(Razor, ShavesStrandAndStubAtOnceAndASecondPassDropsNothing) {
    GroomSession p(1);
    const std::size_t i = crownStrand(*p.pa);
    p.keepOnly({i});
    p.pick(ToolId::Razor);
    // At 200 the scissors leave 0.7; the razor goes straight to 0.1 here, so its result does not
    // depend on being near the root.
    const engine::Vec2 f = p.along(i, 200);
    p.down(f);
    p.move(f);
    EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), 0.1f);
    EXPECT_FALSE(p.strand(i)->isVisible());
    EXPECT_FALSE(p.stub(i)->isVisible());
    EXPECT_FALSE(p.st().reactions.sadLatch);
    ASSERT_EQ(p.locks().size(), 1u);
    EXPECT_EQ(p.locks()[0]->getScaleX(), 2);
    EXPECT_EQ(p.locks()[0]->getScaleY(), 3);
    p.up(f);

    p.stroke({p.along(i, 10), p.along(i, 10)});
    // No time passes between the strokes, so the first lock is still in the scene and the count
    // stays at one instead of falling to zero.
    EXPECT_EQ(p.locks().size(), 1u);
}

TEST(Razor, WipesShavingFoamOnlyWhereTheCharacterShaves) {
    for (int character = 1; character <= 4; ++character) {
        GroomSession p(character);
        engine::Sprite* bubble = p.st().washing.foamBubbles[0];
        bubble->setVisible(true);
        p.pick(ToolId::Razor);
        p.stroke({bubble->getPosition(), bubble->getPosition()});
        // Wiping is an animation, so visibility and scale are read after it has had time to
        // finish.
        p.s.wait(1);
        EXPECT_EQ(bubble->isVisible(), character >= 3) << "character " << character;
        EXPECT_EQ(bubble->getScaleX(), p.st().screen.designScaleX) << "a wiped bubble is ready again";
    }
}

TEST(HairOil, GrowsAStrandPastOneAndAHalfOnceAndStops) {
    GroomSession p(1);
    const std::size_t i = crownStrand(*p.pa);
    p.keepOnly({i});
    // Just under the limit: the limit is tested before growing, so one step of 0.1 carries the
    // strand past it to 1.55, and the next move finds it too long to grow.
    p.strand(i)->setScaleY(1.45f);
    p.pick(ToolId::HairOil);
    const engine::Vec2 f = p.along(i, 100);
    p.down(f);
    p.move(f);
    EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), 1.55f);
    p.move(f);
    EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), 1.55f);
    EXPECT_EQ(p.st().reactions.starSprite->getPosition(), f) << "sparkles at the finger";
    EXPECT_FALSE(p.st().reactions.happyLatch);
    p.up(f);
    EXPECT_NE(p.st().reactions.starSprite->getPosition(), f);
}

TEST(HairOil, BringsBackShavedAndTrimmedHairAsItWas) {
    GroomSession p(1);
    const std::size_t shaved = crownStrand(*p.pa);
    p.keepOnly({shaved});
    p.pick(ToolId::Razor);
    p.stroke({p.along(shaved, 100), p.along(shaved, 100)});
    ASSERT_FALSE(p.stub(shaved)->isVisible());

    p.pick(ToolId::HairOil);
    const engine::Vec2 f = p.along(shaved, 15);
    p.down(f);
    // From 0.1 in steps of 0.1 the limit is reached after about fifteen moves, so the remaining
    // ones must add nothing. The final length may lie past the limit by less than one step.
    for (int step = 0; step < 20; ++step) p.move(f);
    p.up(f);
    EXPECT_TRUE(p.strand(shaved)->isVisible());
    EXPECT_TRUE(p.stub(shaved)->isVisible());
    EXPECT_GE(p.strand(shaved)->getScaleY(), kGrowLimit);
    EXPECT_LT(p.strand(shaved)->getScaleY(), kGrowLimit + kGrowStep);

    p.pick(ToolId::Trimmer);
    p.stroke({p.along(shaved, 10), p.along(shaved, 10)});
    // Unlike the razor, the trimmer leaves the stub showing but faded, which is the state the oil
    // must not reset.
    ASSERT_EQ(p.stub(shaved)->getOpacity(), 200);
    p.pick(ToolId::HairOil);
    p.stroke({p.along(shaved, 10), p.along(shaved, 10)});
    EXPECT_TRUE(p.strand(shaved)->isVisible());
    EXPECT_EQ(p.stub(shaved)->getOpacity(), 200) << "the oil keeps the stub as the trimmer left it";
}

TEST(HairOil, ShowsTheSecondCharactersHiddenBeard) {
    GroomSession p(2);
    // A fixed index into the strands; the assertion that it starts hidden guards against a changed
    // hair layout.
    const std::size_t beard = 140;
    ASSERT_FALSE(p.strand(beard)->isVisible());
    p.keepOnly({beard});
    p.pick(ToolId::HairOil);
    const engine::Vec2 f = p.along(beard, 100);
    // Below y = 205 the finger is over the tray, where tools do not work, so a lower point would
    // test nothing.
    ASSERT_GT(f.y, 205);
    p.stroke({f});
    EXPECT_TRUE(p.strand(beard)->isVisible());
    EXPECT_TRUE(p.stub(beard)->isVisible());
    EXPECT_FLOAT_EQ(p.strand(beard)->getScaleY(), 1.1f);
}

TEST(Blades, AFingerThatWentFarOrBrokeCutsNothingAndDropsNoLock) {
    // The director refuses NaN points from a host, but the blades must not depend on it: such a
    // point is handed to the play area's own drag callback here.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Ordered comparisons with NaN are false, so a plain "too far" test lets it through. 3e9 is
    // beyond a 32-bit int, whose largest value is 2147483647, and 1e38 squared overflows a float
    // to infinity.
    struct Case {
        ToolId tool;
        engine::Vec2 finger;
        const char* what;
    } cases[] = {
        {ToolId::Scissors, {nan, nan}, "scissors, NaN"},
        {ToolId::Trimmer, {nan, 500}, "trimmer, NaN x"},
        {ToolId::Scissors, {3e9f, 500}, "scissors, 3e9 away"},
        {ToolId::Trimmer, {-1e38f, 1e38f}, "trimmer, 1e38 away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroomSession p(1);
        p.pick(c.tool);
        // All strands stay in play here, since a broken distance could match any of them, not just
        // the one near the finger.
        std::vector<float> before;
        for (std::size_t i = 0; i < p.st().hair.longStrands.size(); ++i)
            before.push_back(p.strand(i)->getScaleY());
        // 300 from the root is beyond 285, where the scissors still leave the strand whole, so the
        // touch starts on a harmless point.
        const engine::Vec2 start = p.along(crownStrand(*p.pa), 300);
        p.down(start);
        engine::Touch far(0, c.finger, c.finger);
        far.moveTo(c.finger, c.finger);
        p.pa->onTouchesMoved({&far});
        p.s.frames(1);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_FLOAT_EQ(p.strand(i)->getScaleY(), before[i]) << "strand " << i;
        EXPECT_TRUE(p.locks().empty());
        // The touch ends at the good starting point, so the bad one reaches the play area through
        // the drag callback alone.
        p.up(start);
    }
}

} // namespace
} // namespace vellora::playarea::testing
