// The play area's pure rules: which arrows a page shows, which swipes turn pages, where a turn
// lands, which tool sound a touch starts, and that every character's tray only places what the
// character has.
#include "characters/Profiles.h"
#include "playarea/PlayareaState.h"
#include "playarea/TouchDispatch.h"
#include "playarea/TrayRules.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora::playarea {
namespace {

using gesture::SwipeDirection;

// The last page is an argument, so page 6 keeps its next arrow out of 7 but loses it out of 6. A
// page number outside 1 to last, such as 0 or 8 out of 7, gets neither arrow, and so does a tray
// with a single page.
TEST(TrayRules, ArrowsShowExceptAtTheEnds) {
    struct Case {
        int page, last;
        bool previous, next;
    } cases[] = {
        {1, 7, false, true}, {2, 7, true, true},   {6, 7, true, true},   {7, 7, true, false},
        {6, 6, true, false}, {0, 7, false, false}, {8, 7, false, false}, {1, 1, false, false},
    };
    for (const Case& c : cases) {
        const ArrowPlaces a = arrowsFor(c.page, c.last);
        EXPECT_EQ(a.previous, c.previous) << "page " << c.page << " of " << c.last;
        EXPECT_EQ(a.next, c.next) << "page " << c.page << " of " << c.last;
    }
}

// LEFT pairs with Previous and RIGHT with Next. The height limit is inclusive: a last touch at y
// 150 still turns the page, while 150.5 does not. A vertical swipe or a hidden tray gives None
// even at a height that would otherwise count.
TEST(TrayRules, OnlyLowHorizontalSwipesOverAShownTrayTurnPages) {
    struct Case {
        SwipeDirection direction;
        float lastTouchY;
        bool shown;
        PageTurn turn;
    } cases[] = {
        {SwipeDirection::LEFT, 100, true, PageTurn::Previous},
        {SwipeDirection::RIGHT, 100, true, PageTurn::Next},
        {SwipeDirection::RIGHT, 150, true, PageTurn::Next},
        {SwipeDirection::RIGHT, 150.5f, true, PageTurn::None},
        {SwipeDirection::LEFT, 600, true, PageTurn::None},
        {SwipeDirection::RIGHT, 100, false, PageTurn::None},
        {SwipeDirection::UP, 100, true, PageTurn::None},
        {SwipeDirection::DOWN, 100, true, PageTurn::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swipeTurn(c.direction, c.lastTouchY, c.shown), c.turn)
            << static_cast<int>(c.direction) << " at " << c.lastTouchY << (c.shown ? " shown" : " hidden");
}

// The result is held within 1 and the last page: Next from 7 of 7 stays at 7, and Previous from 1
// stays at 1. None returns the page it was given.
TEST(TrayRules, TurnsStopAtTheFirstAndLastPage) {
    struct Case {
        int page;
        PageTurn turn;
        int last, expected;
    } cases[] = {
        {1, PageTurn::Previous, 7, 1}, {1, PageTurn::Next, 7, 2}, {7, PageTurn::Next, 7, 7},
        {7, PageTurn::Previous, 7, 6}, {6, PageTurn::Next, 6, 6}, {3, PageTurn::None, 6, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(turnedPage(c.page, c.turn, c.last), c.expected) << "from " << c.page;
}

TEST(ToolSounds, FirstSetFlagDecidesTheSoundAndWhetherItLoops) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // own setup. A row sets just the flags it needs on a default state.
        void (*arrange)(PlayareaState&);
        const char* sound; // null: silence
        bool loop;
    } cases[] = {
        {"nothing picked", [](PlayareaState&) {}, nullptr, false},
        {"comb", [](PlayareaState& s) { s.tray.combSelected = true; }, nullptr, false},
        {"towel", [](PlayareaState& s) { s.tray.towelSelected = true; }, "masksound.mp3", true},
        {"razor", [](PlayareaState& s) { s.tray.razorSelected = true; }, "Razzer_Hair.mp3", false},
        {"colour", [](PlayareaState& s) { s.palette.sprayOn = true; }, "spray.mp3", true},
        {"shower beats a tool", [](PlayareaState& s) { s.washing.showerOn = s.tray.dryerSelected = true; },
         "Shower.m4a", true},
        {"curler and straightener share", [](PlayareaState& s) { s.tray.straightenerSelected = true; },
         "hair_curly.mp3", true},
    };
    for (const Case& c : cases) {
        // A fresh state for each row matters because the first set flag wins: a flag left over
        // from an earlier row could hide the one under test.
        PlayareaState st;
        c.arrange(st);
        const ToolSound* s = soundForPick(st);
        // Silence is a null result, both for no pick and for the comb, so these rows must leave
        // the loop before the pointer is read.
        if (!c.sound) {
            EXPECT_EQ(s, nullptr) << c.name;
            continue;
        }
        // A fatal check, since the next two lines read through the pointer. It ends the whole
        // test, so later rows do not run after it fails.
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_STREQ(s->sound, c.sound) << c.name;
        EXPECT_EQ(s->loop, c.loop) << c.name;
    }
}

TEST(Profiles, EveryTrayPagePlacesOnlyWhatTheCharacterHas) {
    using characters::SlotKind;
    using characters::TrayItem;
    // Maps an accessory button to the slot kind it needs. Other items return false and leave the
    // kind untouched, so a new accessory button needs its own case here or its slot goes
    // unchecked.
    auto slotFor = [](TrayItem item, SlotKind& kind) {
        switch (item) {
        case TrayItem::CapButton:
            kind = SlotKind::Cap;
            return true;
        case TrayItem::ShirtButton:
            kind = SlotKind::Shirt;
            return true;
        case TrayItem::GlassesButton:
            kind = SlotKind::Glasses;
            return true;
        case TrayItem::ScarfButton:
            kind = SlotKind::Neck;
            return true;
        case TrayItem::HairbandButton:
            kind = SlotKind::Hairband;
            return true;
        case TrayItem::EarringsButton:
            kind = SlotKind::Earrings;
            return true;
        default:
            return false;
        }
    };
    for (int n = 1; n <= 4; ++n) {
        const characters::CharacterProfile& p = characters::profile(n);
        for (std::size_t page = 0; page < p.pages.size(); ++page) {
            bool hasEditButtons = false;
            for (const characters::TrayPlacement& placed : p.pages[page].items) {
                // This must come before the skip below: the edit buttons have no slot kind, so the
                // loop would move on without noting them.
                hasEditButtons |= placed.item == TrayItem::EditButtons;
                SlotKind kind{};
                if (!slotFor(placed.item, kind)) continue;
                bool found = false;
                for (const characters::AccessorySlot& s : p.slots) found |= s.kind == kind;
                EXPECT_TRUE(found) << "character " << n << " page " << page + 1
                                   << " places a button it lacks";
            }
            // Page numbers start at 1 while the vector starts at 0, hence the added one. Equality
            // checks both directions: a dress-up page must have the edit buttons, and another page
            // must not.
            EXPECT_EQ(hasEditButtons, p.isDressUpPage(static_cast<int>(page) + 1))
                << "character " << n << " page " << page + 1;
        }
    }
}

} // namespace
} // namespace vellora::playarea
