// Dress-up: the accessory buttons and their picture cycles, catching and dragging an accessory,
// the hold-to-repeat edit buttons, reset and delete, and the backdrop button.
#include "playarea_session.h"

#include "engine/menu.h"

namespace vellora::playarea::testing {
namespace {

// The dress-up pages: the boys' are 6 and 7, the girls' 5 and 6.
int firstDressUpPage(int character) {
    // The second dress-up page is this number plus one, so for character 3 the pages are 5 and 6.
    return character <= 2 ? 6 : 5;
}

// One accessory button with the sprite it changes and the run of pictures its presses go through.
// The button must be on the page that pageOffset selects, since the test taps it there.
struct CycleCase {
    int character;
    int pageOffset; // 0: first dress-up page, 1: second
    const char* menu;
    const char* sprite;
    const char* family; // printf format with the picture number
    // The highest picture number, reached after this many presses from a fresh session.
    int last;
    // The picture shown by the press after the last one; counting then goes on from it.
    int wrap;
};
// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it has to
// stay in the same namespace as CycleCase.
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << "character " << c.character << " " << c.menu;
}

// The shirt and dress rows wrap to 1, so their buttons skip picture 0, the one that reset shows
// for a cap or necklace taken off. The other rows pass through 0 before starting again.
const CycleCase kCycles[] = {
    {1, 0, "capMenu", "capSprite", "character1_cap_%d.png", 15, 0},
    {1, 0, "shirtMenu", "shirtSprite", "character1_shirt_%d.png", 15, 1},
    {1, 1, "scarfMenu", "neckSprite", "character1_locket_%d.png", 15, 0},
    {2, 1, "glassesMenu", "glassesSprite", "character1_gogals_%d.png", 15, 0},
    {3, 0, "scarfMenu", "neckSprite", "character3_girl_nacklash_%d.png", 19, 0},
    {3, 0, "shirtMenu", "shirtSprite", "character4_girl_dress_%d.png", 15, 1},
    {3, 1, "hairbandMenu", "hairbandSprite", "character3_girl_hairband_%d.png", 15, 0},
    {4, 0, "scarfMenu", "neckSprite", "character4_girl_nacklash_%d.png", 18, 0},
    {4, 1, "earringsMenu", "earringSprite", "character4_girl_earing_%d.png", 15, 0},
    {4, 1, "glassesMenu", "glassesSprite", "character4_girl_gogles_%d.png", 15, 0},
};

// The family must hold exactly one %d, as it is used as the format itself: "character1_cap_%d.png"
// with 2 becomes "character1_cap_2.png". A name longer than 127 characters would be cut short by
// snprintf.
std::string picture(const char* family, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, family, n);
    return buf;
}

// Holds no session, because each case needs its own character and page; the test body builds it.
class SlotCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(SlotCycle, PressesShowOneToTheLastThenTheWrapPictureThenOneAgain) {
    const CycleCase& c = GetParam();
    PlayareaSession p(c.character);
    p.showPage(firstDressUpPage(c.character) + c.pageOffset);
    auto* sprite = p.s.findAs<engine::Sprite>(c.sprite);
    ASSERT_NE(sprite, nullptr);
    // Stops at the first wrong picture, since later presses would all be off too. With last 15 and
    // wrap 0, presses 1 to 15 show 1 to 15, press 16 shows 0 and press 17 shows 1. With wrap 1,
    // press 16 shows 1 and press 17 shows 2.
    for (int n = 1; n <= c.last; ++n) {
        p.tapButton(c.menu);
        ASSERT_EQ(sprite->imageName(), picture(c.family, n)) << "press " << n;
    }
    p.tapButton(c.menu);
    EXPECT_EQ(sprite->imageName(), picture(c.family, c.wrap));
    p.tapButton(c.menu);
    EXPECT_EQ(sprite->imageName(), picture(c.family, c.wrap + 1));
    EXPECT_TRUE(sprite->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotCycle, ::testing::ValuesIn(kCycles), [](const auto& i) {
    std::string menu = i.param.menu;
    // Drops the four letters of "Menu", so character 1 with "capMenu" is named character1_cap. The
    // names must be unique within the suite, so a character may have only one row for a given
    // menu.
    return "character" + std::to_string(i.param.character) + "_" + menu.substr(0, menu.size() - 4);
});

// One play area on its first dress-up page.
class DressUpFixture : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        p = std::make_unique<PlayareaSession>(GetParam());
        p->showPage(firstDressUpPage(GetParam()));
    }
    PlayareaState& st() { return p->pa->st; }
    engine::Sprite* sprite(const char* name) { return p->s.findAs<engine::Sprite>(name); }
    // Holds an edit button down for `frames` frames.
    void hold(const char* button, int frames) {
        // The position is looked up once, so the press and the release land on the same point.
        const engine::Vec2 at = p->at(button);
        p->s.down(at.x, at.y);
        p->s.frames(frames);
        p->s.up(at.x, at.y);
    }

    std::unique_ptr<PlayareaSession> p;
};

