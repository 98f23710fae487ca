// The character's faces: each reaction's pictures and timing for every character, the idle
// blink on its timer, what starts a face from the tray and the touch, the sparkle, and the tilt.
#include "groom_fixture.h"
#include "playarea_session.h"

#include "playarea/FaceCare.h"

#include "engine/texture_cache.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace vellora::playarea::testing {
namespace {

// Plays whole sessions through simulated frames, touches and tilts, then compares the picture
// names, action counts and positions of the sprites with tables of expected values. The first half
// follows faces from a reaction call, a tray button or a touch to the face sprite, and ends with
// the sparkle and the backdrop's drift. The second half uses a grooming session with one strand
// left on the head, so a single drag step decides which face appears. Each test body builds or is
// given a fresh session, since latches and timers would carry over. A started action needs a frame
// before its picture can be read.
struct FaceCase {
    int character;
    const char* happy[2];
    const char* sad[2];
    const char* weird[2];
    const char* blow[2];
    const char* blink[2];
    double blinkFrame;         // seconds per blink picture
    const char* normalFace[2]; // null: the character's normal face is the blink
};
// GoogleTest finds this by the argument's namespace and prints the character number in a failure
// instead of the struct's raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << "character " << c.character;
}

const FaceCase kFaces[] = {
    {1,
     {"character1_happy_1.png", "character1_happy_2.png"},
     {"character1_sad_1.png", "character1_sad_2.png"},
     {"character1_weared_1.png", "character1_weared_2.png"},
     {"character1_dryer_1.png", "character1_dryer_2.png"},
     {"character1_normal_eye1.png", "character1_normal_eye2.png"},
     0.6,
     {nullptr, nullptr}},
    {2,
     {"character2_happy1.png", "character2_happy2.png"},
     {"character2_sad1.png", "character2_sad2.png"},
     {"character2_weared1.png", "character2_weared2.png"},
     {"character2_dryer1.png", "character2_dryer2.png"},
     {"character2_eye_normal1.png", "character2_eye_normal2.png"},
     0.6,
     {nullptr, nullptr}},
    {3,
     {"character3_happy1.png", "character3_happy2.png"},
     {"character3_sad1.png", "character3_sad2.png"},
     {"character3_Weird1.png", "character3_Weird2.png"},
     {"character3_blow1.png", "character3_blow2.png"},
     {"normal3-eyeclose1.png", "normal3-eyeclose2.png"},
     1.0,
     {"character3_normal1.png", "character3_normal2.png"}},
    {4,
     {"character4_happy1.png", "character4_happy2.png"},
     {"character4_sad1.png", "character4_sad2.png"},
     {"character4_Weird1.png", "character4_Weird2.png"},
     {"character4_blow1.png", "character4_blow2.png"},
     {"character4_normal1_eyeclose.png", "character4_normal2_eyeclose.png"},
     1.0,
     {"character4_normal1.png", "character4_normal2.png"}},
};

class Faces : public ::testing::TestWithParam<FaceCase> {
protected:
    void SetUp() override { p = std::make_unique<PlayareaSession>(GetParam().character); }
    engine::Sprite* face() { return p->pa->st.character.faceSprite; }
    // Starts `reaction` on a still face and follows its pictures over `seconds`.
    std::vector<std::string> pictures(void (Reactions::*reaction)(), double frameSeconds, int count) {
        // Loops left over from an earlier call would go on changing the picture and mix into the
        // samples.
        face()->stopAllActions();
        (p->pa->reactions.*reaction)();
        p->s.frames(1); // a started action shows its first picture on the next frame
        std::vector<std::string> seen{face()->imageName()};
        // The first sample is already taken, so `count` samples need count - 1 waits: with 1.0 and
        // 5, the face is read one frame after the start and then 1, 2, 3 and 4 seconds later.
        for (int i = 1; i < count; ++i) {
            p->s.wait(frameSeconds);
            seen.push_back(face()->imageName());
        }
        return seen;
    }
    std::unique_ptr<PlayareaSession> p;
};

