/*
 * Follows one touch at a time: the start point, start time and moved flag are kept from touch-down
 * until the release, where classifyRelease picks a swipe, a long tap or a tap attempt. Tap
 * attempts are not reported at once. They add to a count that a delayed resolver reads, together
 * with the moved flag and the last end point, and then clears. Subclasses see the outcome through
 * the virtual callbacks.
 */
#include "gesture/GestureLayer.h"

#include "engine/director.h"
#include "engine/inspect.h"

namespace gesture {

namespace {

constexpr const char* kResolverKey = "gestureTapResolver";

std::int64_t nowMillis() {
    return clockMillis(engine::Director::get().now());
}

} // namespace

GestureLayer::GestureLayer() = default;

void GestureLayer::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    const engine::Vec2 point = convertTouchToNodeSpace(touches.front());
    moved_ = false;
    startMillis_ = nowMillis();
    startPoint_ = point;
    onTouchDownAt(point);
    onTouchDown(touches);
}

void GestureLayer::onTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    const engine::Vec2 point = convertTouchToNodeSpace(touches.front());
    moved_ = true;
    currentPoint_ = point;
    onDragAt(point);
    onDrag(touches);
}

void GestureLayer::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    const engine::Vec2 point = convertTouchToNodeSpace(touches.front());
    const std::int64_t elapsed = nowMillis() - startMillis_;
    endPoint_ = point;

    const Release release =
        classifyRelease(startPoint_, endPoint_, elapsed, engine::Director::get().getWinSize());
    switch (release.kind) {
    case ReleaseKind::Swipe:
        onSwipe(release.direction, release.distance, release.speed);
        break;
    case ReleaseKind::LongTap:
        onLongTap(endPoint_);
        break;
    case ReleaseKind::TapAttempt:
        // Only the first attempt starts the timer, so a second release does not extend the wait:
        // releases at 0 and 0.2 s are settled together at about 0.25 s, as a double tap.
        if (tapCount_ == 0)
            scheduleOnce(
                kResolverKey, [this](float) { resolveTaps(); }, kTapResolveDelay);
        ++tapCount_;
        break;
    }
    onTouchUpAt(point);
    onTouchUp(touches);
}

void GestureLayer::onTouchesCancelled(const Touches& touches) {
    if (touches.empty()) return;
    const engine::Vec2 point = convertTouchToNodeSpace(touches.front());
    onTouchUpAt(point);
    onTouchUp(touches);
}

void GestureLayer::resolveTaps() {
    unschedule(kResolverKey);
    const int count = tapCount_;
    // Zeroed before the callbacks are made, so an attempt counted from here on starts a new
    // resolver.
    tapCount_ = 0;
    if (count == 1) {
        if (!moved_) onTap(endPoint_);
    } else if (count == 2) {
        onDoubleTap(endPoint_);
    }
}

void GestureLayer::inspectState(engine::StateWriter& out) const {
    out.number("tapCount", tapCount_);
    out.boolean("moved", moved_);
}

} // namespace gesture
