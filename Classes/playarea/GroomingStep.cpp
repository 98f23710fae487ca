#include "playarea/GroomingStep.h"

#include "playarea/Playarea.h"

#include "engine/sprite.h"
#include "engine/touch.h"

namespace vellora::playarea {
namespace {

using Section = Step (*)(Playarea&);

struct HairSection {
    int TrayPart::*mode;
    Section run;
};

// At most one of these runs per step: the first whose mode is on.
constexpr HairSection kHairChain[] = {
    {&TrayPart::combMode, [](Playarea& pa) { return pa.hairStyling.combStep(); }},
    {&TrayPart::scissorsMode, [](Playarea& pa) { return pa.hairTools.scissorsStep(); }},
    {&TrayPart::curlerMode, [](Playarea& pa) { return pa.hairStyling.curlerStep(); }},
    {&TrayPart::straightenerMode, [](Playarea& pa) { return pa.hairStyling.straightenerStep(); }},
    {&TrayPart::dryerMode, [](Playarea& pa) { return pa.hairStyling.dryerStep(); }},
    {&TrayPart::trimmerMode, [](Playarea& pa) { return pa.hairTools.trimmerStep(); }},
    {&TrayPart::razorMode, [](Playarea& pa) { return pa.hairTools.razorStep(); }},
};

Step faceCareSection(Playarea& pa) {
    const PlayareaState& st = pa.st;
    if (st.tray.mask1Selected) return pa.faceCare.maskStep(1);
    if (st.tray.mask2Selected) return pa.faceCare.maskStep(2);
    if (st.tray.napkinSelected || st.tray.towelSelected) return pa.faceCare.napkinOrTowelStep();
    return Step::Continue;
}

Step hairChain(Playarea& pa) {
    for (const HairSection& s : kHairChain)
        if (pa.st.tray.*s.mode == 1) return s.run(pa);
    return Step::Continue;
}

// The touch of the set that belongs to the lead finger, or null when the lead did not move.
const engine::Touch* leadTouch(const PlayareaState& st, const gesture::Touches& touches) {
    for (const engine::Touch* t : touches)
        if (t->getID() == st.touch.leadFinger) return t;
    return nullptr;
}

} // namespace

void groomingStep(Playarea& pa, const gesture::Touches& touches) {
    PlayareaState& st = pa.st;
    const engine::Touch* touch = leadTouch(st, touches);
    if (!touch) return;

    // The salon's own space, as at touch-down: under the banner squeeze the two differ.
    st.touch.touchPoint = pa.convertToNodeSpace(touch->getLocation());
    st.touch.lastTouchY = st.touch.toolTouchY = st.touch.touchPoint.y;
    if (st.touch.leadOnTrayControl) return; // the finger works a tray button, not a tool
    pa.dressUp.dragHeld();
    pa.faceCare.eyesFollow();
    if (st.touch.toolTouchY < st.screen.winSize.height / engine::kDesignHeight * kTrayCutoff) return;

    if (faceCareSection(pa) == Step::End) return;
    if (st.tray.towelSelected && pa.faceCare.towelStep() == Step::End) return;
    if (st.washing.showerOn && pa.washing.showerStep() == Step::End) return;

    for (engine::Sprite* probe : {st.touch.probeDot, st.touch.largeProbeDot})
        if (probe) probe->setPosition(st.touch.touchPoint);
    st.touch.lastDragPoint = st.touch.touchPoint;

    if (st.tray.hairOilMode == 1 && pa.hairTools.hairOilStep() == Step::End) return;
    if (hairChain(pa) == Step::End) return;
    if (st.tray.foamSelected && pa.washing.foamStep() == Step::End) return;
    if (st.tray.shampooSelected)
        pa.washing.shampooStep();
    else if (st.palette.colourMode == 1)
        pa.palette.sprayStep();
}

} // namespace vellora::playarea
