/*
 * Shows a horizontal row of menu items that can be dragged, flung and tapped. QuenScroll owns the
 * position: it moves its child QuenScrollingMenu along x and, on release, snaps it to an end or
 * lets it fling. The menu handles the highlight and decides at release whether the touch was a
 * tap. init() must succeed before anything else is called, because it sets the menu pointer the
 * other methods use.
 */
#include "kit/QuenScrollview.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/inspect.h"
#include "engine/log.h"

namespace vellora::kit {

// Where the finger lifted on the last tap whose outcome asked for it; set before the item's
// callback runs, so the callback can read it.
float getposX = 0;
float getposY = 0;

using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

// The menu's own complaint when a touch phase arrives that it never claimed; it names this
// file and line as the engine's assertion messages do, and the menu carries on.
#define QUEN_INVALID_STATE(what)                                                                             \
    engine::log("QuenScrollview.cpp:%d: [Menu " what "] -- invalid state", __LINE__)

namespace {

constexpr int kScrollPriority = -150;
constexpr float kPageSlideSeconds = 0.1f;
constexpr float kResetSeconds = 0.001f;
constexpr float kFlingSeconds = 0.2f;

float winWidth() {
    return engine::Director::get().getWinSize().width;
}
float winHeight() {
    return engine::Director::get().getWinSize().height;
}

} // namespace

// ---- QuenScrollingMenu

RefPtr<QuenScrollingMenu>
QuenScrollingMenu::createWithArray(const std::vector<RefPtr<engine::MenuItem>>& items) {
    RefPtr<QuenScrollingMenu> menu(new QuenScrollingMenu());
    for (const auto& item : items)
        if (item) menu->addItem(item);
    return menu;
}

void QuenScrollingMenu::inspectState(engine::StateWriter& out) const {
    out.number("beganX", beganX);
    out.number("movedX", movedX);
    out.number("endedX", endedX);
}

bool QuenScrollingMenu::onTouchBegan(Touch* touch) {
    beganX = touch->getLocation().x;
    return Menu::onTouchBegan(touch);
}

void QuenScrollingMenu::onTouchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) {
        QUEN_INVALID_STATE("ccTouchMoved");
        return;
    }
    movedX = touch->getLocation().x;
    engine::MenuItem* item = itemForTouch(touch);
    // Highlights change only when the finger crosses to another item; `item` is null when it is
    // over none.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void QuenScrollingMenu::onTouchEnded(Touch* touch) {
    if (state_ != State::TrackingTouch) {
        QUEN_INVALID_STATE("ccTouchEnded");
        return;
    }
    const Vec2 end = touch->getLocation();
    endedX = end.x;
    RefPtr<engine::MenuItem> item = std::move(selectedItem_);
    // The menu is back to waiting before the callback runs, so it no longer tracks this touch
    // whatever the callback does.
    state_ = State::Waiting;
    if (!item) return;
    item->unselected();
    const kit::TapOutcome outcome = kit::tapOutcome(beganX, movedX, endedX);
    if (outcome.updatesSpawnPoint) {
        getposX = end.x;
        getposY = end.y;
    }
    // The item's callback may rebuild the screen; `item` keeps the button alive meanwhile.
    if (outcome.fires) item->activate();
}

void QuenScrollingMenu::onTouchCancelled(Touch*) {
    if (state_ != State::TrackingTouch) {
        QUEN_INVALID_STATE("ccTouchCancelled");
        return;
    }
    // A cancelled touch drops the highlight but never activates the item.
    RefPtr<engine::MenuItem> item = std::move(selectedItem_);
    state_ = State::Waiting;
    if (item) item->unselected();
}

// ---- QuenScroll

RefPtr<QuenScroll> QuenScroll::create(const std::vector<RefPtr<engine::MenuItem>>& items, int gap,
                                      Vec2 position, SlideDirection direction) {
    RefPtr<QuenScroll> scroll(new QuenScroll());
    if (!scroll->init(items, gap, position, direction)) return nullptr;
    return scroll;
}

