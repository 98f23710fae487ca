// Styling: the comb, the curling iron, the straightener and the hair dryer turn the strands and
// play their frames; none of them changes a strand's length.
#include "playarea/CombRules.h"
#include "playarea/DryerSectors.h"
#include "playarea/HairTools.h"
#include "playarea/Playarea.h"

#include "engine/sprite.h"

#include <algorithm>

namespace vellora::playarea {

void HairTools::Curly_Stright_Blow_Animation() {
    const PlayareaState& st = pa_.st;
    if (st.dryerMode == 1)
        styles_.build(StyleFamily::Blow, st.strandColour);
    else if (st.straightenerMode == 1)
        styles_.build(StyleFamily::Straight, st.strandColour);
    else if (st.curlerMode == 1)
        styles_.build(StyleFamily::Curl, st.strandColour);
}

// ---- comb

void HairTools::combCatch() {
    PlayareaState& st = pa_.st;
    std::vector<bool> under(st.longStrands.size());
    for (std::size_t i = 0; i < under.size(); ++i) under[i] = underFinger(i);
    catchStrands(under, st.combGrab, st.combGrabCount);
}

Step HairTools::combStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    const float along = combAngle(st.lastDragPoint, st.touchDownPoint);
    for (std::size_t i = 0; i < st.longStrands.size(); ++i) {
        if (st.combGrab[i] != 1 || !st.longStrands[i]) continue;
        engine::Sprite* strand = st.longStrands[i];
        strand->setRotation(strand->getRotation() + (along - st.strandAngle[i]));
        st.strandAngle[i] = strand->getRotation();
    }
    return Step::Continue;
}

void HairTools::releaseComb() {
    std::fill(pa_.st.combGrab.begin(), pa_.st.combGrab.end(), 0);
}

// ---- curling iron and straightener

void HairTools::curlOrStraighten(StyleFamily family, int curled) {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    if (st.hairAnimPending) {
        Curly_Stright_Blow_Animation();
        st.hairAnimPending = false;
    }
    reactOnce(st.happyLatch, [](Playarea& pa) { pa.reactions.HappyAnimation(); });
    for (std::size_t i = 0; i < st.longStrands.size(); ++i) {
        engine::Sprite* strand = st.longStrands[i];
        if (!strand) continue;
        // A strand the iron leaves keeps the frame it shows.
        strand->stopAllActions();
        if (!underFinger(i)) continue;
        if (engine::RepeatForever* loop = styles_.of(family, i)) strand->runAction(loop);
        st.strandCurled[i] = curled;
    }
}

Step HairTools::curlerStep() {
    curlOrStraighten(StyleFamily::Curl, 1);
    return Step::Continue;
}

Step HairTools::straightenerStep() {
    curlOrStraighten(StyleFamily::Straight, 0);
    return Step::Continue;
}

// ---- hair dryer

void HairTools::blow(bool animate) {
    PlayareaState& st = pa_.st;
    const std::size_t n = st.longStrands.size();
    auto loop = [&](std::size_t i) {
        if (!animate) return;
        if (engine::RepeatForever* l = styles_.of(StyleFamily::Blow, i)) st.longStrands[i]->runAction(l);
    };

    const bool overHead = st.largeProbeDot && st.headZone &&
                          st.largeProbeDot->boundingBox().intersectsRect(st.headZone->boundingBox());
    if (overHead) {
        std::vector<engine::Vec2> roots(n);
        for (std::size_t i = 0; i < n; ++i) roots[i] = st.longStrands[i]->getPosition();
        const std::vector<std::optional<FanTurn>> turns = fanTurns(roots, st.touchPoint);
        for (std::size_t i = 0; i < n; ++i) {
            if (turns[i]) {
                st.longStrands[i]->setRotation(turns[i]->rotation);
                st.strandAngle[i] = turns[i]->recordedAngle;
                st.longStrands[i]->setColor(kDryHairTint);
                if (st.shortStrands[i]) st.shortStrands[i]->setColor(kDryHairTint);
            }
            loop(i);
        }
        return;
    }

    if (!st.largeProbeDot) return;
    const std::optional<float> angle = dryerSectorAngle(st.largeProbeDot->getPosition(), st.winSize);
    if (!angle) return;
    for (std::size_t i = 0; i < n; ++i) {
        st.longStrands[i]->setRotation(*angle);
        st.strandAngle[i] = *angle;
        st.longStrands[i]->setColor(kDryHairTint);
        if (st.shortStrands[i]) st.shortStrands[i]->setColor(kDryHairTint);
        loop(i);
    }
}

void HairTools::dryerTouchDown() {
    PlayareaState& st = pa_.st;
    Curly_Stright_Blow_Animation();
    reactOnce(st.blowLatch, [](Playarea& pa) { pa.reactions.BlowAnimation(); });
    blow(true);
}

Step HairTools::dryerStep() {
    pa_.parkSettingsMenu();
    pa_.faceCare.hideWaterDrops();
    blow(false);
    return Step::Continue;
}

void HairTools::endDryerTouch() {
    if (pa_.st.faceSprite) pa_.st.faceSprite->stopAllActions();
    pa_.reactions.HappyAnimation();
    // Blown hair counts as straight for later colouring and cutting.
    std::fill(pa_.st.strandCurled.begin(), pa_.st.strandCurled.end(), 0);
}

} // namespace vellora::playarea