TEST_P(DressUpFixture, ACaughtAccessoryFollowsTheFingerAndItsButtonBringsItHomeAsNew) {
    p->tapButton("capMenu");
    engine::Sprite* cap = sprite("capSprite");
    // Read before any drag, so it is the place the button must bring the cap back to.
    const engine::Vec2 home = cap->getPosition();
    EXPECT_EQ(st().dressUp.dressUpTarget, 1003);

    // Catch it off its centre: its centre jumps to the finger, wherever the finger goes.
    p->s.down(home.x + 40, home.y + 20);
    EXPECT_EQ(st().dressUp.heldAccessoryTag, 1003);
    p->s.move(500, 120);
    EXPECT_EQ(cap->getPosition(), engine::Vec2(500, 120)) << "follows even over the tray";
    p->s.move(600, 900);
    EXPECT_EQ(cap->getPosition(), engine::Vec2(600, 900));
    p->s.up(600, 900);
    EXPECT_EQ(st().dressUp.heldAccessoryTag, 0);
    EXPECT_EQ(st().dressUp.dressUpTarget, 1003) << "the edit target outlives the touch";

    // Turning and resizing work on the edit target, which is still the cap although the finger is
    // up. The two asserts below prove there is something for the next press to undo.
    hold("rotateRightButton", 10);
    hold("zoomInButton", 10);
    ASSERT_NE(cap->getRotation(), 0);
    ASSERT_NE(cap->getScaleX(), 1);

    p->tapButton("capMenu");
    EXPECT_EQ(cap->getPosition(), home);
    EXPECT_EQ(cap->getRotation(), 0);
    EXPECT_EQ(cap->getScaleX(), 1);
    EXPECT_EQ(cap->getScaleY(), 1);
    // The first press showed picture 1, so this one shows 2: bringing the cap home does not
    // restart the cycle. Both boys share one family of pictures, while each girl has her own.
    EXPECT_EQ(cap->imageName(), picture(GetParam() <= 2   ? "character1_cap_%d.png"
                                        : GetParam() == 3 ? "character3_girl_cap_%d.png"
                                                          : "character4_girl_cap_%d.png",
                                        2));
}

TEST_P(DressUpFixture, HeldEditButtonsTurnAndResizeTheTargetEveryFrameWithinBounds) {
    p->tapButton("capMenu");
    engine::Sprite* cap = sprite("capSprite");
    const engine::Vec2 right = p->at("rotateRightButton");
    p->s.down(right.x, right.y);
    // Read after the touch-down, so anything the touch itself turned is left out and exactly 30
    // frames are measured: 30 * 2 = 60 degrees.
    const float turned = cap->getRotation();
    p->s.frames(30);
    EXPECT_FLOAT_EQ(cap->getRotation(), turned + 60) << "2 degrees a frame, 120 a second";
    p->s.up(right.x, right.y);
    p->s.frames(10);
    EXPECT_FLOAT_EQ(cap->getRotation(), turned + 60) << "touch-up stops it";

    // At 2 degrees a frame 200 frames come to about 400, and the check asks for more than 380.
    // That is over a full turn, so it also shows that the angle is neither limited nor folded back
    // at 360.
    hold("rotateLeftButton", 200);
    EXPECT_LT(cap->getRotation(), turned + 60 - 380);

    // The hold lasts long enough to reach the upper bound. The range from 1.4 to just under 1.41
    // allows for a last step that passes the bound slightly, so the scale need not land on it
    // exactly.
    hold("zoomInButton", 120);
    EXPECT_GE(cap->getScaleX(), 1.4f);
    EXPECT_LT(cap->getScaleX(), 1.41f);
    EXPECT_FLOAT_EQ(cap->getScaleX(), cap->getScaleY());
    // The same holds at the lower end, where the last step may go just below 0.5.
    hold("zoomOutButton", 200);
    EXPECT_LE(cap->getScaleX(), 0.5f);
    EXPECT_GT(cap->getScaleX(), 0.49f);
}

