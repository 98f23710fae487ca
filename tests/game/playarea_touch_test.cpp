// The play area's touch-down and touch-up: the sound of the picked tool, the shower handset,
// the touch shield, and the ways out (back key, return button, photo button).
#include "playarea_session.h"

#include "photo/PhotoSaver.h"
#include "playarea/ToolTable.h"
#include "shell/Globals.h"

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/sprite.h"

#include <cmath>
#include <cstdlib>

namespace vellora::playarea::testing {
namespace {

struct ToolCase {
    const char* menu;
    int page;
    bool TrayPart::*selected;
    int TrayPart::*mode; // null: no hair effect
    const char* sound;   // null: the tool is silent
    bool loop;
};
void PrintTo(const ToolCase& t, std::ostream* os) {
    *os << t.menu;
}

// Each tool through its own button, on character 1 (who has every tool).
const ToolCase kTools[] = {
    {"towelMenu", 1, &TrayPart::towelSelected, nullptr, "masksound.mp3", true},
    {"mask1Menu", 1, &TrayPart::mask1Selected, nullptr, "masksound.mp3", true},
    {"mask2Menu", 1, &TrayPart::mask2Selected, nullptr, "masksound.mp3", true},
    {"napkinMenu", 1, &TrayPart::napkinSelected, nullptr, "masksound.mp3", true},
    {"shampooMenu", 2, &TrayPart::shampooSelected, nullptr, "shampoo.mp3", true},
    {"hairOilMenu", 2, &TrayPart::hairOilSelected, &TrayPart::hairOilMode, "HairGrowth.m4a", true},
    {"combMenu", 2, &TrayPart::combSelected, &TrayPart::combMode, nullptr, false},
    {"trimmerMenu", 3, &TrayPart::trimmerSelected, &TrayPart::trimmerMode, "Trimmer.mp3", true},
    {"curlerMenu", 3, &TrayPart::curlerSelected, &TrayPart::curlerMode, "hair_curly.mp3", true},
    {"straightenerMenu", 3, &TrayPart::straightenerSelected, &TrayPart::straightenerMode, "hair_curly.mp3",
     true},
    {"dryerMenu", 3, &TrayPart::dryerSelected, &TrayPart::dryerMode, "HairDryer.m4a", true},
    {"scissorsMenu", 3, &TrayPart::scissorsSelected, &TrayPart::scissorsMode, "Scissor.m4a", true},
    {"foamMenu", 4, &TrayPart::foamSelected, nullptr, "Shaving_Fom.mp3", true},
    {"razorMenu", 4, &TrayPart::razorSelected, &TrayPart::razorMode, "Razzer_Hair.mp3", false},
};

class ToolSound : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolSound, PlaysWhileTheFingerIsDownAndStopsAtTouchUp) {
    const ToolCase& t = GetParam();
    PlayareaSession p(1);
    PlayareaState& st = p.pa->st;
    p.showPage(t.page);
    p.tapButton(t.menu);
    ASSERT_TRUE(st.tray.*t.selected) << t.menu;
    if (t.mode) {
        EXPECT_EQ(st.tray.*t.mode, 1);
    }
    EXPECT_EQ(st.hair.hairAnimPending,
              t.mode == &TrayPart::curlerMode || t.mode == &TrayPart::straightenerMode);

