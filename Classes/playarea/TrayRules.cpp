/*
 * Plain functions of their arguments that decide arrows, swipe turns and target pages for the
 * tray.
 */
#include "playarea/TrayRules.h"

namespace vellora::playarea {

// With three pages, page 1 gives only next, page 2 both and page 3 only previous; a single page
// gives neither.
ArrowPlaces arrowsFor(int page, int lastPage) {
    if (page < 1 || page > lastPage) return {};
    return {page != 1, page != lastPage};
}

PageTurn swipeTurn(gesture::SwipeDirection direction, float lastTouchY, bool trayShown) {
    if (lastTouchY > kSwipeTrayTop || !trayShown) return PageTurn::None;
    switch (direction) {
    case gesture::SwipeDirection::LEFT:
        return PageTurn::Previous;
    case gesture::SwipeDirection::RIGHT:
        return PageTurn::Next;
    default:
        return PageTurn::None;
    }
}

int turnedPage(int page, PageTurn turn, int lastPage) {
    if (turn == PageTurn::Previous && page > 1) return page - 1;
    if (turn == PageTurn::Next && page < lastPage) return page + 1;
    return page;
}

} // namespace vellora::playarea
