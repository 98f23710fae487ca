/*
 * Works out from plain numbers where a dragged strip may rest and whether a release is a tap,
 * keeping no state between calls; the snap and fling rules share the same two limits.
 */
#include "kit/ScrollRules.h"

#include <algorithm>

namespace vellora::kit {

namespace {
constexpr float kFlingThreshold = 10.0f;
constexpr float kFlingFactor = 3.0f;
constexpr float kTapSlop = 15.0f;
} // namespace

Band dragBand(float originY, float itemHeight) {
    return {originY - itemHeight / 2, originY + itemHeight / 2};
}

Band releaseBand(float originY, float itemHeight) {
    return {originY - itemHeight, originY + itemHeight};
}

Snap snapAfterRelease(float menuX, float halfWidth, float winWidth) {
    const float leftAligned = halfWidth;
    const float rightAligned = winWidth - halfWidth;
    // A wide strip (halfWidth 500, window 768) has limits 268 and 500, so menuX 520 gives
    // PreviousPage; a narrow one (halfWidth 200) has 200 and 568, so 600 gives NextPage.
    const float low = std::min(leftAligned, rightAligned);
    const float high = std::max(leftAligned, rightAligned);
    if (menuX > high) return high == leftAligned ? Snap::PreviousPage : Snap::NextPage;
    if (menuX < low) return low == leftAligned ? Snap::PreviousPage : Snap::NextPage;
    return Snap::None;
}

bool isFling(float lastDeltaX) {
    return lastDeltaX > kFlingThreshold || lastDeltaX < -kFlingThreshold;
}

float flingTargetX(float menuX, float lastDeltaX) {
    return menuX - kFlingFactor * lastDeltaX;
}

float flingRestX(float menuX, float lastDeltaX, float halfWidth, float winWidth) {
    const float leftAligned = halfWidth;
    const float rightAligned = winWidth - halfWidth;
    return std::clamp(flingTargetX(menuX, lastDeltaX), std::min(leftAligned, rightAligned),
                      std::max(leftAligned, rightAligned));
}

TapOutcome tapOutcome(float beganX, float movedX, float endedX) {
    if (movedX > beganX && endedX - beganX < kTapSlop) return {true, true};
    if (movedX < beganX && (endedX == beganX || beganX - endedX < kTapSlop)) return {true, true};
    // With no sideways drag step recorded the item still fires, but the spawn point keeps its
    // earlier value.
    if (movedX == beganX) return {true, false};
    return {};
}

} // namespace vellora::kit