    for (int touch = 0; touch < 2; ++touch) {
        p.s.clearRecords();
        p.s.down(kOnTheHead.x, kOnTheHead.y);
        const auto played = p.s.recordsStartingWith("audio: effect play");
        if (!t.sound) {
            EXPECT_TRUE(played.empty());
        } else {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_TRUE(played[0].starts_with(std::string("audio: effect play ") + t.sound +
                                              (t.loop ? " loop" : " once")))
                << played[0];
        }
        EXPECT_TRUE(st.reactions.happyLatch && st.reactions.sadLatch);
        // The dryer's own touch-down takes the blow-dry face at once.
        EXPECT_EQ(st.reactions.blowLatch, t.mode != &TrayPart::dryerMode);
        EXPECT_EQ(st.touch.touchDownPoint, kOnTheHead);
        EXPECT_EQ(st.touch.probeDot->getPosition(), kOnTheHead);
        p.s.up(kOnTheHead.x, kOnTheHead.y);
        EXPECT_TRUE(p.s.hasRecord("audio: effect stop-all"));
        EXPECT_TRUE(p.s.audio().loopingEffects().empty());
        EXPECT_TRUE(st.tray.*t.selected) << "the pick outlives the touch";
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolSound, ::testing::ValuesIn(kTools), [](const auto& i) {
    std::string name = i.param.menu;
    return name.substr(0, name.size() - 4);
});

// A point on the part of the shower handset that hangs into the window.
engine::Vec2 onTheHandset(const PlayareaSession& p) {
    const engine::Rect box = p.pa->st.washing.showerHead->boundingBox();
    return {box.midX(), std::fmin(box.minY() + 10, 1020.0f)};
}

TEST(ShowerHandset, GrabbedHighItFollowsTheFingerAndDropsTheTool) {
    PlayareaSession p(1);
    PlayareaState& st = p.pa->st;
    const engine::Vec2 grab = onTheHandset(p);
    ASSERT_GE(grab.y, 450) << "the handset must hang into the window above the grab line";
    ASSERT_TRUE(st.washing.showerHead->boundingBox().containsPoint(grab));

    p.tapButton("towelMenu");
    p.s.clearRecords();
    p.s.down(grab.x, grab.y);
    EXPECT_EQ(p.countRecords("audio: effect play BtnpressSound.mp3 once"), 1);
    EXPECT_EQ(p.countRecords("audio: effect play Shower.m4a loop"), 1);
    EXPECT_FALSE(st.tray.towelSelected);
    EXPECT_TRUE(st.washing.showerOn);
    ASSERT_NE(p.node("showerSpray"), nullptr);
    EXPECT_TRUE(p.node("showerSpray")->isVisible());
    EXPECT_EQ(st.washing.showerHead->getPosition(), (engine::Vec2{grab.x, grab.y + 150}));
    EXPECT_EQ(p.at("showerSpray"), (engine::Vec2{grab.x, grab.y - 200}));

    p.s.up(grab.x, grab.y);
    EXPECT_FALSE(st.washing.showerOn);
    EXPECT_FALSE(p.node("showerSpray")->isVisible());
    EXPECT_EQ(st.washing.showerPipe->getPosition(), kParked);
    p.s.wait(2.5);
    EXPECT_EQ(st.washing.showerHead->getPosition(), (engine::Vec2{672, 1200})) << "back on its hook";

    // Each touch on the handset makes a fresh spray.
    p.s.tap(grab.x, grab.y);
    EXPECT_EQ(p.s.findAll("showerSpray").size(), 1u);
}

TEST(ShowerHandset, TouchedLowOnItsWayBackItOnlyClicksAndDropsTheTool) {
    PlayareaSession p(2);
    PlayareaState& st = p.pa->st;
    p.tapButton("towelMenu");
    const engine::Vec2 low{480, 420};
    st.washing.showerHead->setPosition(low.x, low.y + 20); // still travelling back after a release
    ASSERT_TRUE(st.washing.showerHead->boundingBox().containsPoint(low));

    st.reactions.happyLatch = false; // the towel's own touch armed it
    p.s.clearRecords();
    p.s.down(low.x, low.y);
    const auto played = p.s.recordsStartingWith("audio: effect play");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].starts_with("audio: effect play BtnpressSound.mp3 once"));
    EXPECT_FALSE(st.tray.towelSelected);
    EXPECT_FALSE(st.washing.showerOn);
    ASSERT_NE(p.node("showerSpray"), nullptr);
    EXPECT_FALSE(p.node("showerSpray")->isVisible());
    EXPECT_FALSE(st.reactions.happyLatch) << "the touch-down ended at the handset";
    p.s.up(low.x, low.y);
}