bool QuenScroll::init(const std::vector<RefPtr<engine::MenuItem>>& items, int gapUnits, Vec2 position,
                      SlideDirection slide) {
    if (slide != kSlideHorizontal) {
        engine::log("QuenScroll: only horizontal strips are supported (direction %d)",
                    static_cast<int>(slide));
        return false;
    }
    origin = position;
    direction = slide;
    gap = static_cast<float>(gapUnits);

    std::vector<RefPtr<engine::MenuItem>> row;
    for (const auto& item : items) {
        if (!item) continue;
        // The last item's size stands for all: the strips are rows of same-sized pictures.
        itemWidth = winWidth() / 768 * item->getContentSize().width;
        // Sizes are taken relative to a 768 x 1024 window: in a window 2048 high, an item 100 high
        // counts as 200.
        itemHeight = winHeight() / 1024 * item->getContentSize().height;
        row.push_back(item);
    }
    if (row.empty()) {
        engine::log("QuenScroll: a strip needs at least one item");
        return false;
    }
    count = static_cast<float>(row.size());
    RefPtr<QuenScrollingMenu> strip = QuenScrollingMenu::createWithArray(row);
    if (!strip) return false;
    // A plain pointer: `strip` keeps the menu alive until addChild() below makes this node its
    // owner.
    menu = strip.get();
    menu->setName("menu");

    // One gap is counted per item, one more than lies between them. Five items 200 wide with a gap
    // of 20 give (1000 + 100) / 2 = 550, the menu's x at the start of the row.
    halfWidth = (count * itemWidth + gap * count) / 2;
    menu->alignItemsHorizontallyWithPadding(gap);
    menu->setPosition(halfWidth, origin.y);
    addChild(strip);

    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kScrollPriority);
    // Touches are not swallowed, so the items in the menu can still receive the same touch.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void QuenScroll::inspectState(engine::StateWriter& out) const {
    out.point("origin", origin);
    out.number("halfWidth", halfWidth);
    out.number("itemWidth", itemWidth);
    out.number("itemHeight", itemHeight);
    out.point("lastDelta", lastDelta);
    out.boolean("touchDisabled", touchDisabled);
    out.boolean("onStrip", onStrip);
}

void QuenScroll::applyHidden(bool hidden) {
    menu->setVisible(!hidden);
}

void QuenScroll::touchOff(bool off) {
    // Both halves are needed: this stops taps on the items, while the flag stops dragging in
    // onTouchMoved().
    menu->setTouchEnabled(!off);
    touchDisabled = off;
}

void QuenScroll::slideMenuTo(float x, float seconds) {
    // An earlier slide or fling still running would pull the row against the new move.
    menu->stopAllActions();
    menu->runAction(engine::MoveTo::create(seconds, {x, origin.y}));
}

void QuenScroll::resetPosition() {
    slideMenuTo(halfWidth, kResetSeconds);
}

void QuenScroll::moveToNextPage() {
    // This lines the row's end up with the window's right edge: with halfWidth 550 in a window 768
    // wide, the menu goes to x 218.
    slideMenuTo(winWidth() - halfWidth, kPageSlideSeconds);
}

void QuenScroll::moveToPreviousPage() {
    slideMenuTo(halfWidth, kPageSlideSeconds);
}

bool QuenScroll::onTouchBegan(Touch* touch) {
    const Vec2 p = touch->getLocation();
    band = kit::dragBand(origin.y, itemHeight);
    // The touch is claimed wherever it lands, and only this flag lets it drag the row.
    if (band.contains(p.y)) onStrip = true;
    lastTouch = p;
    return true;
}

void QuenScroll::onTouchMoved(Touch* touch) {
    if (touchDisabled || !onStrip) return;
    const Vec2 p = touch->getLocation();
    // Previous point minus current, so a drag to the left gives a positive x; onTouchEnded() uses
    // the last one to judge a fling.
    lastDelta = lastTouch - p;
    band = kit::dragBand(origin.y, itemHeight);
    if (!band.contains(p.y)) return;
    menu->setPositionX(menu->getPositionX() + (p.x - lastTouch.x));
    // The point advances only inside the band. If the finger leaves at x 300 and returns at 340,
    // the row catches up by 40 in one step.
    lastTouch = p;
}

void QuenScroll::onTouchEnded(Touch* touch) {
    const Vec2 p = touch->getLocation();
    band = kit::releaseBand(origin.y, itemHeight);
    // Snapping comes first: a fling is considered only when the row needs no snap and the finger
    // lifts inside the release band.
    switch (kit::snapAfterRelease(menu->getPositionX(), halfWidth, winWidth())) {
    case kit::Snap::PreviousPage:
        moveToPreviousPage();
        break;
    case kit::Snap::NextPage:
        moveToNextPage();
        break;
    case kit::Snap::None:
        if (band.contains(p.y) && kit::isFling(lastDelta.x)) {
            menu->stopAllActions();
            const Vec2 target{kit::flingRestX(menu->getPositionX(), lastDelta.x, halfWidth, winWidth()),
                              menu->getPositionY()};
            // The easing runs a little past the target and settles back.
            menu->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kFlingSeconds, target)));
        }
        break;
    }
    // Without this reset, a plain tap could fling the row with the last drag's movement, and a
    // touch begun off the strip could drag it.
    lastDelta = {0, 0};
    onStrip = false;
}

// A touch the platform took away ends like a release, so the row never stays out of place.
void QuenScroll::onTouchCancelled(Touch* touch) {
    onTouchEnded(touch);
}

} // namespace vellora::kit
