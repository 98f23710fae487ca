// GestureLayer: a layer that turns raw touch sets into touch-down, drag and touch-up callbacks
// and recognises tap, double tap, long tap and swipe (GestureRules.h has the thresholds). The
// play-area screens derive from it.
//
// Contract
// - The layer takes touch sets (all-at-once mode) once touch is enabled; the engine's
//   onTouchesBegan/Moved/Ended/Cancelled are the layer's own and final. Subclasses override the
//   callbacks below, which all do nothing by default.
// - Points are the first touch of the set in this layer's node space (design units, y up).
// - Touch-down: the moved flag clears and the start time and point are taken from the engine's
//   clock; then onTouchDownAt(point), then onTouchDown(touches).
//   Drag: the moved flag is set; onDragAt(point), then onDrag(touches).
//   Touch-up: the release is classified (a swipe, a long tap at the end point, or a tap
//   attempt); then onTouchUpAt(point), then onTouchUp(touches). A gesture callback made at
//   touch-up (swipe, long tap) comes before those two.
// - Tap attempts are counted; the first one starts a resolver 0.25 s later on the engine clock.
//   It calls onTap(end point) for one attempt unless the finger moved during the last touch,
//   onDoubleTap(end point) for two, nothing for more, and starts the count again.
// - A cancelled touch ends like a touch-up without any gesture: onTouchUpAt, then onTouchUp.
// - Everything runs on the frame-loop thread; the resolver is a scheduled callback of this
//   node, so it stops with the node's other callbacks when the screen goes away.
#pragma once

#include "gesture/GestureRules.h"

#include "engine/layer.h"

#include <cstdint>
#include <vector>

namespace gesture {

using Touches = std::vector<engine::Touch*>;

class GestureLayer : public engine::Layer {
public:
    GestureLayer();
    const char* typeName() const override { return "GestureLayer"; }

    // The whole touch set (the play areas work with these).
    virtual void onTouchDown(const Touches&) {}
    virtual void onDrag(const Touches&) {}
    virtual void onTouchUp(const Touches&) {}
    // The first touch only, as a point.
    virtual void onTouchDownAt(engine::Vec2) {}
    virtual void onDragAt(engine::Vec2) {}
    virtual void onTouchUpAt(engine::Vec2) {}
    // Gestures.
    virtual void onTap(engine::Vec2) {}
    virtual void onDoubleTap(engine::Vec2) {}
    virtual void onLongTap(engine::Vec2) {}
    // distance in design units, speed in design units per millisecond.
    virtual void onSwipe(SwipeDirection, float /*distance*/, float /*speed*/) {}

    void onTouchesBegan(const Touches& touches) final;
    void onTouchesMoved(const Touches& touches) final;
    void onTouchesEnded(const Touches& touches) final;
    void onTouchesCancelled(const Touches& touches) final;

    // For tests and the scene dump.
    int pendingTapCount() const { return tapCount_; }
    bool fingerMoved() const { return moved_; }
    void inspectState(engine::StateWriter& out) const override;

private:
    void resolveTaps();

    bool moved_ = false;
    int tapCount_ = 0;
    std::int64_t startMillis_ = 0;
    engine::Vec2 startPoint_;
    engine::Vec2 currentPoint_;
    engine::Vec2 endPoint_;
};

} // namespace gesture
