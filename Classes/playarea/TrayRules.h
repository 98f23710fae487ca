// The pure rules of the tool tray, free of any scene: which arrows a page shows, where a page
// turn lands and which swipes turn pages.
#pragma once

#include "gesture/GestureRules.h"

namespace vellora::playarea {

inline constexpr float kSwipeTrayTop = 150; // swipes ending higher than this never turn pages

struct ArrowPlaces {
    bool previous = false; // at (630, 230)
    bool next = false;     // at (730, 230)
};

// A page outside 1 ... lastPage shows no arrow.
ArrowPlaces arrowsFor(int page, int lastPage);

enum class PageTurn { None, Previous, Next };

// The turn a finished swipe asks for: LEFT (finger moved right) goes back, RIGHT forward, only
// while the tray is shown and the last touch of the swipe was at most kSwipeTrayTop high.
PageTurn swipeTurn(gesture::SwipeDirection direction, float lastTouchY, bool trayShown);

// The page a turn lands on; the first and last pages stay where they are.
int turnedPage(int page, PageTurn turn, int lastPage);

} // namespace vellora::playarea