// A point on the shield that lies on neither page arrow (the arrows' panels would also see it).
engine::Vec2 onTheShieldOnly(const PlayareaSession& p) {
    const PlayareaState& st = p.pa->st;
    auto arrowBox = [](const MenuButton& b) {
        return b.menu->nodeToParentTransform().applyToRect(b.button->boundingBox());
    };
    const engine::Rect shield = st.tray.touchShield->boundingBox();
    for (float y = shield.minY() + 1; y < shield.maxY(); y += 4)
        for (float x = shield.minX() + 1; x < shield.maxX(); x += 4)
            if (!arrowBox(st.tray.nextPageButton).containsPoint({x, y}) &&
                !arrowBox(st.tray.prevPageButton).containsPoint({x, y}))
                return {x, y};
    return shield.origin;
}

TEST(TouchShield, TouchesOnItChangeNothing) {
    PlayareaSession p(3);
    PlayareaState& st = p.pa->st;
    ASSERT_EQ(st.tray.touchShield->getPosition(), (engine::Vec2{678, 230}));
    p.tapButton("towelMenu");
    p.s.wait(1.5);
    const engine::Vec2 handle = p.at("dropDownHandle");
    const engine::Vec2 touch = onTheShieldOnly(p);
    const float lastTouchY = st.touch.lastTouchY;
    const engine::Vec2 touchDownPoint = st.touch.touchDownPoint;
    st.reactions.happyLatch = false;

    p.s.clearRecords();
    p.s.down(touch.x, touch.y);
    EXPECT_TRUE(p.s.recordsStartingWith("audio: effect play").empty());
    EXPECT_FALSE(st.reactions.happyLatch);
    EXPECT_EQ(st.touch.lastTouchY, lastTouchY);
    EXPECT_EQ(st.touch.touchDownPoint, touchDownPoint);
    EXPECT_EQ(p.pa->dropDown.dropDownOpen, 0);
    p.s.up(touch.x, touch.y);
    EXPECT_TRUE(st.tray.towelSelected);
    EXPECT_EQ(st.tray.trayPage, 1);
    EXPECT_NEAR(p.at("dropDownHandle").y, handle.y, 20) << "the drop-down keeps bobbing";
}

TEST(PageArrows, AreTestedWhereTheyShowNotAtTheScreenCorner) {
    PlayareaSession p(1);
    PlayareaState& st = p.pa->st;
    p.showPage(5); // the colour page: nothing but the bottle and the arrows

    // In its menu's own space an arrow sits at the origin; a touch at the screen's corner must not
    // count as a touch on it.
    const engine::Vec2 corner{6, 6};
    ASSERT_TRUE(st.tray.nextPageButton.button->boundingBox().containsPoint(corner));
    p.s.down(corner.x, corner.y);
    EXPECT_EQ(st.touch.touchDownPoint, corner) << "the touch-down went past the arrow test";
    EXPECT_TRUE(st.reactions.happyLatch);
    p.s.up(corner.x, corner.y);
    EXPECT_EQ(st.tray.trayPage, 5);
}

struct WayOut {
    const char* name;
    void (*leave)(PlayareaSession&);
    const char* record; // a record the way out leaves behind
};
void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

const WayOut kWaysOut[] = {
    {"BackKey", [](PlayareaSession& p) { p.s.back(); }, "log: Tested OK"},
    {"ReturnButton", [](PlayareaSession& p) { p.tapButton("settingsMenu"); },
     "audio: effect play other button.mp3 once"},
};

class WaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, LeadBackToTheCharacterSelection) {
    for (int character = 1; character <= 4; ++character) {
        PlayareaSession p(character);
        GetParam().leave(p);
        EXPECT_EQ(p.s.screenName(), "LevelScreen") << character;
        bool found = false;
        for (const std::string& r : p.s.records()) found |= r.starts_with(GetParam().record);
        EXPECT_TRUE(found) << GetParam().record;
    }
}