TEST_P(DressUpFixture, WithoutATargetTheEditButtonsDoNothing) {
    ASSERT_EQ(st().dressUp.dressUpTarget, 0);
    p->tapButton("shirtMenu"); // the shirt or dress is never a target
    ASSERT_EQ(st().dressUp.dressUpTarget, 0);
    // Gathers the picture, rotation and horizontal scale of each accessory as text, so one
    // comparison covers all the edit buttons. It is called once before and once after they are
    // held.
    const auto before = [&] {
        std::vector<std::string> images;
        for (engine::Sprite* a : st().dressUp.accessorySprites)
            images.push_back(a->imageName() + " " + std::to_string(a->getRotation()) + " " +
                             std::to_string(a->getScaleX()));
        return images;
    };
    const std::vector<std::string> start = before();
    // Each button is held for several frames, so an effect that repeats per frame would show as
    // well as one on the first touch.
    for (const char* button :
         {"rotateRightButton", "rotateLeftButton", "zoomInButton", "zoomOutButton", "deleteButton"})
        hold(button, 5);
    EXPECT_EQ(before(), start);
}

TEST_P(DressUpFixture, ResetTakesOffWhatCanBeTakenOffAndDeleteOnlyTheTarget) {
    const bool girl = GetParam() >= 3;
    p->tapButton("capMenu");
    p->showPage(firstDressUpPage(GetParam()) + 1);
    p->tapButton("glassesMenu");
    // The last accessory button pressed decides the target, so the glasses have replaced the cap,
    // and the delete below must leave the cap alone.
    ASSERT_EQ(st().dressUp.dressUpTarget, 1004);
    engine::Sprite* cap = sprite("capSprite");
    engine::Sprite* glasses = sprite("glassesSprite");
    const std::string capPicture = cap->imageName();

    p->tapButton("deleteButton");
    // Both girls share the same empty pictures for glasses, cap and necklace, even where the worn
    // ones come from character 4's own family.
    EXPECT_EQ(glasses->imageName(), girl ? "character3_girl_goggles_0.png" : "character1_gogals_0.png");
    EXPECT_EQ(cap->imageName(), capPicture);
    // Deleting changes the picture but keeps the target, so the edit buttons still belong to the
    // glasses.
    EXPECT_EQ(st().dressUp.dressUpTarget, 1004);

    const std::string shirt = sprite("shirtSprite")->imageName();
    const engine::Vec2 capAt = cap->getPosition();
    p->tapButton("resetButton");
    EXPECT_EQ(cap->imageName(), girl ? "character3_girl_cap_0.png" : "character1_cap_0.png");
    EXPECT_EQ(sprite("neckSprite")->imageName(),
              girl ? "character3_girl_nacklash_0.png" : "character1_locket_0.png");
    if (girl) {
        EXPECT_EQ(sprite("hairbandSprite")->imageName(), "character3_girl_hairband_0.png");
        // The earrings are the exception: reset puts them on picture 1, not 0, and from each
        // girl's own family.
        EXPECT_EQ(sprite("earringSprite")->imageName(),
                  GetParam() == 3 ? "character3_girl_earing_1.png" : "character4_girl_earing_1.png");
    }
    EXPECT_EQ(sprite("shirtSprite")->imageName(), shirt);
    EXPECT_EQ(cap->getPosition(), capAt) << "reset changes pictures only";
    // The next press goes on from where the cycle was.
    p->showPage(firstDressUpPage(GetParam()));
    p->tapButton("capMenu");
    // The cap had one press before the reset. The reset shows picture 0 without setting the count
    // back, so this press shows 2 and not 1.
    EXPECT_EQ(cap->imageName(), picture(GetParam() <= 2   ? "character1_cap_%d.png"
                                        : GetParam() == 3 ? "character3_girl_cap_%d.png"
                                                          : "character4_girl_cap_%d.png",
                                        2));
}