TEST_P(Faces, EachLoopAlternatesItsTwoPicturesAtItsOwnPaceForever) {
    const FaceCase& c = GetParam();
    using V = std::vector<std::string>;
    // Five samples cover two full rounds and the start of a third, so a loop that ran once and
    // stopped would fail.
    auto twice = [](const char* const(&pair)[2]) { return V{pair[0], pair[1], pair[0], pair[1], pair[0]}; };
    EXPECT_EQ(pictures(&Reactions::HappyAnimation, 1.0, 5), twice(c.happy));
    EXPECT_EQ(pictures(&Reactions::SadAnimation, 1.0, 5), twice(c.sad));
    EXPECT_EQ(pictures(&Reactions::WeardAnimation, 1.0, 5), twice(c.weird));
    EXPECT_EQ(pictures(&Reactions::BlowAnimation, 0.1, 5), twice(c.blow));
    // The blow reaction ran last, and it also squeezes the eyes to 0.7 of their size; one axis of
    // each eye is sampled.
    EXPECT_FLOAT_EQ(p->pa->st.character.leftEye->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(p->pa->st.character.rightEye->getScaleY(), 0.7f);
    // The squint lasts until the tray shows a page again.
    p->tapButton("nextPageMenu");
    EXPECT_FLOAT_EQ(p->pa->st.character.leftEye->getScaleX(), 1.0f);
}

TEST_P(Faces, TheBlinkComesEverySixSecondsOnItsOwnSpriteAndLeavesTheFaceAlone) {
    const FaceCase& c = GetParam();
    // The blink has a sprite of its own, so it can run while a reaction is looping on the face.
    engine::Sprite* eyes = p->pa->st.character.blinkSprite;
    p->pa->reactions.SadAnimation();
    p->s.wait(5.9);
    EXPECT_EQ(eyes->imageName(), c.blink[0]);
    // The timer fires at 6 s; each picture then shows for one blink frame: open, closed, open.
    p->s.wait(0.1 + 1.5 * c.blinkFrame);
    // At 0.6 s a picture the clock stands at 5.9 + 0.1 + 0.9 = 6.9 s, in the middle of the closed
    // picture, which lasts from 6.6 to 7.2 s. The half picture of margin absorbs rounding in the
    // frame steps.
    EXPECT_EQ(eyes->imageName(), c.blink[1]);
    p->s.wait(c.blinkFrame);
    EXPECT_EQ(eyes->imageName(), c.blink[0]) << "open again";
    // Exactly one action means the blink neither stopped the sad loop nor added a second one to
    // the face.
    EXPECT_EQ(face()->numberOfRunningActions(), 1u) << "the sad loop goes on through the blink";
    // This lands at 12 s plus one and a half pictures, the same phase as the first closed-eye
    // check: the extra picture already waited is taken off the six seconds.
    p->s.wait(6.0 - c.blinkFrame);
    EXPECT_EQ(eyes->imageName(), c.blink[1]) << "and again at 12 s";
}

TEST_P(Faces, TheNormalFaceIsTheBlinkForTheBoysAndItsOwnTwoPicturesForTheGirls) {
    const FaceCase& c = GetParam();
    face()->stopAllActions();
    p->pa->reactions.NormalAnimation();
    p->s.frames(1);
    // A null first picture marks the characters whose normal face adds nothing to the face sprite;
    // their one action runs on the blink sprite instead.
    if (!c.normalFace[0]) {
        EXPECT_EQ(face()->numberOfRunningActions(), 0u);
        EXPECT_EQ(p->pa->st.character.blinkSprite->numberOfRunningActions(), 1u);
        return;
    }
    EXPECT_EQ(face()->imageName(), c.normalFace[0]);
    p->s.wait(0.9);
    EXPECT_EQ(face()->imageName(), c.normalFace[1]);
    // Looking again a second later tells a face that has come to rest from one that is still
    // alternating.
    p->s.wait(1.0);
    EXPECT_EQ(face()->imageName(), c.normalFace[1]) << "runs once and rests on its last picture";
}

TEST_P(Faces, TheTrayStartsSadAndHappyFaces) {
    const FaceCase& c = GetParam();
    p->tapButton("napkinMenu");
    EXPECT_EQ(face()->imageName(), c.sad[0]);
    EXPECT_EQ(face()->numberOfRunningActions(), 1u);
    p->tapButton("mask1Menu");
    EXPECT_EQ(face()->imageName(), c.happy[0]);
    EXPECT_EQ(face()->numberOfRunningActions(), 1u) << "the new face replaces the old";
    // The sad face is put back first, so the smile checked next can only come from turning the
    // page.
    p->tapButton("napkinMenu");
    // The dress-up pages begin at 6 for characters 1 and 2 and at 5 for characters 3 and 4.
    p->showPage(GetParam().character <= 2 ? 6 : 5);
    EXPECT_EQ(face()->imageName(), c.happy[0]) << "the first dress-up page smiles";
    EXPECT_EQ(face()->numberOfRunningActions(), 1u);
}

TEST_P(Faces, TheHairDryerBlowsAtEachTouchDownAndSmilesAtTouchUp) {
    const FaceCase& c = GetParam();
    p->showPage(3);
    p->tapButton("dryerMenu");
    // The second round shows that the blow starts again from its first picture after the smile,
    // not just once per pick of the dryer.
    for (int touch = 0; touch < 2; ++touch) {
        p->s.down(kOnTheHead.x, kOnTheHead.y);
        EXPECT_EQ(face()->imageName(), c.blow[0]) << touch;
        p->s.move(kOnTheHead.x + 30, kOnTheHead.y);
        p->s.up(kOnTheHead.x + 30, kOnTheHead.y);
        EXPECT_EQ(face()->imageName(), c.happy[0]) << touch;
        // The smile has replaced the blow loop; two running actions would fight over the picture.
        EXPECT_EQ(face()->numberOfRunningActions(), 1u);
    }
}

// The suffix becomes part of the test's name, which may hold only letters, digits and underscores
// and must be unique in the suite.
INSTANTIATE_TEST_SUITE_P(Characters, Faces, ::testing::ValuesIn(kFaces),
                         [](const auto& i) { return "character" + std::to_string(i.param.character); });

TEST(Sparkle, FollowsTheHairOilAndHidesAtTouchUp) {
    PlayareaSession p(1);
    engine::Node* star = p.node("starSprite");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getPosition(), kParked);
    EXPECT_EQ(star->getZOrder(), 1);
    p.showPage(2);
    p.tapButton("hairOilMenu");
    p.s.down(300, 600);
    // The star is checked after moves, where it must sit exactly at the finger with no offset.
    p.s.move(320, 620);
    EXPECT_EQ(star->getPosition(), engine::Vec2(320, 620));
    p.s.move(360, 640);
    EXPECT_EQ(star->getPosition(), engine::Vec2(360, 640));
    // The lookup returns a plain node, and the picture name is only reachable through the sprite
    // type.
    auto* sprite = dynamic_cast<engine::Sprite*>(star);
    const std::string first = sprite->imageName();
    p.s.wait(0.1);
    EXPECT_NE(sprite->imageName(), first) << "it twinkles";
    p.s.up(360, 640);
    EXPECT_EQ(star->getPosition(), kParked);
}

