#include "playarea/GroomingStep.h"

#include "playarea/Playarea.h"

#include "engine/sprite.h"
#include "engine/touch.h"

namespace vellora::playarea {
namespace {

using Section = Step (HairTools::*)();

struct HairSection {
    int PlayareaState::*mode;
    Section run;
};

// At most one of these runs per step: the first whose mode is on.
constexpr HairSection kHairChain[] = {
    {&PlayareaState::combMode, &HairTools::combStep},
    {&PlayareaState::scissorsMode, &HairTools::scissorsStep},
    {&PlayareaState::curlerMode, &HairTools::curlerStep},
    {&PlayareaState::straightenerMode, &HairTools::straightenerStep},
    {&PlayareaState::dryerMode, &HairTools::dryerStep},
    {&PlayareaState::trimmerMode, &HairTools::trimmerStep},
    {&PlayareaState::razorMode, &HairTools::razorStep},
};

Step faceCareSection(Playarea& pa) {
    const PlayareaState& st = pa.st;
    if (st.mask1Selected) return pa.faceCare.maskStep(1);
    if (st.mask2Selected) return pa.faceCare.maskStep(2);
    if (st.napkinSelected || st.towelSelected) return pa.faceCare.napkinOrTowelStep();
    return Step::Continue;
}

Step hairChain(Playarea& pa) {
    for (const HairSection& s : kHairChain)
        if (pa.st.*s.mode == 1) return (pa.hairTools.*s.run)();
    return Step::Continue;
}

// The touch of the set that belongs to the lead finger, or null when the lead did not move.
const engine::Touch* leadTouch(const PlayareaState& st, const gesture::Touches& touches) {
    for (const engine::Touch* t : touches)
        if (t->getID() == st.leadFinger) return t;
    return nullptr;
}

} // namespace

void groomingStep(Playarea& pa, const gesture::Touches& touches) {
    PlayareaState& st = pa.st;
    const engine::Touch* touch = leadTouch(st, touches);
    if (!touch) return;

    // The salon's own space, as at touch-down: under the banner squeeze the two differ.
    st.touchPoint = pa.convertToNodeSpace(touch->getLocation());
    st.lastTouchY = st.toolTouchY = st.touchPoint.y;
    if (st.leadOnTrayControl) return; // the finger works a tray button, not a tool
    pa.dressUp.dragHeld();
    pa.faceCare.eyesFollow();
    if (st.toolTouchY < st.winSize.height / 1024.0f * kTrayCutoff) return;

    if (faceCareSection(pa) == Step::End) return;
    if (st.towelSelected && pa.faceCare.towelStep() == Step::End) return;
    if (st.showerOn && pa.faceCare.showerStep() == Step::End) return;

    for (engine::Sprite* probe : {st.probeDot, st.largeProbeDot})
        if (probe) probe->setPosition(st.touchPoint);
    st.lastDragPoint = st.touchPoint;

    if (st.hairOilMode == 1 && pa.hairTools.hairOilStep() == Step::End) return;
    if (hairChain(pa) == Step::End) return;
    if (st.foamSelected && pa.faceCare.foamStep() == Step::End) return;
    if (st.shampooSelected)
        pa.faceCare.shampooStep();
    else if (st.colourMode == 1)
        pa.palette.sprayStep();
}

} // namespace vellora::playarea
