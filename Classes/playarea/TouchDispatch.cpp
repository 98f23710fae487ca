#include "playarea/TouchDispatch.h"

#include "MenuPanel.h"
#include "TouchLog.h"
#include "playarea/Playarea.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <string_view>

namespace vellora::playarea {
namespace {

bool contains(const engine::Node* node, engine::Vec2 p) {
    return node && node->boundingBox().containsPoint(p);
}

// The page arrows are tested where they are on screen: the arrow's box in its menu, taken
// into the play area's space through the menu. The arrow's own bounding box is in its menu's
// space, where it sits at the origin; comparing that with a touch in the play area's space would
// test a patch at the lower-left corner of the screen instead of the arrow. A hidden arrow
// (tray put away) is not there to be touched.
bool arrowHit(const MenuButton& arrow, engine::Vec2 p) {
    if (!arrow.button || !arrow.menu || !arrow.button->isVisible()) return false;
    return arrow.menu->nodeToParentTransform().applyToRect(arrow.button->boundingBox()).containsPoint(p);
}

// The tray's own buttons that share their touches with the salon (the toggle, the arrows, the
// towel and accessory buttons and the like): a touch on one works that button and nothing else.
// A button shows where its menu puts it; one shrunk to nothing is not there to be touched.
bool onTrayControl(const Playarea& pa, engine::Vec2 p) {
    for (const auto& child : pa.getChildren()) {
        const auto* panel = dynamic_cast<const MenuPanel*>(child.get());
        if (!panel || !panel->isVisible() || !panel->isEnabled()) continue;
        const engine::Affine toLayer = panel->nodeToParentTransform();
        for (const auto& c : panel->getChildren()) {
            const auto* item = dynamic_cast<const engine::MenuItem*>(c.get());
            if (!item || !item->isVisible() || !item->isEnabled()) continue;
            const engine::Rect box = toLayer.applyToRect(item->boundingBox());
            if (box.size.width > 0 && box.size.height > 0 && box.containsPoint(p)) return true;
        }
    }
    return false;
}

// A looping sound already playing for an earlier finger is not started a second time.
void startToolSound(PlayareaState& st) {
    const ToolSound* s = soundForPick(st);
    if (!s) return;
    if (s->loop) {
        if (st.touch.toolLoop && std::string_view(st.touch.toolLoop) == s->sound) return;
        st.touch.toolLoop = s->sound;
    }
    engine::audio().playEffect(s->sound, s->loop);
}

} // namespace

const ToolSound* soundForPick(const PlayareaState& st) {
    if (st.washing.showerOn) return &kShowerSound;
    if (const ToolSpec* t = pickedTool(st)) return t->sound.sound ? &t->sound : nullptr;
    if (st.palette.sprayOn) return &kSpraySound;
    return nullptr;
}

void touchDown(Playarea& pa, const gesture::Touches& touches) {
    if (touches.empty()) return;
    PlayareaState& st = pa.st;
    const bool lead = st.touch.fingersDown.empty();
    for (const engine::Touch* t : touches) st.touch.fingersDown.insert(t->getID());
    if (lead) {
        st.touch.leadFinger = touches.front()->getID();
        st.touch.leadOnTrayControl = false;
    }
    st.touch.touchPoint = pa.convertToNodeSpace(touches.front()->getLocation());

    pa.photo.touchDown();
    pa.camera.touchDown();
    if (st.tray.touchShield && st.tray.touchShield->isVisible() &&
        contains(st.tray.touchShield, st.touch.touchPoint))
        return;
    if (arrowHit(st.tray.nextPageButton, st.touch.touchPoint) ||
        arrowHit(st.tray.prevPageButton, st.touch.touchPoint))
        return;
    // A tray button swallows the touch for the tools, but the salon still notes where it went
    // down: a swipe that starts on the button turns pages by this height.
    if (onTrayControl(pa, st.touch.touchPoint)) {
        if (lead) st.touch.leadOnTrayControl = true;
        st.touch.lastTouchY = st.touch.toolTouchY = st.touch.touchPoint.y;
        return;
    }
    if (pa.profile().isDressUpPage(st.tray.trayPage)) pa.dressUp.touchDown();

    st.touch.lastTouchY = st.touch.toolTouchY = st.touch.touchPoint.y;
    pa.dropDown.toggle(st.touch.touchPoint);
    if (!pa.washing.grabShower()) return;

    pa.reactions.setLatches(true);
    st.touch.touchDownPoint = st.touch.touchPoint;
    for (engine::Sprite* probe : {st.touch.probeDot, st.touch.largeProbeDot})
        if (probe) probe->setPosition(st.touch.touchPoint);

    if (st.tray.combMode == 1) pa.hairStyling.combCatch();
    if (st.tray.dryerMode == 1)
        pa.hairStyling.dryerTouchDown();
    else if (st.palette.colourMode == 1)
        pa.palette.sprayTouchDown();
    startToolSound(st);
}

void touchUp(Playarea& pa, const gesture::Touches& touches) {
    if (touches.empty()) return;
    PlayareaState& st = pa.st;
    for (const engine::Touch* t : touches) st.touch.fingersDown.erase(t->getID());
    // Lifting one of several fingers leaves the others' tool, sound and handset alone.
    if (!st.touch.fingersDown.empty()) return;
    st.touch.leadFinger = -1;
    st.touch.touchPoint = touches.front()->getLocation();
    logTouchPoint(st.touch.touchPoint);

    pa.restoreSettingsMenu();
    pa.dressUp.release();
    if (st.tray.napkinCursor && st.tray.napkinCursor->getParent()) pa.reorderChild(st.tray.napkinCursor, 0);
    engine::audio().stopAllEffects();
    st.touch.toolLoop = nullptr;
    st.touch.lastTouchY = st.touch.touchPoint.y;
    pa.tray.putBack();
    pa.faceCare.hideCleanedDirt();
    if (st.washing.showerOn) pa.washing.releaseShower();
    if (st.washing.dropsPending) pa.washing.startWaterDrops();
    pa.reactions.Star_Hide();
    pa.hair.stopAllStrandActions();
    if (st.tray.combMode == 1) pa.hairStyling.releaseComb();
    if (st.tray.dryerMode == 1) pa.hairStyling.endDryerTouch();
}

} // namespace vellora::playarea