TEST_P(DressUpFixture, ATouchOnAnAccessoryOverAnEditButtonCatchesItAndPressesTheButton) {
    p->tapButton("capMenu");
    p->showPage(firstDressUpPage(GetParam()) + 1);
    p->tapButton("glassesMenu");
    // Drag the cap over the reset button, then touch there again.
    const engine::Vec2 capAt = p->at("capSprite");
    const engine::Vec2 reset = p->at("resetButton");
    // The cap is caught at its centre and its centre follows the finger, so it ends exactly on the
    // reset button.
    p->s.down(capAt.x, capAt.y);
    p->s.move(reset.x, reset.y);
    p->s.up(reset.x, reset.y);
    ASSERT_EQ(p->at("capSprite"), reset);
    ASSERT_EQ(st().dressUp.dressUpTarget, 1003);

    // Set by hand to the glasses, so that finding 1003 afterwards proves the new touch chose the
    // cap and it is not left over from the drag.
    st().dressUp.dressUpTarget = 1004;
    p->s.down(reset.x, reset.y);
    EXPECT_EQ(st().dressUp.heldAccessoryTag, 1003);
    EXPECT_EQ(st().dressUp.dressUpTarget, 1003);
    // The empty picture shows that reset ran as well. It is checked before the finger lifts, so
    // the button acts on the touch-down.
    EXPECT_EQ(p->s.findAs<engine::Sprite>("capSprite")->imageName(),
              GetParam() >= 3 ? "character3_girl_cap_0.png" : "character1_cap_0.png");
    p->s.up(reset.x, reset.y);
}

TEST_P(DressUpFixture, TheBackdropButtonStepsThroughTheBackdropsAndAPageTurnPutsItAway) {
    engine::Sprite* backdrop = sprite("backgroundSprite");
    // The action count is used below to tell whether a smile started, so it has to begin at zero.
    st().character.faceSprite->stopAllActions(); // the dress-up page's own smile
    st().dressUp.backgroundButton.button->activate();
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(384, 512));
    EXPECT_EQ(backdrop->imageName(), "Play_BackGround1.png");
    EXPECT_EQ(st().character.faceSprite->numberOfRunningActions(), GetParam() == 2 ? 1u : 0u)
        << "only the second boy smiles at a new backdrop";
    // The first press showed 1, so these fifteen reach 16. The next one wraps to 0, which makes a
    // cycle of 17 backdrops.
    for (int n = 2; n <= 16; ++n) st().dressUp.backgroundButton.button->activate();
    EXPECT_EQ(backdrop->imageName(), "Play_BackGround16.png");
    st().dressUp.backgroundButton.button->activate();
    EXPECT_EQ(backdrop->imageName(), "Play_BackGround0.png");

    p->tapButton("prevPageMenu");
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(10000000, 10000000));
    st().dressUp.backgroundButton.button->activate();
    EXPECT_EQ(backdrop->imageName(), "Play_BackGround1.png") << "the number outlives the page turn";
}

INSTANTIATE_TEST_SUITE_P(Characters, DressUpFixture, ::testing::Values(1, 2, 3, 4),
                         [](const auto& i) { return "character" + std::to_string(i.param); });

// The girls' hairband: its button does not make it the target, a touch on it does.
TEST(HairbandTarget, IsChosenByTouchNotByItsButton) {
    for (int character : {3, 4}) {
        PlayareaSession p(character);
        p.showPage(6);
        p.tapButton("glassesMenu");
        p.tapButton("hairbandMenu");
        PlayareaState& st = p.pa->st;
        // The hairband's button was pressed last, yet the target is still the glasses.
        EXPECT_EQ(st.dressUp.dressUpTarget, 1004) << character;
        const engine::Vec2 band = p.at("hairbandSprite");
        p.s.tap(band.x, band.y + 60);
        ASSERT_EQ(st.dressUp.dressUpTarget, 1005) << character;
        // Delete follows the target chosen by the touch: the hairband goes to its empty picture
        // while the glasses stay on.
        p.tapButton("deleteButton");
        EXPECT_EQ(p.s.findAs<engine::Sprite>("hairbandSprite")->imageName(),
                  "character3_girl_hairband_0.png");
        EXPECT_NE(p.s.findAs<engine::Sprite>("glassesSprite")->imageName(), "character3_girl_goggles_0.png");
    }
}

