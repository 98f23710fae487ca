// Several fingers and touches on the tray's own controls: a second finger neither ends nor
// doubles what the first finger's tool is doing, and a touch on a tray control works the control
// without grooming, catching an accessory or starting a tool sound.
#include "playarea_session.h"

#include "engine/audio.h"

namespace vellora::playarea::testing {
namespace {

struct LoopCase {
    const char* menu;
    int page;
    const char* sound;
};
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.menu;
}

const LoopCase kLoops[] = {
    {"towelMenu", 1, "masksound.mp3"},
    {"shampooMenu", 2, "shampoo.mp3"},
    {"dryerMenu", 3, "HairDryer.m4a"},
    {"scissorsMenu", 3, "Scissor.m4a"},
};

class SecondFinger : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SecondFinger, NeitherRestartsNorStopsTheFirstFingersLoop) {
    const LoopCase& c = GetParam();
    PlayareaSession p(1);
    p.showPage(c.page);
    p.tapButton(c.menu);
    p.s.clearRecords();

    p.s.down(kOnTheHead.x, kOnTheHead.y, 0);
    p.s.down(300, 600, 1);
    p.s.up(300, 600, 1);
    EXPECT_EQ(p.countRecords(std::string("audio: effect play ") + c.sound), 1);
    EXPECT_FALSE(p.s.hasRecord("audio: effect stop-all")) << "the first finger is still down";
    EXPECT_EQ(p.s.audio().loopingEffects().size(), 1u);

    p.s.up(kOnTheHead.x, kOnTheHead.y, 0);
    EXPECT_TRUE(p.s.hasRecord("audio: effect stop-all"));
    EXPECT_TRUE(p.s.audio().loopingEffects().empty());

