// The face: eyes that follow the finger, the two masks rubbed onto their dirt spots, and the
// napkin or towel wiping the runny nose.
#include "playarea/FaceCare.h"

#include "playarea/GroomingStep.h"
#include "playarea/Playarea.h"
#include "shell/Globals.h"

#include "engine/actions.h"
#include "engine/sprite.h"

#include <cmath>

namespace vellora::playarea {
namespace {

// Going from 0 to 255 takes 85 steps. While the opacity stays on a multiple of 3, adding never
// passes 255 and subtracting never drops below 0, so the uint8_t casts below do not wrap.
constexpr int kMaskStep = 3; // opacity per drag step; 255 is a whole number of steps
constexpr std::uint8_t kFullMask = 255;
constexpr float kNoseDropShrink = 0.03f;
constexpr float kNoseDropReturnSeconds = 0.001f;
constexpr int kNapkinLiftedZ = 200;

} // namespace

// A finger straight below an eye gives -90 from atan2, and 270 from here.
float changingAngleAccordingToCoordinateSystem(float x) {
    if (x >= 0 && x <= 180) return x;
    if (x >= -180 && x < 0) return x + 360;
    return x;
}

bool touching(const engine::Sprite* a, const engine::Sprite* b) {
    return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}

void FaceCare::eyesFollow() {
    const engine::Vec2 touch = pa_.st.touch.touchPoint;
    for (engine::Sprite* eye : {pa_.st.character.leftEye, pa_.st.character.rightEye}) {
        if (!eye) continue;
        const engine::Vec2 e = eye->getPosition();
        // atan2 counts counter-clockwise in radians, while sprite rotation counts clockwise in
        // degrees, hence the factor 57.29578 and the minus sign. A finger straight above the eye
        // gives 90 and a rotation of -75.
        const float a = changingAngleAccordingToCoordinateSystem(
            static_cast<float>(std::atan2(touch.y - e.y, touch.x - e.x) * 57.29578));
        eye->setRotation(15 - a);
    }
}

// Both masks raise the opacity of the same faceMask. The flag set here only remembers the rubbed
// spot, which stays visible until hideCleanedDirt() runs.
Step FaceCare::maskStep(int mask) {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    engine::Sprite* brush = mask == 1 ? st.tray.mask1Brush : st.tray.mask2Brush;
    engine::Sprite* dirt = mask == 1 ? st.character.dirtMask1 : st.character.dirtMask2;
    if (brush) brush->setPosition(st.touch.touchPoint);
    // The check for a full mask has to come before the addition, since 255 + 3 would wrap to 2 in
    // a uint8_t.
    if (st.face.faceMask && touching(brush, dirt) && st.face.faceMask->getOpacity() != kFullMask) {
        st.face.faceMask->setOpacity(static_cast<std::uint8_t>(st.face.faceMask->getOpacity() + kMaskStep));
        (mask == 1 ? st.face.dirt1Cleaned : st.face.dirt2Cleaned) = 1;
    }
    return Step::Continue;
}

Step FaceCare::napkinOrTowelStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    // groomingStep() has already stopped drags below kTrayCutoff; this line is shifted by
    // I5_Height. Ending here also skips towelStep(), so the towel does not move either.
    if (st.touch.toolTouchY <
        st.screen.winSize.height / engine::kDesignHeight * kTrayCutoff + shell::I5_Height)
        return Step::End;
    if (st.tray.napkinSelected && st.tray.napkinCursor) {
        if (st.tray.napkinCursor->getParent()) pa_.reorderChild(st.tray.napkinCursor, kNapkinLiftedZ);
        st.tray.napkinCursor->setPosition(st.touch.touchPoint);
    }
    engine::Sprite* drop = st.face.noseDrop;
    // The towel is tested where it lay before this drag, because towelStep() moves it to the
    // finger only later in the same step.
    if (!drop || !(touching(st.tray.napkinCursor, drop) || touching(st.tray.towelCursor, drop)))
        return Step::Continue;

    // With an average scale of 1, a drop at scale 1 shrinks to 0.97, then 0.94, and reaches about
    // -0.02 after 34 touching steps. The next touching step takes the negative branch and sets 0,
    // which matches neither branch, so the reactions play once.
    const float s = drop->getScale();
    if (s > 0) {
        drop->setScale(s * pa_.averageScale() - kNoseDropShrink);
    } else if (s < 0) {
        // Wiped dry: the drop waits at the nose, unseen, for the next napkin.
        drop->setScale(0);
        drop->runAction(engine::MoveTo::create(kNoseDropReturnSeconds, pa_.design(pa_.profile().noseDrop)));
        if (st.character.faceSprite) st.character.faceSprite->stopAllActions();
        pa_.reactions.NormalAnimation();
        pa_.reactions.HappyAnimation();
    }
    return Step::Continue;
}

void FaceCare::Down_Opacity() {
    PlayareaState& st = pa_.st;
    if (st.face.faceMask) {
        // The zero test prevents a wrap, as 0 - 3 would come back as 253, an almost full mask.
        const std::uint8_t o = st.face.faceMask->getOpacity();
        st.face.faceMask->setOpacity(o != 0 ? static_cast<std::uint8_t>(o - kMaskStep) : 0);
    }
    hideCleanedDirt();
}

void FaceCare::hideCleanedDirt() {
    if (pa_.st.face.dirt1Cleaned == 1 && pa_.st.character.dirtMask1)
        pa_.st.character.dirtMask1->setOpacity(0);
    if (pa_.st.face.dirt2Cleaned == 1 && pa_.st.character.dirtMask2)
        pa_.st.character.dirtMask2->setOpacity(0);
}

Step FaceCare::towelStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    engine::Sprite* towel = st.tray.towelCursor;
    if (towel) towel->setPosition(st.touch.touchPoint);
    if (st.face.faceMask && touching(towel, st.face.faceMask)) {
        const std::uint8_t o = st.face.faceMask->getOpacity();
        st.face.faceMask->setOpacity(o != 0 ? static_cast<std::uint8_t>(o - kMaskStep) : 0);
    }
    pa_.washing.towelWipe(towel);
    return Step::Continue;
}

// Only the flags are cleared; the opacities of the mask and the dirt spots stay as they are.
void FaceCare::reset() {
    pa_.st.face.dirt1Cleaned = pa_.st.face.dirt2Cleaned = 0;
}

} // namespace vellora::playarea