// A touch catches only an accessory that shows a picture, the one drawn on top first: an empty
// cap over the hairband is not there for the finger.
TEST(AccessoryCatch, TakesTheTopMostAccessoryThatShowsAPicture) {
    for (int character : {3, 4}) {
        SCOPED_TRACE(character);
        PlayareaSession p(character);
        PlayareaState& st = p.pa->st;
        p.showPage(5);
        p.tapButton("capMenu");
        p.showPage(6);
        p.tapButton("hairbandMenu");
        engine::Sprite* cap = p.s.findAs<engine::Sprite>("capSprite");
        engine::Sprite* band = p.s.findAs<engine::Sprite>("hairbandSprite");
        const engine::Vec2 at = band->getPosition();
        // If the cap's box did not reach this point, the hairband would be the only candidate and
        // the checks below would prove nothing about which one is taken first.
        ASSERT_TRUE(cap->boundingBox().containsPoint(at)) << "the case needs the cap over the band";

        // Both worn: the hairband is drawn over the cap and is the one caught.
        p.s.down(at.x, at.y);
        EXPECT_EQ(st.dressUp.heldAccessoryTag, 1005);
        p.s.up(at.x, at.y);

        // Everything taken off, the hairband put on again: the empty cap is passed over.
        p.tapButton("resetButton");
        p.tapButton("hairbandMenu");
        // Kept to show at the end that the touch and drag left the cap's picture as it was.
        const std::string emptyCap = cap->imageName();
        p.s.down(at.x, at.y);
        EXPECT_EQ(st.dressUp.heldAccessoryTag, 1005);
        p.s.move(at.x + 30, at.y);
        // The extra parentheses are needed because the preprocessor would otherwise take the comma
        // inside the braces as a separator between macro arguments.
        EXPECT_EQ(band->getPosition(), (engine::Vec2{at.x + 30, at.y}));
        p.s.up(at.x + 30, at.y);
        EXPECT_EQ(st.dressUp.dressUpTarget, 1005);
        EXPECT_EQ(cap->imageName(), emptyCap);
    }
}

// What the child is meant to see and press is drawn over the hair: every accessory that can be
// caught and every edit button comes after every strand and stub in the salon's drawing order.
TEST(DrawingOrder, AccessoriesAndEditButtonsAreDrawnOverTheHair) {
    for (int character = 1; character <= 4; ++character) {
        SCOPED_TRACE(character);
        PlayareaSession p(character);
        const PlayareaState& st = p.pa->st;
        const auto& children = p.pa->getChildren();
        // Gives a node's index among the play area's children, which stands for the drawing order:
        // a higher index is drawn later, and so on top. A node that is not a direct child gets -1.
        auto rank = [&](const engine::Node* n) {
            for (std::size_t i = 0; i < children.size(); ++i)
                if (children[i].get() == n) return static_cast<long>(i);
            return -1L;
        };
        long hair = -1;
        // Finds the highest rank of any strand or stub, so one comparison per accessory covers all
        // the hair. Long and short strands are indexed together, so both lists must be of equal
        // length.
        for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i)
            hair = std::max({hair, rank(st.hair.longStrands[i]), rank(st.hair.shortStrands[i])});
        // With no strand found the value would stay at -1 and any child would pass, so at least
        // one must be there.
        ASSERT_GE(hair, 0);
        const auto slots = p.pa->profile().slots;
        // Slots and accessory sprites are matched by index, so the two must keep the same order.
        // Slots that are not editable are skipped, as the rule covers only what can be caught.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].editable) {
                EXPECT_GT(rank(st.dressUp.accessorySprites[i]), hair) << slots[i].spriteMember;
            }
        // A button that is not a direct child would rank -1 and fail here, since hair is at least
        // 0.
        for (const engine::Sprite* b : st.dressUp.editButtons) EXPECT_GT(rank(b), hair) << b->getName();
    }
}

} // namespace
} // namespace vellora::playarea::testing
