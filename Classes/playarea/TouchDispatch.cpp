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
    if (!contains(st.showerHead, st.touchPoint)) return true;
    engine::audio().playEffect("BtnpressSound.mp3", false);
    if (st.showerSpray) st.showerSpray->removeFromParent();
    engine::RefPtr<engine::Node> spray = makeShowerSpray();
    spray->setName("showerSpray");
    spray->setPosition(pa.design(kSprayStart));
    spray->setScale(st.designScaleX, st.designScaleY);
    spray->setVisible(false);
    pa.addChild(spray, 200);
    st.showerSpray = spray.get();
    pa.tray.Stop_Button_Action();

    const float unit = st.winSize.height / 1024.0f;
    if (st.toolTouchY < kShowerGrabLine * unit + I5_Height) return false;
    const engine::Vec2 t = st.touchPoint;
    st.showerHead->setPosition(t.x, t.y + 150 * unit);
    st.showerSpray->setPosition(t.x, t.y - 200 * unit);
    st.showerSpray->setVisible(true);
    st.showerOn = true;
    return true;
}

// A looping sound already playing for an earlier finger is not started a second time.
void startToolSound(PlayareaState& st) {
    const ToolSound* s = soundForPick(st);
    if (!s) return;
    if (s->loop) {
        if (st.toolLoop && std::string_view(st.toolLoop) == s->sound) return;
        st.toolLoop = s->sound;
    }
    engine::audio().playEffect(s->sound, s->loop);
}

// After the handset is let go it bounces where it is, rises, and hangs back in at the top; with
// the tray put away it goes away with the tray.
void releaseShower(Playarea& pa) {
    PlayareaState& st = pa.st;
    if (st.showerPipe) st.showerPipe->setPosition(kParkTray);
    if (st.showerHead && !pa.tray.isShown()) {
        st.showerHead->stopAllActions();
        st.showerHead->setPosition(kParkTray);
    } else if (st.showerHead) {
        st.showerHead->stopAllActions();
        st.showerHead->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::JumpTo::create(2.0f, st.showerHead->getPosition(), 50, 3),
                                    engine::MoveTo::create(0.5f, pa.design(kShowerBounce))}),
             engine::MoveTo::create(0.5f, pa.design(kShowerHome))}));
    }
    if (st.showerSpray) st.showerSpray->setVisible(false);
    st.showerOn = false;
}

} // namespace

const ToolSound* soundForPick(const PlayareaState& st) {
    for (const ToolSound& s : toolSounds())
        if (st.*s.flag) return &s;
    return nullptr;
}

void touchDown(Playarea& pa, const gesture::Touches& touches) {
    if (touches.empty()) return;
    PlayareaState& st = pa.st;
    const bool lead = st.fingersDown.empty();
    for (const engine::Touch* t : touches) st.fingersDown.insert(t->getID());
    if (lead) {
        st.leadFinger = touches.front()->getID();
        st.leadOnTrayControl = false;
    }
    st.touchPoint = pa.convertToNodeSpace(touches.front()->getLocation());

    pa.photo.touchDown();
    pa.camera.touchDown();
    if (st.touchShield && st.touchShield->isVisible() && contains(st.touchShield, st.touchPoint)) return;
    if (arrowHit(st.nextPageButton, st.touchPoint) || arrowHit(st.prevPageButton, st.touchPoint)) return;
    if (onTrayControl(pa, st.touchPoint)) {
        if (lead) st.leadOnTrayControl = true;
        return;
    }
    if (pa.profile().isDressUpPage(st.trayPage)) pa.dressUp.touchDown();

    st.lastTouchY = st.toolTouchY = st.touchPoint.y;
    pa.dropDown.toggle(st.touchPoint);
    if (!showerTouch(pa)) return;

    st.happyLatch = st.sadLatch = st.blowLatch = true;
    st.touchDownPoint = st.touchPoint;
    for (engine::Sprite* probe : {st.probeDot, st.largeProbeDot})
        if (probe) probe->setPosition(st.touchPoint);

    if (st.combMode == 1) pa.hairTools.combCatch();
    if (st.dryerMode == 1)
        pa.hairTools.dryerTouchDown();
    else if (st.colourMode == 1)
        pa.palette.sprayTouchDown();
    startToolSound(st);
}

void touchUp(Playarea& pa, const gesture::Touches& touches) {
    if (touches.empty()) return;
    PlayareaState& st = pa.st;
    for (const engine::Touch* t : touches) st.fingersDown.erase(t->getID());
    // Lifting one of several fingers leaves the others' tool, sound and handset alone.
    if (!st.fingersDown.empty()) return;
    st.leadFinger = -1;
    st.touchPoint = touches.front()->getLocation();
    engine::log("--->  X : %3.0f  Y : %3.0f", static_cast<double>(st.touchPoint.x),
                static_cast<double>(st.touchPoint.y));

    pa.restoreSettingsMenu();
    pa.dressUp.release();
    if (st.napkinCursor && st.napkinCursor->getParent()) pa.reorderChild(st.napkinCursor, 0);
    engine::audio().stopAllEffects();
    st.toolLoop = nullptr;
    st.lastTouchY = st.touchPoint.y;
    pa.tray.putBack();
    pa.faceCare.hideCleanedDirt();
    if (st.showerOn) releaseShower(pa);
    if (st.dropsPending) pa.faceCare.startWaterDrops();
    pa.reactions.Star_Hide();
    pa.hair.stopAllStrandActions();
    if (st.combMode == 1) pa.hairTools.releaseComb();
    if (st.dryerMode == 1) pa.hairTools.endDryerTouch();
}

} // namespace vellora::playarea