INSTANTIATE_TEST_SUITE_P(PlayArea, WaysOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PhotoButton, OpensTheDecorationScreenAndParksItself) {
    PlayareaSession p(4);
    engine::Sprite* photo = p.pa->st.screen.photoButton;
    const engine::Vec2 at = photo->getPosition();
    ASSERT_EQ(at, (engine::Vec2{630, 750}));
    engine::RefPtr<engine::Node> keep(p.pa); // look at the old screen after the switch
    p.s.down(at.x, at.y);
    EXPECT_EQ(photo->getPosition(), (engine::Vec2{500000, 51000}));
    EXPECT_TRUE(p.pa->st.reactions.happyLatch) << "the rest of the touch-down still ran";
    EXPECT_NE(p.s.screenName(), "Playarea4");
}

// The picked tool's picture follows the dragging finger above the hair and goes at touch-up.
// Face care draws its own cloth or brush, so those tools add no second picture.
TEST(ToolInHand, FollowsTheDraggingFingerWithThePickedToolAndGoesAtTouchUp) {
    struct Case {
        ToolId tool;
        bool shows;
    } cases[] = {{ToolId::Scissors, true}, {ToolId::Comb, true},   {ToolId::Dryer, true},
                 {ToolId::HairOil, true},  {ToolId::Towel, false}, {ToolId::Mask1, false}};
    for (const Case& c : cases) {
        PlayareaSession p(3);
        p.pa->tray.pickTool(c.tool);
        auto* hand = dynamic_cast<engine::Sprite*>(p.node("toolInHand"));
        ASSERT_NE(hand, nullptr);
        p.s.down(120, 480);
        EXPECT_FALSE(hand->isVisible()) << "nothing in the hand before the finger drags";
        p.s.move(140, 500);
        EXPECT_EQ(hand->isVisible(), c.shows) << tool(c.tool).member;
        if (c.shows) {
            EXPECT_EQ(hand->imageName(), tool(c.tool).image);
            EXPECT_LT(std::hypot(hand->getPosition().x - 140, hand->getPosition().y - 500), 80)
                << "the picture stays with the finger";
            EXPECT_GT(hand->getZOrder(), p.pa->st.hair.longStrands[0]->getZOrder()) << "above the hair";
        }
        p.s.up(140, 500);
        EXPECT_FALSE(hand->isVisible()) << tool(c.tool).member << " still in the hand after touch-up";
    }
}

// A held tool is drawn as held, not placed: bigger than its tray picture, turned to the angle it is
// used at, and with its working end (the tips of the blades, the nozzle, the spout) under the
// fingertip, so it ends where the child's finger works the hair.
TEST(ToolInHand, IsHeldByItsWorkingEndAtTheFingertip) {
    for (ToolId t : {ToolId::Scissors, ToolId::Dryer, ToolId::Straightener, ToolId::Shampoo}) {
        PlayareaSession p(3);
        p.pa->tray.pickTool(t);
        p.s.down(120, 480);
        p.s.move(140, 500);
        auto* hand = dynamic_cast<engine::Sprite*>(p.node("toolInHand"));
        engine::Node* inTray = p.node(std::string(tool(t).member) + "Button");
        ASSERT_TRUE(hand && inTray) << tool(t).member;
        ASSERT_TRUE(hand->isVisible()) << tool(t).member;
        EXPECT_GT(hand->boundingBox().size.width * hand->boundingBox().size.height,
                  1.3f * inTray->boundingBox().size.width * inTray->boundingBox().size.height)
            << tool(t).member << " is no bigger in the hand than in the tray";
        EXPECT_NE(std::fmod(hand->getRotation(), 360.0f), 0.0f) << tool(t).member << " lies flat";
        EXPECT_LT(std::hypot(hand->getPosition().x - 140, hand->getPosition().y - 500), 1.0f);
        // the working end is an edge of the picture, not its middle
        const engine::Vec2 a = hand->getAnchorPoint();
        EXPECT_GT(std::max(std::abs(a.x - 0.5f), std::abs(a.y - 0.5f)), 0.4f) << tool(t).member;
        p.s.up(140, 500);
    }
}

