/*
 * Turns and animates the long strands for the comb, curling iron, straightener and dryer. The comb
 * marks strands in combCatch(), turns the marked ones in combStep() and forgets them in
 * releaseComb(). The irons and the dryer run per-strand loops from styles_, which are built from
 * the current strand colours and so must be rebuilt after a colour change. The tools share the
 * recorded strand angles and curled flags, and drag steps rely on groomingStep() having placed the
 * probes first.
 */
#include "playarea/HairStyling.h"

#include "playarea/CombRules.h"
#include "playarea/DryerSectors.h"
#include "playarea/Playarea.h"

#include "engine/sprite.h"

#include <algorithm>

namespace vellora::playarea {

// If several modes are on, the dryer wins, then the straightener; with none on, nothing is built.
void HairStyling::Curly_Stright_Blow_Animation() {
    const PlayareaState& st = pa_.st;
    if (st.tray.dryerMode == 1)
        styles_.build(StyleFamily::Blow, st.hair.strandColour);
    else if (st.tray.straightenerMode == 1)
        styles_.build(StyleFamily::Straight, st.hair.strandColour);
    else if (st.tray.curlerMode == 1)
        styles_.build(StyleFamily::Curl, st.hair.strandColour);
}

// ---- comb

void HairStyling::combCatch() {
    PlayareaState& st = pa_.st;
    std::vector<bool> under(st.hair.longStrands.size());
    for (std::size_t i = 0; i < under.size(); ++i) under[i] = pa_.hair.underFinger(i);
    catchStrands(under, st.hair.combGrab, st.hair.combGrabCount);
}

Step HairStyling::combStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    const float along = combAngle(st.touch.lastDragPoint, st.touch.touchDownPoint);
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i) {
        if (st.hair.combGrab[i] != 1 || !st.hair.longStrands[i]) continue;
        engine::Sprite* strand = st.hair.longStrands[i];
        // The direction is measured from the touch-down point, not from the previous step. For a
        // strand at 180 and a drag straight right, 180 + (90 - 180) gives 90, and holding that
        // direction then adds 0.
        strand->setRotation(strand->getRotation() + (along - st.hair.strandAngle[i]));
        st.hair.strandAngle[i] = strand->getRotation();
    }
    return Step::Continue;
}

// The running catch count is kept on purpose of the rule in catchStrands(), which counts across
// touches; reset() is what clears it.
void HairStyling::releaseComb() {
    std::fill(pa_.st.hair.combGrab.begin(), pa_.st.hair.combGrab.end(), 0);
}

// ---- curling iron and straightener

void HairStyling::curlOrStraighten(StyleFamily family, int curled) {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    // The build picks its family from the tool modes, so the iron's mode must already be on here.
    // Clearing the flag limits it to one build per request.
    if (st.hair.hairAnimPending) {
        Curly_Stright_Blow_Animation();
        st.hair.hairAnimPending = false;
    }
    pa_.reactions.once(st.reactions.happyLatch, &Reactions::HappyAnimation);
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i) {
        engine::Sprite* strand = st.hair.longStrands[i];
        if (!strand) continue;
        // A strand the iron leaves keeps the frame it shows.
        strand->stopAllActions();
        // Strands still under the finger have just been stopped too, so their loop starts again on
        // each drag step.
        if (!pa_.hair.underFinger(i)) continue;
        if (engine::RepeatForever* loop = styles_.of(family, i)) strand->runAction(loop);
        st.hair.strandCurled[i] = curled;
    }
}

Step HairStyling::curlerStep() {
    curlOrStraighten(StyleFamily::Curl, 1);
    return Step::Continue;
}

Step HairStyling::straightenerStep() {
    curlOrStraighten(StyleFamily::Straight, 0);
    return Step::Continue;
}

// ---- hair dryer

void HairStyling::blow(bool animate) {
    PlayareaState& st = pa_.st;
    const std::size_t n = st.hair.longStrands.size();
    auto loop = [&](std::size_t i) {
        if (!animate) return;
        if (engine::RepeatForever* l = styles_.of(StyleFamily::Blow, i)) st.hair.longStrands[i]->runAction(l);
    };

    const bool overHead =
        st.touch.largeProbeDot && st.touch.headZone &&
        st.touch.largeProbeDot->boundingBox().intersectsRect(st.touch.headZone->boundingBox());
    if (overHead) {
        std::vector<engine::Vec2> roots(n);
        for (std::size_t i = 0; i < n; ++i) roots[i] = st.hair.longStrands[i]->getPosition();
        const std::vector<std::optional<FanTurn>> turns = fanTurns(roots, st.touch.touchPoint);
        for (std::size_t i = 0; i < n; ++i) {
            // In the quadrant starting at 0, nine strands take 0 to 90 in steps of 11.25; the
            // tenth gets no turn and the eleventh starts at 0 again. A strand without a turn keeps
            // its tint but still gets its loop.
            if (turns[i]) {
                st.hair.longStrands[i]->setRotation(turns[i]->rotation);
                st.hair.strandAngle[i] = turns[i]->recordedAngle;
                st.hair.longStrands[i]->setColor(kDryHairTint);
                if (st.hair.shortStrands[i]) st.hair.shortStrands[i]->setColor(kDryHairTint);
            }
            loop(i);
        }
        return;
    }

    if (!st.touch.largeProbeDot) return;
    // On a 768 x 1024 window a dryer at (400, 300) lies in the first sector, x 288 to 480 and y
    // below 798, which gives 0. Where no sector matches, the strands are neither turned, dried nor
    // animated.
    const std::optional<float> angle =
        dryerSectorAngle(st.touch.largeProbeDot->getPosition(), st.screen.winSize);
    if (!angle) return;
    for (std::size_t i = 0; i < n; ++i) {
        st.hair.longStrands[i]->setRotation(*angle);
        st.hair.strandAngle[i] = *angle;
        st.hair.longStrands[i]->setColor(kDryHairTint);
        if (st.hair.shortStrands[i]) st.hair.shortStrands[i]->setColor(kDryHairTint);
        loop(i);
    }
}

void HairStyling::dryerTouchDown() {
    PlayareaState& st = pa_.st;
    // The loops must exist in the current colours before blow(true) runs them.
    Curly_Stright_Blow_Animation();
    pa_.reactions.once(st.reactions.blowLatch, &Reactions::BlowAnimation);
    blow(true);
}

Step HairStyling::dryerStep() {
    pa_.parkSettingsMenu();
    pa_.washing.hideWaterDrops();
    blow(false);
    return Step::Continue;
}

void HairStyling::endDryerTouch() {
    if (pa_.st.character.faceSprite) pa_.st.character.faceSprite->stopAllActions();
    pa_.reactions.HappyAnimation();
    // Blown hair counts as straight for later colouring and cutting.
    std::fill(pa_.st.hair.strandCurled.begin(), pa_.st.hair.strandCurled.end(), 0);
}

void HairStyling::reset() {
    pa_.st.hair.combGrabCount = 0;
}

// Only sets a flag, so several colour changes cost one build, made by the next iron stroke. The
// dryer does not need it, as it builds at each touch-down.
void HairStyling::rebuildFramesAtNextStroke() {
    pa_.st.hair.hairAnimPending = true;
}

} // namespace vellora::playarea
