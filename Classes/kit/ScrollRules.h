// The pure rules of the paged scroll kit (QuenScroll, QuenScrollingMenu): which touches count as
// being on a strip, where a released strip comes to rest, how far a flick coasts, and when a press
// on a strip item counts as a tap rather than the start of a drag.
//
// All values are scene coordinates (design units, y up). Nothing here touches a node, so the
// rules are tested on their own and the kit classes only apply them.
#pragma once

namespace vellora::kit {

// A horizontal band of the screen, open at both edges: a point exactly on an edge is outside.
struct Band {
    float low = 0;
    float high = 0;
    bool contains(float y) const { return low < y && y < high; }
};

// While the finger moves, it drags the strip only inside half an item height of the strip's
// centre line.
Band dragBand(float originY, float itemHeight);
// A release may fling the strip anywhere within a whole item height of its centre line.
Band releaseBand(float originY, float itemHeight);

// Where a released strip has to go back to.
enum class Snap {
    None,         // it rests where it is (and may fling)
    PreviousPage, // back to its start: the strip's left end at the window's left edge
    NextPage,     // the strip's right end at the window's right edge
};

// The strip's menu is centred at `menuX`; the strip is 2 x `halfWidth` wide.
//
// A strip at least as wide as the window must always cover it: once its left end has come into
// the window it goes back to the start, once its right end has come in it goes to the right
// edge. A strip narrower than the window would get both answers at once and bounce from edge
// to edge on every release, so for it the rule turns round: it may rest anywhere it is wholly
// visible, and once one of its ends has left the window it is brought back to that edge. Both
// cases are one rule: keep the centre between the left-aligned and the right-aligned place.
Snap snapAfterRelease(float menuX, float halfWidth, float winWidth);

// A release whose last drag step moved more than 10 units sideways coasts on.
bool isFling(float lastDeltaX);
// The coast carries the strip three more of those steps in the direction it was going.
// `lastDeltaX` is the previous touch x minus the current one, so a drag to the right is negative.
float flingTargetX(float menuX, float lastDeltaX);
// Where a fling comes to rest: its target, held between the places the strip may rest at (see
// snapAfterRelease), so a fling near an end stops at that end instead of leaving a gap.
float flingRestX(float menuX, float lastDeltaX, float halfWidth, float winWidth);

// What a release on a strip item does.
struct TapOutcome {
    bool fires = false;             // the item's callback runs
    bool updatesSpawnPoint = false; // getposX / getposY take the release point
};
// `movedX` is the x of the menu's last drag step, which carries over from earlier touches.
// The item fires when the finger ends less than 15 units sideways from where it went down,
// judged by the direction of that last step; a drag of 15 or more does not press it.
TapOutcome tapOutcome(float beganX, float movedX, float endedX);

} // namespace vellora::kit