// The tool in the hand is no part of the salon: a photo taken while it shows has the salon
// without it.
TEST(ToolInHand, NeverShowsInThePhoto) {
    PlayareaSession p(3);
    p.pa->tray.pickTool(ToolId::Scissors);
    p.s.down(120, 480);
    p.s.move(140, 500);
    auto* hand = dynamic_cast<engine::Sprite*>(p.node("toolInHand"));
    ASSERT_TRUE(hand && hand->isVisible());
    const engine::Rect box = hand->boundingBox();
    const engine::Image held = p.s.screenshot();
    // The same moment without the picture (the eyes already follow the finger).
    hand->setVisible(false);
    const engine::Image bare = p.s.screenshot();
    hand->setVisible(true);
    const std::string dir = p.s.dataDir();
    p.pa->photo.Open_DesignView();
    photo::finishPhotoSaves();
    const engine::Image photo = engine::loadPngFile(dir + "Image_Save.png").image;
    ASSERT_EQ(photo.width, bare.width);
    int handPixels = 0, photoChanged = 0;
    for (int y = static_cast<int>(1024 - box.maxY()); y < static_cast<int>(1024 - box.minY()); ++y)
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            if (x < 0 || y < 0 || x >= bare.width || y >= bare.height) continue;
            const std::uint8_t* b = bare.row(y) + x * 4;
            const std::uint8_t* h = held.row(y) + x * 4;
            const std::uint8_t* f = photo.row(y) + x * 4;
            auto far = [](const std::uint8_t* u, const std::uint8_t* v) {
                return std::abs(u[0] - v[0]) + std::abs(u[1] - v[1]) + std::abs(u[2] - v[2]) > 24;
            };
            handPixels += far(b, h);
            photoChanged += far(b, f);
        }
    ASSERT_GT(handPixels, 500) << "the screen shows the tool in the hand";
    EXPECT_LT(photoChanged, handPixels / 20) << "the photo shows the tool in the hand";
}

// The drop-down of play areas 3 and 4, reached the way a child does: a touch on the bobbing handle,
// then a touch on a button of the column. Where the column's home button lies under the return
// button, the return button (drawn on top) takes the touch.
struct DropDownCase {
    const char* name;
    int character;
    const char* where; // "level", "sound" or "overlap" (of the home and return buttons)
    const char* screen;
};
void PrintTo(const DropDownCase& c, std::ostream* os) {
    *os << c.name;
}

// Where the open menu's home button lies over the return button, the menu the child opened is on
// top and takes the touch: home, not the character selection.
const DropDownCase kDropDown[] = {
    {"Character3Level", 3, "level", "LevelScreen"},
    {"Character3Overlap", 3, "overlap", "HelloWorld"},
    {"Character4Sound", 4, "sound", "Playarea"},
    {"Character4Overlap", 4, "overlap", "HelloWorld"},
};

class DropDownByTouch : public ::testing::TestWithParam<DropDownCase> {};

engine::Rect onScreen(const engine::Node* item) {
    return item->getParent()->nodeToParentTransform().applyToRect(item->boundingBox());
}