TEST(Tilt, DriftsTheBackdropSidewaysByTenUnitsPerG) {
    PlayareaSession p(3);
    engine::Node* bg = p.node("tiltBackground");
    const engine::Vec2 start = bg->getPosition();
    p.s.tilt(0.5, 0.9);
    EXPECT_FLOAT_EQ(bg->getPositionX(), start.x + 5);
    // Readings add up: from start + 5, a tilt of -2.0 moves the backdrop by -20 to start - 15.
    // Were each reading measured from the start, it would be at start - 20. The second value, here
    // -0.3, leaves y alone.
    p.s.tilt(-2.0, -0.3);
    EXPECT_FLOAT_EQ(bg->getPositionX(), start.x - 15);
    EXPECT_FLOAT_EQ(bg->getPositionY(), start.y);

    // A reading that is not a number, or is infinite, is not a tilt: the drift goes on from where
    // it was.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // Each bad value is tried in all three places. A bad second or third value must also discard
    // the good 0.3 beside it, or the backdrop would have moved by 3 each time.
    for (const double bad : {nan, inf, -inf}) {
        p.s.tilt(bad, 0.2);
        p.s.tilt(0.3, bad);
        p.s.tilt(0.3, 0.2, bad);
    }
    EXPECT_FLOAT_EQ(bg->getPositionX(), start.x - 15);
    // A NaN added to the position would have stuck for good; a plain 1.0 moving it from -15 to -5
    // shows the sum is still a number.
    p.s.tilt(1.0);
    EXPECT_FLOAT_EQ(bg->getPositionX(), start.x - 5);
}

