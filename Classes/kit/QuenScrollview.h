// The paged scroll kit: strips of image buttons that the player drags sideways.
//
// QuenScroll is a full-window layer holding one QuenScrollingMenu laid out as a row. It watches
// every single touch first (targeted, priority -150, never swallowing), so the menu and the
// screen below still get them: a drag inside the strip's band moves the row with the finger, a
// quick release flings it on, and every release anywhere brings a row that left its place back
// into the window. A strip narrower than the window rests wherever it is wholly visible; see
// kit/ScrollRules.h for the rest rule.
//
// QuenScrollingMenu is an ordinary menu (menu priority, swallowing the touches it claims) whose
// items fire only when the finger ends less than 15 units sideways from where it went down, so
// dragging the strip does not press its buttons. It records where a firing item was released
// in getposX / getposY (the decoration screen spawns stickers there).
//
// Units are scene coordinates (design units, y up). Objects come from create...(), as engine
// nodes do; the caller adds the strip to its layer, which then owns it.
#pragma once

#include "kit/ScrollRules.h"

#include "engine/layer.h"
#include "engine/menu.h"

#include <vector>

namespace vellora::kit {

// Where the finger was last lifted from a strip item that fired (scene coordinates, 0 at start).
extern float getposX;
extern float getposY;

enum SlideDirection {
    kSlideVertical = 0,   // accepted by the interface, not supported: create() gives no strip
    kSlideHorizontal = 1, // the only kind the game builds
};

class QuenScrollingMenu : public engine::Menu {
public:
    // A menu holding `items` (null items are skipped); null when it cannot be made.
    static engine::RefPtr<QuenScrollingMenu>
    createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items);
    const char* typeName() const override { return "QuenScrollingMenu"; }
    void inspectState(engine::StateWriter& out) const override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    float beganX = 0;
    float movedX = 0; // x of the last drag step; kept from one touch to the next
    float endedX = 0;

protected:
    QuenScrollingMenu() = default;
};

class QuenScroll : public engine::Layer {
public:
    // A strip of `items` with `gap` units between neighbours, its row centred on `position.y`
    // and starting at the window's left edge. Null for an empty list or a vertical strip.
    static engine::RefPtr<QuenScroll> create(const std::vector<engine::RefPtr<engine::MenuItem>>& items,
                                             int gap, engine::Vec2 position, SlideDirection direction);
    const char* typeName() const override { return "QuenScroll"; }
    void inspectState(engine::StateWriter& out) const override;

    // Shows (false) or hides (true) the row.
    void applyHidden(bool hidden);
    // Off: the row can neither be dragged nor pressed; releases still bring it back into place.
    void touchOff(bool off);
    // Back to the start place, landing on the next frame.
    void resetPosition();
    // 0.1 s slides: the row's right end to the window's right edge / its left end to the left.
    void moveToNextPage();
    void moveToPreviousPage();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    QuenScrollingMenu* menu = nullptr;
    engine::Vec2 origin;
    int direction = kSlideHorizontal;
    float itemWidth = 0, itemHeight = 0;
    float gap = 0;
    float count = 0;
    float halfWidth = 0;
    kit::Band band;
    engine::Vec2 lastTouch;
    engine::Vec2 lastDelta;
    bool touchDisabled = false;
    bool onStrip = false;

protected:
    QuenScroll() = default;
    bool init(const std::vector<engine::RefPtr<engine::MenuItem>>& items, int gap, engine::Vec2 position,
              SlideDirection direction);
    void slideMenuTo(float x, float seconds);
};

} // namespace vellora::kit
