#include "playarea/TouchDispatch.h"

#include "Globals.h"
#include "MenuPanel.h"
#include "playarea/Parking.h"
#include "playarea/Playarea.h"
#include "playarea/ShowerSpray.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <string_view>

namespace vellora::playarea {
namespace {

constexpr float kShowerGrabLine = 450; // the handset is only grabbed at or above this height
constexpr engine::Vec2 kSprayStart{717, 18};
constexpr engine::Vec2 kShowerBounce{672, 1100};
constexpr engine::Vec2 kShowerHome{672, 1200};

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

// Grabbing the handset drops the picked tool; only a touch high enough takes it in hand.
// Returns false when the touch-down ends here.
bool showerTouch(Playarea& pa) {
    PlayareaState& st = pa.st;
    if (!contains(st.washing.showerHead, st.touch.touchPoint)) return true;
    engine::audio().playEffect("BtnpressSound.mp3", false);
    if (st.washing.showerSpray) st.washing.showerSpray->removeFromParent();
    engine::RefPtr<engine::Node> spray = makeShowerSpray();
    spray->setName("showerSpray");
    spray->setPosition(pa.design(kSprayStart));
    spray->setScale(st.screen.designScaleX, st.screen.designScaleY);
    spray->setVisible(false);
    pa.addChild(spray, 200);
    st.washing.showerSpray = spray.get();
    pa.tray.Stop_Button_Action();

    const float unit = st.screen.winSize.height / engine::kDesignHeight;
    if (st.touch.toolTouchY < kShowerGrabLine * unit + I5_Height) return false;
    const engine::Vec2 t = st.touch.touchPoint;
    st.washing.showerHead->setPosition(t.x, t.y + 150 * unit);
    st.washing.showerSpray->setPosition(t.x, t.y - 200 * unit);
    st.washing.showerSpray->setVisible(true);
    st.washing.showerOn = true;
    return true;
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

// After the handset is let go it bounces where it is, rises, and hangs back in at the top; with
// the tray put away it goes away with the tray.
void releaseShower(Playarea& pa) {
    PlayareaState& st = pa.st;
    if (st.washing.showerPipe) st.washing.showerPipe->setPosition(kParkTray);
    if (st.washing.showerHead && !pa.tray.isShown()) {
        st.washing.showerHead->stopAllActions();
        st.washing.showerHead->setPosition(kParkTray);
    } else if (st.washing.showerHead) {
        st.washing.showerHead->stopAllActions();
        st.washing.showerHead->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::JumpTo::create(2.0f, st.washing.showerHead->getPosition(), 50, 3),
                                    engine::MoveTo::create(0.5f, pa.design(kShowerBounce))}),
             engine::MoveTo::create(0.5f, pa.design(kShowerHome))}));
    }
    if (st.washing.showerSpray) st.washing.showerSpray->setVisible(false);
    st.washing.showerOn = false;
}

} // namespace

const ToolSound* soundForPick(const PlayareaState& st) {
    for (const ToolSound& s : toolSounds())
        if (s.flag(st)) return &s;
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
    if (onTrayControl(pa, st.touch.touchPoint)) {
        if (lead) st.touch.leadOnTrayControl = true;
        return;
    }
    if (pa.profile().isDressUpPage(st.tray.trayPage)) pa.dressUp.touchDown();

    st.touch.lastTouchY = st.touch.toolTouchY = st.touch.touchPoint.y;
    pa.dropDown.toggle(st.touch.touchPoint);
    if (!showerTouch(pa)) return;

    st.reactions.happyLatch = st.reactions.sadLatch = st.reactions.blowLatch = true;
    st.touch.touchDownPoint = st.touch.touchPoint;
    for (engine::Sprite* probe : {st.touch.probeDot, st.touch.largeProbeDot})
        if (probe) probe->setPosition(st.touch.touchPoint);

    if (st.tray.combMode == 1) pa.hairTools.combCatch();
    if (st.tray.dryerMode == 1)
        pa.hairTools.dryerTouchDown();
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
    engine::log("--->  X : %3.0f  Y : %3.0f", static_cast<double>(st.touch.touchPoint.x),
                static_cast<double>(st.touch.touchPoint.y));

    pa.restoreSettingsMenu();
    pa.dressUp.release();
    if (st.tray.napkinCursor && st.tray.napkinCursor->getParent()) pa.reorderChild(st.tray.napkinCursor, 0);
    engine::audio().stopAllEffects();
    st.touch.toolLoop = nullptr;
    st.touch.lastTouchY = st.touch.touchPoint.y;
    pa.tray.putBack();
    pa.faceCare.hideCleanedDirt();
    if (st.washing.showerOn) releaseShower(pa);
    if (st.washing.dropsPending) pa.faceCare.startWaterDrops();
    pa.reactions.Star_Hide();
    pa.hair.stopAllStrandActions();
    if (st.tray.combMode == 1) pa.hairTools.releaseComb();
    if (st.tray.dryerMode == 1) pa.hairTools.endDryerTouch();
}

} // namespace vellora::playarea
