// The tool tray in use: turning pages by arrows and swipes, hiding and showing the tray, and
// picking tools, through real touches on a headless session.
#include "playarea_session.h"

namespace vellora::playarea::testing {
namespace {

// Tests clear the records before counting this one, so a count of 1 covers just the touch under
// test.
constexpr const char* kClick = "audio: effect play BtnpressSound.mp3 once";

// Characters differ in where their pages end: 1 and 2 have seven with the colours on 5, 3 and 4
// have six with the colours on 4. Page numbers are taken from the row, since a fixed 7 would be
// past the end for characters 3 and 4.
struct Book {
    int character;
    int lastPage;
    int colourPage;
    const char* lastPageButton; // a menu only the last page places
    engine::Vec2 lastPageButtonAt;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Book's namespace; without
// it a failure would show the parameter as raw bytes.
void PrintTo(const Book& b, std::ostream* os) {
    *os << "character " << b.character;
}

const Book kBooks[] = {
    {1, 7, 5, "glassesMenu", {530, 105}},
    {2, 7, 5, "glassesMenu", {530, 105}},
    {3, 6, 4, "earringsMenu", {620, 105}},
    {4, 6, 4, "earringsMenu", {620, 105}},
};

class TrayPages : public ::testing::TestWithParam<Book> {};

TEST_P(TrayPages, ArrowsWalkTheBookAndStopAtItsEnds) {
    const Book& b = GetParam();
    PlayareaSession p(b.character);

    p.tapButton("nextPageMenu");
    EXPECT_EQ(p.pa->st.tray.trayPage, 2);
    EXPECT_EQ(p.at("shampooMenu"), (engine::Vec2{77, 124}));
    EXPECT_EQ(p.at("mask1Menu"), kParked) << "page 1 is put away";
    EXPECT_EQ(p.at("prevPageMenu"), (engine::Vec2{630, 230}));
    EXPECT_EQ(p.at("nextPageMenu"), (engine::Vec2{730, 230}));

    p.showPage(b.colourPage);
    EXPECT_EQ(p.at("colourBottleMenu"), (engine::Vec2{385, 120}));

    p.showPage(b.lastPage);
    EXPECT_EQ(p.pa->st.tray.trayPage, b.lastPage);
    EXPECT_EQ(p.at(b.lastPageButton), b.lastPageButtonAt);
    EXPECT_EQ(p.at("deleteButton"), (engine::Vec2{60, 600}));
    EXPECT_EQ(p.at("zoomInButton"), (engine::Vec2{705, 500}));
    EXPECT_EQ(p.at("prevPageMenu"), (engine::Vec2{630, 230}));
    EXPECT_EQ(p.at("nextPageMenu"), kParked) << "no next arrow on the last page";

    // Back at the first page it is the previous arrow's turn to be parked, and the towel must
    // stand in its place.
    p.showPage(1);
    EXPECT_EQ(p.at("prevPageMenu"), kParked);
    EXPECT_EQ(p.at("towelMenu"), (engine::Vec2{512, 61}));
}

TEST_P(TrayPages, LowSwipesTurnPagesAndAlwaysDropThePick) {
    const Book& b = GetParam();
    PlayareaSession p(b.character);
    PlayareaState& st = p.pa->st;

    // Swipes start where no tool button would claim the touch: left and right of the buttons.
    // A swipe to the right on page 1 has nowhere to go: it still drops the tool and clicks.
    p.tapButton("mask1Menu");
    // Stops here if the pick failed, since the later check that it was dropped would then pass
    // without proving anything.
    ASSERT_TRUE(st.tray.mask1Selected);
    p.s.clearRecords();
    p.s.drag(20, 10, 330, 10, 8);
    EXPECT_EQ(st.tray.trayPage, 1);
    EXPECT_FALSE(st.tray.mask1Selected);
    EXPECT_EQ(p.countRecords(kClick), 1);

    // The finger moving left turns forward; ending higher than 150 turns nothing.
    p.s.drag(750, 10, 440, 10, 8);
    EXPECT_EQ(st.tray.trayPage, 2);
    // This swipe and the next both start at 400 and differ in where they end: 400 leaves page 2,
    // 150 turns to page 3. A high start does not block a turn, and 150 itself still counts as low.
    p.s.drag(750, 400, 440, 400, 8);
    EXPECT_EQ(st.tray.trayPage, 2);
    p.s.drag(750, 400, 440, 150, 8);
    EXPECT_EQ(st.tray.trayPage, 3) << "the last touch of the swipe was at 150";

    p.showPage(b.lastPage);
    // Forward from the last page must neither wrap nor count past the end; the swipe back then
    // lands on lastPage - 1, which is 6 for character 1.
    p.s.drag(750, 10, 440, 10, 8);
    EXPECT_EQ(st.tray.trayPage, b.lastPage);
    p.s.drag(20, 10, 330, 10, 8);
    EXPECT_EQ(st.tray.trayPage, b.lastPage - 1);
}

// A low swipe that starts on a tray button the tray keeps for itself (the towel button, low on
// page 1): the button swallows the touch for the tools, yet the salon still notes where the finger
// went down, so a quick flick with no step between down and up turns the page by that height and
// not by wherever the touch before it was.
TEST_P(TrayPages, ALowSwipeStartingOnATrayButtonTurnsThePage) {
    const Book& b = GetParam();
    PlayareaSession p(b.character);
    PlayareaState& st = p.pa->st;
    p.s.tap(384, 600); // a touch high up comes first
    ASSERT_EQ(st.touch.lastTouchY, 600);
    const engine::Vec2 at = p.at("towelMenu");
    ASSERT_LE(at.y, 150) << "the case needs a low button";
    p.s.down(at.x, at.y);
    EXPECT_EQ(st.touch.lastTouchY, at.y);
    EXPECT_EQ(st.touch.toolTouchY, at.y);
    p.s.up(at.x - 300, at.y); // the finger moved left: forward
    EXPECT_EQ(st.tray.trayPage, 2);
    EXPECT_FALSE(st.tray.towelSelected) << "the button itself was not pressed";
}

// The lambda names the tests Character1 to Character4; GoogleTest needs unique names, so a
// character may not appear twice in kBooks.
INSTANTIATE_TEST_SUITE_P(Characters, TrayPages, ::testing::ValuesIn(kBooks),
                         [](const auto& i) { return "Character" + std::to_string(i.param.character); });

TEST(TrayToggle, HidingAndShowingKeepsThePageAndThePick) {
    PlayareaSession p(1);
    PlayareaState& st = p.pa->st;
    p.showPage(2);
    p.tapButton("combMenu");
    ASSERT_TRUE(st.tray.combSelected);
    ASSERT_EQ(st.tray.combMode, 1);

    p.tapButton("trayToggleMenu");
    EXPECT_FALSE(st.tray.trayShelf->isVisible());
    EXPECT_FALSE(p.node("nextPageButton")->isVisible());
    // Hiding works in two ways: the shelf and the arrow button turn invisible, while the comb's
    // menu moves to kParked and is therefore checked by position.
    EXPECT_EQ(p.at("combMenu"), kParked);
    EXPECT_EQ(dynamic_cast<engine::MenuItemImage*>(p.node("trayToggle"))->imageName(), "Button_Show.png");
    EXPECT_TRUE(st.tray.combSelected);
    // With the tray shown, this low swipe would turn to page 3 and drop the comb; hidden, it does
    // neither, as the combSelected check after the second toggle confirms.
    p.s.drag(750, 10, 440, 10, 8);
    EXPECT_EQ(st.tray.trayPage, 2) << "a hidden tray turns no pages";

    p.tapButton("trayToggleMenu");
    EXPECT_TRUE(st.tray.trayShelf->isVisible());
    EXPECT_TRUE(p.node("nextPageButton")->isVisible());
    EXPECT_EQ(p.at("combMenu"), (engine::Vec2{442, 57}));
    EXPECT_EQ(dynamic_cast<engine::MenuItemImage*>(p.node("trayToggle"))->imageName(), "Button_Hide.png");
    EXPECT_TRUE(st.tray.combSelected);
    // Exactly one action also rules out a second pulse stacked on the first when the tray returns.
    EXPECT_EQ(p.node("combButton")->numberOfRunningActions(), 1u) << "still pulsing";
}

TEST(ToolPick, NewPickDropsTheOldOneAndPulses) {
    PlayareaSession p(1);
    PlayareaState& st = p.pa->st;
    engine::Node* towel = p.node("towelButton");
    engine::Node* mask = p.node("mask1Button");

    p.tapButton("towelMenu");
    EXPECT_TRUE(st.tray.towelSelected);
    EXPECT_EQ(towel->numberOfRunningActions(), 1u);
    p.s.wait(0.2);
    EXPECT_NEAR(towel->getScaleX(), 1.1f, 0.02f) << "the picked button swells";

    p.s.clearRecords();
    p.tapButton("mask1Menu");
    EXPECT_EQ(p.countRecords(kClick), 1);
    EXPECT_FALSE(st.tray.towelSelected);
    EXPECT_TRUE(st.tray.mask1Selected);
    EXPECT_EQ(towel->numberOfRunningActions(), 0u);
    // Stopping the pulse alone would leave the button at whatever size it had reached, so dropping
    // a tool must also put its scale back to exactly 1.
    EXPECT_EQ(towel->getScaleX(), 1.0f);
    EXPECT_EQ(mask->numberOfRunningActions(), 1u);
    // The pick already gives the face its mask picture, but at opacity 0, so nothing is seen yet.
    EXPECT_EQ(st.face.faceMask->imageName(), "character1_mask2.png");
    EXPECT_EQ(st.face.faceMask->getOpacity(), 0);

    // The same tool again restarts its pulse and stays picked.
    p.s.wait(0.1);
    p.tapButton("mask1Menu");
    EXPECT_TRUE(st.tray.mask1Selected);
    EXPECT_EQ(mask->numberOfRunningActions(), 1u);
    // A pulse that had simply carried on would have the button partly swollen by now; a scale near
    // 1 shows it began again.
    EXPECT_NEAR(mask->getScaleX(), 1.0f, 0.02f);

    // Turning the page drops it.
    p.tapButton("nextPageMenu");
    EXPECT_FALSE(st.tray.mask1Selected);
    EXPECT_EQ(mask->numberOfRunningActions(), 0u);
}

TEST(ToolPick, NapkinMakesTheNoseRun) {
    PlayareaSession p(3);
    p.tapButton("napkinMenu");
    p.s.wait(1.1);
    engine::Sprite* drop = p.pa->st.face.noseDrop;
    EXPECT_FLOAT_EQ(drop->getScaleX(), 0.5f);
    // Exact equality needs the drop to be at rest by 1.1 s; were it still moving, its position
    // would depend on the frame.
    EXPECT_EQ(drop->getPosition(), (engine::Vec2{378, 387}));
    EXPECT_TRUE(p.pa->st.tray.napkinSelected);
    EXPECT_GT(p.pa->st.character.faceSprite->numberOfRunningActions(), 0u) << "the sad face runs";
}

} // namespace
} // namespace vellora::playarea::testing