    // The next touch is a first finger again and starts the loop anew.
    p.s.clearRecords();
    p.s.down(kOnTheHead.x, kOnTheHead.y, 1);
    EXPECT_EQ(p.countRecords(std::string("audio: effect play ") + c.sound), 1);
    p.s.up(kOnTheHead.x, kOnTheHead.y, 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, SecondFinger, ::testing::ValuesIn(kLoops), [](const auto& i) {
    std::string name = i.param.menu;
    return name.substr(0, name.size() - 4);
});

// A point on the part of the shower handset that hangs into the window.
engine::Vec2 onTheHandset(const PlayareaSession& p) {
    const engine::Rect box = p.pa->st.washing.showerHead->boundingBox();
    return {box.midX(), std::fmin(box.minY() + 10, 1020.0f)};
}

TEST(SecondFinger, LeavesTheShowerInTheFirstFingersHandEvenWhenItHidesTheTray) {
    PlayareaSession p(1);
    PlayareaState& st = p.pa->st;
    const engine::Vec2 grab = onTheHandset(p);
    p.s.down(grab.x, grab.y, 0);
    ASSERT_TRUE(st.washing.showerOn);
    const engine::Vec2 wash{420, 640};
    p.s.move(wash.x, wash.y, 0);
    const engine::Vec2 held = st.washing.showerHead->getPosition();

    // The second finger hides the tray and is lifted; a drag of it does not take the handset.
    const engine::Vec2 toggle = p.at("trayToggleMenu");
    p.s.down(toggle.x, toggle.y, 1);
    p.s.move(toggle.x + 2, toggle.y, 1);
    p.s.up(toggle.x + 2, toggle.y, 1);
    ASSERT_FALSE(st.tray.trayShelf->isVisible());
    EXPECT_TRUE(st.washing.showerOn);
    EXPECT_TRUE(p.node("showerSpray")->isVisible());
    EXPECT_EQ(p.countRecords("audio: effect play Shower.m4a"), 1);
    EXPECT_FALSE(p.s.hasRecord("audio: effect stop-all"));

    p.s.move(wash.x + 10, wash.y, 0);
    EXPECT_EQ(st.washing.showerHead->getPosition(), (engine::Vec2{held.x + 10, held.y})) << "still in hand";

    p.s.up(wash.x + 10, wash.y, 0);
    EXPECT_FALSE(st.washing.showerOn);
    p.s.wait(3);
    EXPECT_EQ(st.washing.showerHead->getPosition(), kParked) << "a hidden tray keeps the handset away";
}

struct ControlCase {
    const char* name;
    int character;
    int page;
    const char* pick;    // the tool picked beforehand, by its menu
    const char* control; // the menu of the control touched
};
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

const ControlCase kControls[] = {
    {"ToggleWithTheDryer", 1, 3, "dryerMenu", "trayToggleMenu"},
    {"ToggleWithTheScissors", 2, 3, "scissorsMenu", "trayToggleMenu"},
    {"TowelButtonWithTheMask", 1, 1, "mask1Menu", "towelMenu"},
    {"ArrowWithTheTrimmer", 3, 3, "trimmerMenu", "nextPageMenu"},
};

class TrayControl : public ::testing::TestWithParam<ControlCase> {};

TEST_P(TrayControl, WorksTheControlButNeitherGroomsNorPlaysTheTool) {
    const ControlCase& c = GetParam();
    PlayareaSession p(c.character);
    PlayareaState& st = p.pa->st;
    p.showPage(c.page);
    p.tapButton(c.pick);
    const std::vector<float> angles = st.hair.strandAngle;
    std::vector<float> rotations;
    for (engine::Sprite* s : st.hair.longStrands) rotations.push_back(s->getRotation());
    const int page = st.tray.trayPage;

    const engine::Vec2 at = p.at(c.control);
    p.s.clearRecords();
    p.s.down(at.x, at.y);
    EXPECT_EQ(p.countRecords("audio: effect play"), 0) << "no tool sound at the touch-down";
    // A wobble up towards the head and back, as a child's finger does.
    p.s.move(at.x, at.y + 150);
    p.s.move(at.x, at.y);
    p.s.up(at.x, at.y);
    p.s.frames(5);
    EXPECT_EQ(st.hair.strandAngle, angles);
    std::vector<float> after;
    for (engine::Sprite* s : st.hair.longStrands) after.push_back(s->getRotation());
    EXPECT_EQ(after, rotations);
    const bool worked = !st.tray.trayShelf->isVisible() || st.tray.trayPage != page || st.tray.towelSelected;
    EXPECT_TRUE(worked) << "the control itself still works";
}

INSTANTIATE_TEST_SUITE_P(Controls, TrayControl, ::testing::ValuesIn(kControls),
                         [](const auto& i) { return std::string(i.param.name); });

// The boys' glasses button and the girls' dress and hairband buttons lie under the locket or
// necklace; pressing them catches nothing.
struct CoveredButton {
    int character;
    int scarfPage; // where the locket or necklace button is
    int page;
    const char* menu;
    const char* accessory;
};
void PrintTo(const CoveredButton& c, std::ostream* os) {
    *os << c.character << " " << c.menu;
}

const CoveredButton kCovered[] = {
    {1, 7, 7, "glassesMenu", "neckSprite"},
    {3, 5, 5, "shirtMenu", "neckSprite"},
    {4, 5, 6, "hairbandMenu", "neckSprite"},
};

class TrayButtonUnderAnAccessory : public ::testing::TestWithParam<CoveredButton> {};

TEST_P(TrayButtonUnderAnAccessory, PressesTheButtonAndCatchesNothing) {
    const CoveredButton& c = GetParam();
    PlayareaSession p(c.character);
    PlayareaState& st = p.pa->st;
    p.showPage(c.scarfPage);
    p.tapButton("scarfMenu");
    p.showPage(c.page);
    engine::Node* accessory = p.node(c.accessory);
    const engine::Vec2 home = accessory->getPosition();
    // The middle of where the button and the accessory overlap.
    const auto* menu = dynamic_cast<const engine::Menu*>(p.node(c.menu));
    const engine::Rect button =
        menu->nodeToParentTransform().applyToRect(menu->getChildren()[0]->boundingBox());
    const engine::Rect box = accessory->boundingBox();
    const engine::Vec2 at{(std::fmax(button.minX(), box.minX()) + std::fmin(button.maxX(), box.maxX())) / 2,
                          (std::fmax(button.minY(), box.minY()) + std::fmin(button.maxY(), box.maxY())) / 2};
    ASSERT_TRUE(box.containsPoint(at) && button.containsPoint(at)) << "the case needs the overlap";

    p.s.down(at.x, at.y);
    EXPECT_EQ(st.dressUp.heldAccessoryTag, 0);
    p.s.move(at.x + 3, at.y - 3);
    EXPECT_EQ(accessory->getPosition(), home);
    p.s.up(at.x + 3, at.y - 3);
    EXPECT_EQ(accessory->getPosition(), home);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TrayButtonUnderAnAccessory, ::testing::ValuesIn(kCovered),
                         [](const auto& i) {
                             std::string menu = i.param.menu;
                             return "character" + std::to_string(i.param.character) + "_" +
                                    menu.substr(0, menu.size() - 4);
                         });

TEST(HiddenTray, TakesItsShieldAlongAndSendsLiftedCursorsHome) {
    PlayareaSession p(2);
    PlayareaState& st = p.pa->st;
    p.tapButton("mask1Menu");
    p.tapButton("trayToggleMenu");
    ASSERT_FALSE(st.tray.trayShelf->isVisible());

    // Where the shield stood the salon takes the touch again.
    const engine::Vec2 shield = st.tray.touchShield->getPosition();
    p.s.down(shield.x, shield.y);
    EXPECT_EQ(st.touch.touchDownPoint, shield);
    p.s.up(shield.x, shield.y);

    // A mask brush carried onto the face goes home when the finger lifts.
    p.s.down(300, 500);
    p.s.move(320, 510);
    ASSERT_EQ(st.tray.mask1Brush->getPosition(), (engine::Vec2{320, 510}));
    p.s.up(320, 510);
    EXPECT_EQ(st.tray.mask1Brush->getPosition(), kParked);

    p.tapButton("trayToggleMenu");
    EXPECT_TRUE(st.tray.touchShield->isVisible());
    st.reactions.happyLatch = false;
    p.s.down(shield.x, shield.y);
    EXPECT_FALSE(st.reactions.happyLatch) << "the shield is back with the arrows";
    p.s.up(shield.x, shield.y);
}

} // namespace
} // namespace vellora::playarea::testing
