// The starting screen of each character's play area: what is built, where, how it is drawn and
// in which state, read through a headless session.
#include "playarea_session.h"

#include "MenuPanel.h"
#include "characters/HairRoots.h"

#include "engine/touch.h"

namespace vellora::playarea::testing {
namespace {

// One row of expected values for a character. The strand count covers every root, and the visible
// count may be smaller: character 2 has 190 strands with 133 showing, so 57 start hidden. The
// start colour is also the number inside the hair image names.
struct Start {
    int character;
    const char* screen;
    const char* analytics;
    int strands;
    int visibleLongStrands;
    int startColour;
    int lastPage;
    bool cameraButtons;
    bool handleReachable;
    int accessorySlots;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages; without it the struct would print as raw bytes.
void PrintTo(const Start& s, std::ostream* os) {
    *os << s.screen;
}

// Camera buttons and a reachable handle are separate facts: character 2 has the first without the
// second. Changing a character's hair, tray pages or accessory slots means changing its row here.
const Start kStarts[] = {
    {1, "Playarea1", "Vellora_Playarea1", 180, 180, 0, 7, false, false, 4},
    {2, "Playarea2", "Vellora_Playarea2", 190, 133, 1, 7, true, false, 4},
    {3, "Playarea3", "Vellora_Playarea3", 125, 125, 0, 6, true, true, 6},
    {4, "Playarea4", "Vellora_Playarea4", 171, 171, 1, 6, true, true, 6},
};

class PlayareaStart : public ::testing::TestWithParam<Start> {};

// Builds the indexed node name used for look-ups, so member "longStrands" and index 3 give
// "longStrands[3]".
std::string nth(const char* member, int i) {
    return std::string(member) + "[" + std::to_string(i) + "]";
}

TEST_P(PlayareaStart, OpensItsCharacterAndReportsTheScreen) {
    const Start& c = GetParam();
    PlayareaSession p(c.character);
    // The session leaves this pointer null when the current screen is not a play area, so the test
    // must stop here before using it.
    ASSERT_NE(p.pa, nullptr);
    EXPECT_EQ(p.s.screenName(), c.screen);
    EXPECT_EQ(p.pa->profile().number, c.character);
    bool reported = false;
    // Both conditions apply to the same record: it must mention the call and also end with the
    // expected screen name.
    for (const std::string& r : p.s.recordsStartingWith("host: "))
        reported |= r.find("sendScreen") != std::string::npos && r.ends_with(c.analytics);
    EXPECT_TRUE(reported) << c.analytics;
    EXPECT_EQ(p.countRecords("log: texture: cannot load"), 0)
        << "the play area asked for art that is missing";
}

TEST_P(PlayareaStart, HairIsRootedOnTheSharedTableWithLongStrandsOverStubs) {
    const Start& c = GetParam();
    PlayareaSession p(c.character);
    const characters::CharacterHair hair = characters::hairOf(c.character);
    // The counts must agree before the loop, which indexes the roots up to the expected number.
    ASSERT_EQ(hair.strandCount(), c.strands);

    int visible = 0;
    for (int i = 0; i < c.strands; ++i) {
        auto* strand = dynamic_cast<engine::Sprite*>(p.node(nth("longStrands", i)));
        auto* stub = dynamic_cast<engine::Sprite*>(p.node(nth("shortStrands", i)));
        ASSERT_TRUE(strand && stub) << "strand " << i;
        const auto root = hair.roots[static_cast<std::size_t>(i)];
        EXPECT_EQ(strand->getPosition(), (engine::Vec2{float(root.x), float(root.y)})) << i;
        EXPECT_EQ(stub->getPosition(), strand->getPosition()) << i;
        // The anchor is the middle of the image's bottom edge, which puts the strand's foot on its
        // root.
        EXPECT_EQ(strand->getAnchorPoint(), (engine::Vec2{0.5f, 0})) << i;
        EXPECT_EQ(strand->getRotation(), characters::rootRotation(c.character, i)) << i;
        // The angle is held twice, in the hair state and on the sprite. The two must match from
        // the start, as must the stored colour and the image names below.
        EXPECT_EQ(p.pa->st.hair.strandAngle[static_cast<std::size_t>(i)], strand->getRotation()) << i;
        EXPECT_EQ(p.pa->st.hair.strandColour[static_cast<std::size_t>(i)], c.startColour) << i;
        EXPECT_EQ(strand->imageName(), "hair_stright" + std::to_string(c.startColour) + "_1.png") << i;
        EXPECT_EQ(stub->imageName(), "hair_shorthair" + std::to_string(c.startColour) + ".png") << i;
        EXPECT_EQ(stub->isVisible(), strand->isVisible()) << i;
        // A visible strand adds one. Stubs are not counted, since the line above already ties each
        // stub's visibility to its strand.
        visible += strand->isVisible();
    }
    EXPECT_EQ(visible, c.visibleLongStrands);
    // Indexes start at 0, so the name one past the end must find nothing: with 180 strands, number
    // 179 exists and number 180 does not.
    EXPECT_EQ(p.node(nth("longStrands", c.strands)), nullptr);

    // Every stub is drawn before (under) every long strand, each set in index order.
    const auto& children = p.pa->getChildren();
    // Returns the child's place in the list, or the list's size when the name is absent. An absent
    // name on the left of the comparisons below therefore fails them.
    auto indexOf = [&](const std::string& name) {
        for (std::size_t k = 0; k < children.size(); ++k)
            if (children[k]->getName() == name) return k;
        return children.size();
    };
    // With both sets in index order, comparing the last stub with the first long strand is enough
    // to separate them. The next line samples that order with the first pair.
    EXPECT_LT(indexOf(nth("shortStrands", c.strands - 1)), indexOf(nth("longStrands", 0)));
    EXPECT_LT(indexOf(nth("longStrands", 0)), indexOf(nth("longStrands", 1)));
}

TEST_P(PlayareaStart, TrayShowsPageOneWithOnlyTheNextArrow) {
    const Start& c = GetParam();
    PlayareaSession p(c.character);
    const PlayareaState& st = p.pa->st;
    EXPECT_EQ(st.tray.trayPage, 1);
    EXPECT_EQ(p.pa->profile().lastPage(), c.lastPage);

    struct Placed {
        const char* name;
        engine::Vec2 at;
    } pageOne[] = {
        {"towelMenu", {512, 61}},   {"showerHead", {672, 1200}},  {"mask1Menu", {116, 91}},
        {"mask1Brush", {199, 120}}, {"mask2Menu", {352, 122}},    {"mask2Brush", {437, 149}},
        {"napkinMenu", {678, 124}}, {"nextPageMenu", {730, 230}},
    };
    // A missing node reads as (-1, -1), so this also catches a menu that was not built.
    for (const Placed& e : pageOne) EXPECT_EQ(p.at(e.name), e.at) << e.name;
    // Tools of other pages are already in the scene and wait at the parking point far outside the
    // window. They are moved there, so a position check tells whether a page shows them.
    for (const char* parked : {"prevPageMenu", "combMenu", "scissorsMenu", "colourBottleMenu", "capMenu",
                               "backgroundMenu", "deleteButton", "zoomOutButton"})
        EXPECT_EQ(p.at(parked), kParked) << parked;
    // Unlike the parked tools, camera buttons are not created at all for a character without them,
    // so the test counts nodes.
    EXPECT_EQ(p.s.findAll("cameraMenus[0]").size(), c.cameraButtons ? 1u : 0u);
    EXPECT_TRUE(st.tray.trayShelf->isVisible());

    // The towel, arrows and toggle share their touches with the salon; the other tools keep theirs.
    for (const char* name : {"towelMenu", "nextPageMenu", "prevPageMenu", "trayToggleMenu", "capMenu"}) {
        // The cast succeeds for a panel as well as for a plain menu, so the type name below is
        // what tells them apart.
        auto* menu = dynamic_cast<engine::Menu*>(p.node(name));
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_STREQ(menu->typeName(), "MenuPanel") << name;
        EXPECT_EQ(menu->getTouchPriority(), 0) << name;
        EXPECT_FALSE(menu->isSwallowsTouches()) << name;
    }
    // The return button ranks just ahead of the other menus: it is drawn over the open drop-down.
    for (const char* name : {"mask1Menu", "combMenu", "colourBottleMenu", "settingsMenu"}) {
        auto* menu = dynamic_cast<engine::Menu*>(p.node(name));
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_STREQ(menu->typeName(), "Menu") << name;
        // The lower number is served first, so the return button is expected at one less than the
        // usual menu priority.
        const bool returnButton = std::string(name) == "settingsMenu";
        EXPECT_EQ(menu->getTouchPriority(), engine::kMenuHandlerPriority - (returnButton ? 1 : 0)) << name;
        EXPECT_TRUE(menu->isSwallowsTouches()) << name;
    }
}

TEST_P(PlayareaStart, SalonStartsCleanWithNothingPicked) {
    const Start& c = GetParam();
    PlayareaSession p(c.character);
    const PlayareaState& st = p.pa->st;

    // The sixty swatches take tags 10000 to 10059, which leaves the counter at the next free one,
    // 10060.
    EXPECT_EQ(st.palette.nextSwatchTag, 10060);
    for (int i = 0; i < 60; ++i) {
        auto* swatch = dynamic_cast<engine::MenuItemImage*>(p.node(nth("colourSwatches", i)));
        ASSERT_NE(swatch, nullptr) << i;
        EXPECT_EQ(swatch->getTag(), 10000 + i);
        EXPECT_EQ(swatch->imageName(), "color_thumb.png");
    }
    for (const MenuButton& b : st.tray.tools)
        EXPECT_EQ(b.button->numberOfRunningActions(), 0u) << b.button->getName();
    // The fourteen tool picks come first, then the shower and the spray. A new pick flag has to be
    // added to this list to be covered.
    for (bool picked : {st.tray.towelSelected, st.tray.mask1Selected, st.tray.mask2Selected,
                        st.tray.napkinSelected, st.tray.scissorsSelected, st.tray.combSelected,
                        st.tray.hairOilSelected, st.tray.curlerSelected, st.tray.straightenerSelected,
                        st.tray.trimmerSelected, st.tray.dryerSelected, st.tray.shampooSelected,
                        st.tray.razorSelected, st.tray.foamSelected, st.washing.showerOn, st.palette.sprayOn})
        EXPECT_FALSE(picked);

    // Overlays are in the scene but cannot be seen.
    EXPECT_EQ(st.face.faceMask->getOpacity(), 0);
    // Overlays are hidden in different ways: the mask by opacity, the nose drop by zero scale, the
    // sprites below by their visible flag. Code that reveals one has to undo the same property.
    EXPECT_EQ(st.face.noseDrop->getScaleX(), 0);
    EXPECT_EQ(st.face.noseDrop->getScaleY(), 0);
    for (engine::Sprite* hidden : {st.touch.probeDot, st.touch.largeProbeDot, st.washing.showerPipe,
                                   st.touch.headZone, st.photo.photoFrame})
        EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
    for (engine::Sprite* b : st.washing.shampooBubbles) EXPECT_FALSE(b->isVisible());
    for (engine::Sprite* b : st.washing.foamBubbles) EXPECT_FALSE(b->isVisible());
    for (engine::Sprite* d : st.washing.waterDrops) EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(p.at("shampooBubbles[0]"), (engine::Vec2{204, 629}));
    EXPECT_EQ(p.at("waterDrops[59]"), (engine::Vec2{449, 656}));
    EXPECT_EQ(st.photo.flashWhite->getOpacity(), 0);

    // Only the shirt or dress is worn; the other accessories wait parked, found by their tags.
    EXPECT_EQ(st.dressUp.accessorySprites.size(), static_cast<std::size_t>(c.accessorySlots));
    // Fatal, because the next two checks use these children directly. Tag 1001 is the worn piece,
    // and 1002 to 1004 are parked at least a million units to the right.
    for (int tag : {1001, 1002, 1003, 1004}) ASSERT_NE(p.pa->getChildByTag(tag), nullptr) << tag;
    EXPECT_LT(p.pa->getChildByTag(1001)->getPosition().y, 1024);
    for (int tag : {1002, 1003, 1004}) EXPECT_GE(p.pa->getChildByTag(tag)->getPosition().x, 1000000) << tag;

    auto* settings = dynamic_cast<engine::MenuItemImage*>(p.node("settingsButton"));
    ASSERT_NE(settings, nullptr);
    // The worn accessory above has this same tag. The accessory is looked up among the play area's
    // children, while this button is found by name.
    EXPECT_EQ(settings->getTag(), 1001);
    EXPECT_EQ(p.at("settingsMenu"), (engine::Vec2{70, 850}));
    EXPECT_FLOAT_EQ(settings->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(p.node("photoButton")->getScaleX(), 0.8f);

    // The dump shows the state under the members' names.
    const std::string dump = p.s.dump();
    // The quotation marks are part of the searched text, so a longer name that merely contains one
    // of these does not match.
    for (const char* name : {"\"trayPage\"", "\"nextSwatchTag\"", "\"lastTouchY\"", "\"combGrabCount\"",
                             "\"strandAngle\"", "\"towelSelected\"", "\"dropsPending\""})
        EXPECT_NE(dump.find(name), std::string::npos) << name;
}

TEST_P(PlayareaStart, DropDownHandleGlidesInOnlyWhereItCanBeUsed) {
    const Start& c = GetParam();
    PlayareaSession p(c.character);
    // Gives the handle time to glide in. It keeps bobbing afterwards, so its height is checked as
    // a range from 1100 to 1200 while its x is fixed.
    p.s.wait(1.5);
    const engine::Vec2 handle = p.at("dropDownHandle");
    if (c.handleReachable) {
        EXPECT_FLOAT_EQ(handle.x, 70);
        EXPECT_GE(handle.y, 1100);
        EXPECT_LE(handle.y, 1200);
    } else {
        EXPECT_EQ(handle, (engine::Vec2{100000000, 100000000}));
    }
}

// The waits add up to 5.9, 6.1, 10.1 and 12.1 seconds. They bracket the first blink at 6, show
// that it has ended by 10.1, and catch the second one just after 12.
TEST_P(PlayareaStart, BlinksEverySixSecondsWithoutTouchingTheFace) {
    PlayareaSession p(GetParam().character);
    engine::Sprite* blink = p.pa->st.character.blinkSprite;
    p.s.wait(5.9);
    EXPECT_EQ(blink->numberOfRunningActions(), 0u);
    p.s.wait(0.2);
    EXPECT_EQ(blink->numberOfRunningActions(), 1u);
    // The blink runs on a sprite of its own, so the face sprite must have no action while it
    // plays.
    EXPECT_EQ(p.pa->st.character.faceSprite->numberOfRunningActions(), 0u);
    p.s.wait(4);
    EXPECT_EQ(blink->numberOfRunningActions(), 0u) << "one blink, then still until the next";
    p.s.wait(2);
    EXPECT_EQ(blink->numberOfRunningActions(), 1u);
}

// The screen name becomes the test's suffix, as in Playarea3. GoogleTest needs these suffixes to
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Characters, PlayareaStart, ::testing::ValuesIn(kStarts),
                         [](const auto& i) { return std::string(i.param.screen); });

TEST(PlayareaStart, OpeningTheSameCharacterTwiceGivesTheSameScreen) {
    std::string first;
    {
        // The inner scope ends the first session before the second opens, and the dump outlives it
        // as a string. A random start value, or global state left changed by the first session,
        // would fail the comparison if it shows in the dump.
        PlayareaSession p(2);
        first = p.s.dump();
    }
    PlayareaSession again(2);
    EXPECT_EQ(again.s.dump(), first);
}

} // namespace
} // namespace vellora::playarea::testing