// The drifting sky lies under the salon wall; unless the wall lets it through, tilting moves
// nothing the child can see. Both sides of the chair must show the drift on every character.
TEST(Tilt, TheDriftShowsThroughTheSalonWallBesideEveryCharacter) {
    struct Side {
        const char* name;
        int x0, x1;
    };
    // The two strips are 130 pixels wide each and leave out the columns between them, where the
    // character sits.
    const Side sides[] = {{"left", 30, 160}, {"right", 610, 740}};
    for (int c = 1; c <= 4; ++c) {
        PlayareaSession p(c);
        const engine::Image before = p.s.screenshot();
        // Four readings of 3.0 at ten units per g ask for a drift of 120 units, enough to shift
        // the sky visibly.
        for (int k = 0; k < 4; ++k) p.s.tilt(3.0);
        const engine::Image after = p.s.screenshot();
        for (const Side& side : sides) {
            // Counts pixels, not bytes: a pixel is four bytes, and one differing byte adds one.
            // Each strip holds 220 rows of 130, or 28,600 pixels, so the 2000 asked for below is
            // about 7 percent.
            int changed = 0;
            for (int y = 420; y < 640; ++y)
                for (int x = side.x0; x < side.x1; ++x)
                    changed += std::memcmp(before.row(y) + x * 4, after.row(y) + x * 4, 4) != 0;
            EXPECT_GT(changed, 2000) << "character " << c << ", " << side.name << " of the chair";
        }
    }
}

} // namespace
} // namespace vellora::playarea::testing

