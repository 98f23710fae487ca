#include "playarea/GroomingStep.h"

#include "playarea/Playarea.h"
#include "playarea/ToolTable.h"

#include "engine/sprite.h"
#include "engine/touch.h"

namespace vellora::playarea {
namespace {

using Section = Step (*)(Playarea&);

struct HairSection {
    ToolId tool; // runs while this tool's mode is on
    Section run;
};

// At most one of these runs per step: the first whose mode is on.
constexpr HairSection kHairChain[] = {
    {ToolId::Comb, [](Playarea& pa) { return pa.hairStyling.combStep(); }},
    {ToolId::Scissors, [](Playarea& pa) { return pa.hairTools.scissorsStep(); }},
    {ToolId::Curler, [](Playarea& pa) { return pa.hairStyling.curlerStep(); }},
    {ToolId::Straightener, [](Playarea& pa) { return pa.hairStyling.straightenerStep(); }},
    {ToolId::Dryer, [](Playarea& pa) { return pa.hairStyling.dryerStep(); }},
    {ToolId::Trimmer, [](Playarea& pa) { return pa.hairTools.trimmerStep(); }},
    {ToolId::Razor, [](Playarea& pa) { return pa.hairTools.razorStep(); }},
};

bool modeOn(const PlayareaState& st, ToolId id) {
    return st.tray.*tool(id).mode == 1;
}

bool picked(const PlayareaState& st, ToolId id) {
    const ToolSpec* t = pickedTool(st);
    return t && t->id == id;
}

Step faceCareSection(Playarea& pa) {
    const ToolSpec* t = pickedTool(pa.st);
    if (!t) return Step::Continue;
    switch (t->id) {
    case ToolId::Mask1:
        return pa.faceCare.maskStep(1);
    case ToolId::Mask2:
        return pa.faceCare.maskStep(2);
    case ToolId::Napkin:
    case ToolId::Towel:
        return pa.faceCare.napkinOrTowelStep();
    default:
        return Step::Continue;
    }
}

Step hairChain(Playarea& pa) {
    for (const HairSection& s : kHairChain)
        if (modeOn(pa.st, s.tool)) return s.run(pa);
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
    if (picked(st, ToolId::Towel) && pa.faceCare.towelStep() == Step::End) return;
    if (st.washing.showerOn && pa.washing.showerStep() == Step::End) return;

    for (engine::Sprite* probe : {st.touch.probeDot, st.touch.largeProbeDot})
        if (probe) probe->setPosition(st.touch.touchPoint);
    st.touch.lastDragPoint = st.touch.touchPoint;

    if (modeOn(st, ToolId::HairOil) && pa.hairTools.hairOilStep() == Step::End) return;
    if (hairChain(pa) == Step::End) return;
    if (picked(st, ToolId::Foam) && pa.washing.foamStep() == Step::End) return;
    if (picked(st, ToolId::Shampoo))
        pa.washing.shampooStep();
    else if (st.palette.colourMode == 1)
        pa.palette.sprayStep();
}

} // namespace vellora::playarea