TEST_P(DropDownByTouch, OpensAtItsHandleAndTheButtonOnTopTakesTheTouch) {
    const DropDownCase& c = GetParam();
    PlayareaSession p(c.character);
    DropDownMenu& d = p.pa->dropDown;
    p.s.wait(1.0); // the handle bobs down into the window
    const engine::Vec2 handle = testsupport::centreOf(d.dropDownHandle);
    p.s.tap(handle.x, handle.y);
    ASSERT_EQ(d.dropDownOpen, 1);
    p.s.wait(1.1);

    const engine::Rect home = onScreen(d.homeButton);
    const engine::Rect back = onScreen(p.pa->st.screen.settings.button);
    EXPECT_GT(d.dropDownMenu->getZOrder(), p.node("settingsMenu")->getZOrder())
        << "the open menu is drawn above the return button";
    const std::string where = c.where;
    engine::Vec2 at;
    if (where == "overlap") {
        ASSERT_TRUE(home.intersectsRect(back)) << "the case needs the overlap";
        at = {(std::fmax(home.minX(), back.minX()) + std::fmin(home.maxX(), back.maxX())) / 2,
              (std::fmax(home.minY(), back.minY()) + std::fmin(home.maxY(), back.maxY())) / 2};
    } else {
        const engine::Rect r = onScreen(where == "level" ? d.levelScreenButton : d.soundButton);
        at = {r.midX(), r.midY()};
    }
    const int soundBefore = shell::sound_On_Off;
    p.s.tap(at.x, at.y);
    p.s.frames(1);
    EXPECT_EQ(p.s.screenName().rfind(c.screen, 0), 0u) << p.s.screenName();
    if (where == "sound") {
        EXPECT_NE(shell::sound_On_Off, soundBefore);
    }
    shell::sound_On_Off = 1;
}

// Opened and closed again, the menu goes back under the return button, which takes its touch as
// before the menu was opened.
TEST_P(DropDownByTouch, ClosedAgainTheReturnButtonIsOnTopAsBefore) {
    const DropDownCase& c = GetParam();
    PlayareaSession p(c.character);
    DropDownMenu& d = p.pa->dropDown;
    p.s.wait(1.0);
    const int closedZ = d.dropDownMenu->getZOrder();
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2 handle = testsupport::centreOf(d.dropDownHandle);
        p.s.tap(handle.x, handle.y);
        p.s.wait(1.1);
    }
    ASSERT_EQ(d.dropDownOpen, 0);
    EXPECT_EQ(d.dropDownMenu->getZOrder(), closedZ);
    EXPECT_LT(d.dropDownMenu->getZOrder(), p.node("settingsMenu")->getZOrder());
    const engine::Rect back = onScreen(p.pa->st.screen.settings.button);
    p.s.tap(back.midX(), back.midY());
    p.s.frames(1);
    EXPECT_EQ(p.s.screenName(), "LevelScreen");
}

// In the play areas of characters 1 and 2 the menu cannot be opened: however far a banner squeezes
// the scene, none of its buttons comes into the window, and a touch where the home button would
// hang above the top edge finds nothing.
TEST(DropDownParked, NoSqueezeBringsTheMenuIntoViewWhereItCannotOpen) {
    for (int character : {1, 2}) {
        for (const char* squeeze : {"0", "70", "100"}) {
            SCOPED_TRACE(std::to_string(character) + " squeezed to " + squeeze);
            PlayareaSession p(character);
            DropDownMenu& d = p.pa->dropDown;
            p.s.host("ScaleMyView", squeeze);
            p.s.wait(1.0);
            const engine::Rect window{{0, 0}, {768, 1024}};
            for (const engine::Node* button : {static_cast<const engine::Node*>(d.homeButton),
                                               static_cast<const engine::Node*>(d.levelScreenButton),
                                               static_cast<const engine::Node*>(d.soundButton)}) {
                const engine::Rect seen =
                    button->getParent()->nodeToWorldTransform().applyToRect(button->boundingBox());
                EXPECT_FALSE(seen.intersectsRect(window)) << button->getName();
            }
            // Where the home button would show with the menu at its usual place above the screen.
            const engine::Vec2 usual = p.pa->nodeToWorldTransform().apply(
                {76 + d.homeButton->getPositionX(), 1300 + d.homeButton->getPositionY()});
            if (window.containsPoint(usual)) p.s.tap(usual.x, usual.y);
            p.s.frames(1);
            EXPECT_EQ(p.s.screenName().rfind("Playarea", 0), 0u) << p.s.screenName();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlayArea, DropDownByTouch, ::testing::ValuesIn(kDropDown),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
} // namespace vellora::playarea::testing
