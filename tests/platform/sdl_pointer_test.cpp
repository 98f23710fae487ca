// The desktop's pointers as touches: the mouse finger, the mirrored pinch of the right button,
// touch-screen fingers and their ids.
#include "sdl/pointer_touches.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::sdl::MouseButton;
using engine::sdl::PointerTouches;
using engine::sdl::TouchSet;

// "began 0@110,100 1@90,100; moved ..." — one readable line per call.
std::string text(const std::vector<TouchSet>& sets) {
    // Indexed by the numeric value of the phase, so the order here must match the order of the
    // enumerators.
    static const char* const kPhase[] = {"began", "moved", "ended", "cancelled"};
    std::ostringstream out;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // Sets are joined by "; ", and no sets at all give an empty string, which the tests read
        // as "nothing was sent".
        out << (i ? "; " : "") << kPhase[static_cast<int>(sets[i].phase)];
        for (const auto& t : sets[i].touches) out << " " << t.id << "@" << t.x << "," << t.y;
    }
    return out.str();
}

TEST(PointerTouches, TheLeftButtonIsOneFinger) {
    PointerTouches p;
    EXPECT_EQ(text(p.mouseMove(5, 5)), ""); // hovering touches nothing
    EXPECT_EQ(text(p.mouseDown(MouseButton::Left, 10, 20)), "began 0@10,20");
    EXPECT_EQ(text(p.mouseMove(15, 25)), "moved 0@15,25");
    EXPECT_EQ(text(p.mouseUp(MouseButton::Left, 16, 26)), "ended 0@16,26");
    EXPECT_FALSE(p.anyDown());
}

// The second finger is the first one reflected through the point where the button went down. With
// that point at 100,100, a pointer at 120,110 puts the other finger at 200 - 120 = 80 and 200 -
// 110 = 90.
TEST(PointerTouches, TheRightButtonPinchesTwoFingersMirroredAboutWhereItWentDown) {
    PointerTouches p;
    EXPECT_EQ(text(p.mouseDown(MouseButton::Right, 100, 100)), "");
    // Three units from the start sends nothing, while ten units on the next line begins both
    // touches.
    EXPECT_EQ(text(p.mouseMove(103, 100)), ""); // not yet apart enough to pinch
    EXPECT_EQ(text(p.mouseMove(110, 100)), "began 0@110,100 1@90,100");
    EXPECT_EQ(text(p.mouseMove(120, 110)), "moved 0@120,110 1@80,90");
    EXPECT_EQ(text(p.mouseDown(MouseButton::Left, 1, 1)), ""); // the other button waits its turn
    EXPECT_EQ(text(p.mouseUp(MouseButton::Left, 1, 1)), "");
    EXPECT_EQ(text(p.mouseUp(MouseButton::Right, 130, 100)), "ended 0@130,100 1@70,100");
    EXPECT_FALSE(p.anyDown());

    EXPECT_EQ(text(p.mouseDown(MouseButton::Right, 50, 50)), "");
    EXPECT_EQ(text(p.mouseUp(MouseButton::Right, 52, 50)), ""); // a right click alone sends nothing
    // The left button works again once the right one is up, even though no pinch had begun.
    EXPECT_EQ(text(p.mouseDown(MouseButton::Left, 7, 8)), "began 0@7,8");
}

// The system's finger ids can be any number, even negative, and are mapped to small touch ids
// shared with the mouse. Lifting 1001 frees id 0, which finger 55 then takes, while -7 keeps its
// 2.
TEST(PointerTouches, ScreenFingersGetTheLowestFreeIds) {
    PointerTouches p;
    EXPECT_EQ(text(p.fingerDown(1001, 1, 1)), "began 0@1,1");
    EXPECT_EQ(text(p.mouseDown(MouseButton::Left, 2, 2)), "began 1@2,2");
    EXPECT_EQ(text(p.fingerDown(-7, 3, 3)), "began 2@3,3");
    EXPECT_EQ(text(p.fingerDown(1001, 9, 9)), ""); // already down
    EXPECT_EQ(text(p.fingerUp(1001, 4, 4)), "ended 0@4,4");
    EXPECT_EQ(text(p.fingerMove(1001, 5, 5)), ""); // gone
    EXPECT_EQ(text(p.fingerDown(55, 6, 6)), "began 0@6,6");
    EXPECT_EQ(text(p.fingerMove(-7, 8, 8)), "moved 2@8,8");
}

// The screen finger holds id 0, so the pinch gets 1 and 2. Moves and releases that arrive after
// the cancel find no touch and send nothing, and the same system finger can then start anew.
TEST(PointerTouches, CancellingEndsEveryTouchWhereItLastWas) {
    PointerTouches p;
    p.fingerDown(3, 1, 1);
    p.mouseDown(MouseButton::Right, 100, 100);
    p.mouseMove(120, 100);
    EXPECT_EQ(text(p.cancelAll()), "cancelled 0@1,1 1@120,100 2@80,100");
    EXPECT_EQ(text(p.cancelAll()), "");
    EXPECT_EQ(text(p.mouseMove(130, 100)), "");
    EXPECT_EQ(text(p.mouseUp(MouseButton::Right, 130, 100)), "");
    EXPECT_EQ(text(p.fingerUp(3, 1, 1)), "");
    EXPECT_EQ(text(p.fingerDown(3, 2, 2)), "began 0@2,2");
}

} // namespace