namespace vellora::playarea::testing {
namespace {

// The face each tool pulls, on the first boy: a swapped reaction would pass the latch tests.
struct ToolFace {
    const char* name;
    // A plain function pointer, so the table's lambdas must not capture; whatever they need comes
    // through the session.
    void (*act)(GroomSession&);
    const char* face; // the picture family the face shows
};
void PrintTo(const ToolFace& c, std::ostream* os) {
    *os << c.name;
}

// One drag step at `distance` from the crown strand's root with `tool`, the other strands away.
void stepOnCrown(GroomSession& g, ToolId tool, float distance) {
    // Picking a tool can start a face by itself, so the face is stopped and set to a neutral
    // picture after the pick. What it shows later then comes from the drag alone. The touch goes
    // down and moves at the same point, which makes one step without travel.
    const std::size_t i = crownStrand(*g.pa);
    g.keepOnly({i});
    g.pick(tool);
    g.s.frames(1);
    g.st().character.faceSprite->stopAllActions();
    g.st().character.faceSprite->setDisplayFrame(engine::TextureCache::get().addImage("character1_body.png"));
    g.down(g.along(i, distance));
    g.move(g.along(i, distance));
}

// The distance decides the outcome for the trimmer: at 15 the strand is cut to 0.1 and the face
// turns sad, while at 45 it would be 0.2 and stay as it was, as TrimmerFace checks.
const ToolFace kToolFaces[] = {
    {"Scissors", [](GroomSession& g) { stepOnCrown(g, ToolId::Scissors, 75); }, "character1_weared_"},
    {"Trimmer", [](GroomSession& g) { stepOnCrown(g, ToolId::Trimmer, 15); }, "character1_sad_"},
    {"Razor", [](GroomSession& g) { stepOnCrown(g, ToolId::Razor, 100); }, "character1_sad_"},
    {"HairOil", [](GroomSession& g) { stepOnCrown(g, ToolId::HairOil, 100); }, "character1_happy_"},
    {"Curler", [](GroomSession& g) { stepOnCrown(g, ToolId::Curler, 100); }, "character1_happy_"},
    {"Straightener", [](GroomSession& g) { stepOnCrown(g, ToolId::Straightener, 100); }, "character1_happy_"},
    {"Napkin",
     [](GroomSession& g) {
         // Here the pick itself pulls the face, so the neutral picture has to be set before it.
         g.st().character.faceSprite->setDisplayFrame(
             engine::TextureCache::get().addImage("character1_body.png"));
         g.pick(ToolId::Napkin);
     },
     "character1_sad_"},
    {"NoseWipe",
     [](GroomSession& g) {
         g.pick(ToolId::Napkin);
         g.s.wait(1.1); // the nose runs
         engine::Sprite* drop = g.st().face.noseDrop;
         // Shrinks the drop so that the few moves below are enough to finish it.
         drop->setScale(0.02f);
         // The napkin's pick left a sad face; clearing it means a happy one can only come from the
         // wiping.
         g.st().character.faceSprite->stopAllActions();
         g.st().character.faceSprite->setDisplayFrame(
             engine::TextureCache::get().addImage("character1_body.png"));
         g.down(drop->getPosition());
         g.move(drop->getPosition());
         g.move(drop->getPosition()); // wiped dry
     },
     "character1_happy_"},
};

class FaceOfTheTool : public ::testing::TestWithParam<ToolFace> {};

TEST_P(FaceOfTheTool, IsTheToolsOwnReaction) {
    GroomSession g(1);
    GetParam().act(g);
    // Gives the newly started action time to put up its picture.
    g.s.frames(2);
    const std::string shown = g.st().character.faceSprite->imageName();
    // rfind with position 0 matches only at the start of the string, so this is a prefix test, and
    // either picture of the pair passes.
    EXPECT_EQ(shown.rfind(GetParam().face, 0), 0u) << shown;
    EXPECT_GT(g.st().character.faceSprite->numberOfRunningActions(), 0u) << "the reaction loops on";
}

INSTANTIATE_TEST_SUITE_P(Tools, FaceOfTheTool, ::testing::ValuesIn(kToolFaces),
                         [](const auto& i) { return std::string(i.param.name); });

// The trimmer takes a strand cut to exactly 0.2 away without the sad face; only below 0.2 is it sad.
TEST(TrimmerFace, ExactlyTwoTenthsHidesTheStrandWithoutTheSadFace) {
    struct Case {
        float distance, length;
        bool sad;
    } cases[] = {{45, 0.2f, false}, {15, 0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // A fresh session for each case, because the trimmer has taken the strand away by the end
        // of the first.
        GroomSession g(1);
        const std::size_t i = crownStrand(*g.pa);
        g.keepOnly({i});
        g.pick(ToolId::Trimmer);
        g.down(g.along(i, c.distance));
        g.move(g.along(i, c.distance));
        EXPECT_FLOAT_EQ(g.strand(i)->getScaleY(), c.length);
        EXPECT_FALSE(g.strand(i)->isVisible()) << "taken away at 0.2 and below";
        // The latch drops when the sad face is pulled, so true here means the face was not
        // triggered. A strand of 0.1 clears it; one of exactly 0.2 is hidden but leaves it set.
        EXPECT_EQ(g.st().reactions.sadLatch, !c.sad) << "the sad face only below 0.2";
        g.up(g.along(i, c.distance));
    }
}

// The eyes turn towards the finger by the rule 15 - a, a being the finger's angle from the eye.
TEST(EyeAngle, IsFifteenLessTheFingersAngleFromEachEye) {
    GroomSession g(2);
    const engine::Vec2 fingers[] = {{600, 900}, {100, 300}, {384, 250}};
    // The finger has to be down before its moves count as a drag.
    g.down({384, 600});
    for (const engine::Vec2 f : fingers) {
        g.move(f);
        // Each eye is measured from its own position, so the two rotations differ for the same
        // finger.
        for (const engine::Sprite* eye : {g.st().character.leftEye, g.st().character.rightEye}) {
            const engine::Vec2 e = eye->getPosition();
            // 57.29578 turns atan2's radians into degrees. The game's own helper then converts the
            // angle, so this test pins the 15 - a rule and takes the helper's mapping as given.
            const float a = changingAngleAccordingToCoordinateSystem(
                static_cast<float>(std::atan2(f.y - e.y, f.x - e.x) * 57.29578));
            EXPECT_FLOAT_EQ(eye->getRotation(), 15 - a) << f.x << "," << f.y;
        }
    }
    g.up(fingers[2]);
}

} // namespace
} // namespace vellora::playarea::testing
