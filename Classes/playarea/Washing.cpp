// Washing: the shower and its handset, shampoo and shaving foam, their bubbles and the water drops a
// shower leaves on the head.
#include "playarea/Washing.h"

#include "playarea/FaceCare.h"
#include "playarea/Parking.h"
#include "playarea/Playarea.h"
#include "playarea/ShowerSpray.h"
#include "shell/Globals.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/sprite.h"

namespace vellora::playarea {
namespace {

constexpr float kShowerCutoff = 450;   // the shower only washes with the handset this high
constexpr float kShowerGrabLine = 450; // the handset is only grabbed at or above this height
// Offsets from the finger in design units, y up: in a window of design height, a touch at y 600
// puts the handset at 750, the pipe at 520 and the spray at 400. The shower's contact tests use
// the pipe, so moving it moves the washed area.
constexpr float kHeadAboveFinger = 150;
constexpr float kSprayBelowFinger = 200;
constexpr float kPipeBelowFinger = 80;
constexpr engine::Vec2 kSprayStart{717, 18};
constexpr engine::Vec2 kShowerBounce{672, 1100};
constexpr engine::Vec2 kShowerHome{672, 1200};
constexpr float kBubbleGrowSeconds = 0.7f;
constexpr float kBubbleSettleSeconds = 0.2f;
constexpr float kBubbleSwell = 0.1f;
constexpr float kBubbleWipeSeconds = 0.7f;
constexpr int kDropFrames = 30;
constexpr float kDropFrameSeconds = 0.1f;

} // namespace

void Washing::wipeBubbles(std::span<engine::Sprite* const> bubbles, const engine::Sprite* wiper) {
    for (engine::Sprite* bubble : bubbles) {
        if (!bubble || !bubble->isVisible() || !touching(bubble, wiper)) continue;
        bubble->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kBubbleWipeSeconds, 0, 0),
             engine::CallFunc::create([this, bubble] { Shampoo_Bubble_Hide_Scale(bubble); })}));
    }
}

// Runs once the shrink is over, so the jump back to full size happens unseen. The scale must be
// restored here because popBubbles tests for contact before it shows a bubble: one left at scale 0
// would offer the finger a box of no size.
void Washing::Shampoo_Bubble_Hide_Scale(engine::Sprite* bubble) {
    bubble->setVisible(false);
    bubble->setScale(pa_.st.screen.designScaleX, pa_.st.screen.designScaleY);
}

void Washing::Fom_Bubble_Hide_Scale(engine::Sprite* bubble) {
    Shampoo_Bubble_Hide_Scale(bubble);
}

void Washing::popBubbles(std::span<engine::Sprite* const> bubbles) {
    const PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    for (engine::Sprite* bubble : bubbles) {
        if (!bubble || !touching(bubble, st.touch.probeDot)) continue;
        if (!bubble->isVisible()) {
            // Growth starts from the current scale, so a hidden bubble is first taken from its
            // resting scale to 0; a shown one keeps its size and swells from there.
            bubble->setScale(0);
            bubble->setVisible(true);
        }
        // Drops a wipe still under way together with its closing call-back, which would otherwise
        // hide the bubble while it grows.
        bubble->stopAllActions();
        // At a design scale of 1 the bubble reaches 1.1 after 0.7 s and rests at 1 after 0.9 s.
        bubble->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kBubbleGrowSeconds, st.screen.designScaleX + kBubbleSwell,
                                     st.screen.designScaleY + kBubbleSwell),
             engine::ScaleTo::create(kBubbleSettleSeconds, st.screen.designScaleX, st.screen.designScaleY)}));
    }
}

void Washing::towelWipe(const engine::Sprite* towel) {
    PlayareaState& st = pa_.st;
    for (engine::Sprite* drop : st.washing.waterDrops) {
        if (!touching(drop, towel)) continue;
        // Ends a waiting delay as well as the drip loop, so a drop wiped early doesn't start
        // animating later.
        drop->stopAllActions();
        drop->setVisible(false);
    }
    st.washing.dropsPending = false;
    wipeBubbles(st.washing.shampooBubbles, towel);
    wipeBubbles(st.washing.foamBubbles, towel);
}

void Washing::wipeFoam(const engine::Sprite* razor) {
    wipeBubbles(pa_.st.washing.foamBubbles, razor);
}

Step Washing::showerStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    // Scales design heights to the window: a height of 2048 against a design height of 1024 gives
    // 2, so the cutoff becomes 900 plus I5_Height. Below it the section ends before anything moves
    // or gets wet.
    const float unit = st.screen.winSize.height / engine::kDesignHeight;
    if (st.touch.toolTouchY < kShowerCutoff * unit + shell::I5_Height) return Step::End;

    const engine::Vec2 t = st.touch.touchPoint;
    st.washing.dropsPending = true;
    if (st.washing.showerSpray) {
        st.washing.showerSpray->setPosition(t.x, t.y - kSprayBelowFinger * unit);
        st.washing.showerSpray->setVisible(true);
    }
    pa_.faceCare.Down_Opacity();
    if (st.washing.showerHead) st.washing.showerHead->setPosition(t.x, t.y + kHeadAboveFinger * unit);
    if (st.washing.showerPipe) st.washing.showerPipe->setPosition(t.x, t.y - kPipeBelowFinger * unit);
    // The pipe has to be in its new place before these tests, since bubbles and strands are
    // matched against its box.
    wipeBubbles(st.washing.shampooBubbles, st.washing.showerPipe);
    if (pa_.profile().showerWashesFoam) wipeBubbles(st.washing.foamBubbles, st.washing.showerPipe);
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i)
        if (touching(st.hair.longStrands[i], st.washing.showerPipe)) pa_.hair.wet(i);
    return Step::Continue;
}

// Foam lets the grooming step go on, while shampooStep ends it whether or not a bubble was hit.
Step Washing::foamStep() {
    popBubbles(pa_.st.washing.foamBubbles);
    return Step::Continue;
}

Step Washing::shampooStep() {
    popBubbles(pa_.st.washing.shampooBubbles);
    return Step::End;
}

void Washing::startWaterDrops() {
    for (engine::Sprite* drop : pa_.st.washing.waterDrops) {
        if (!drop) continue;
        // Gives 1, 2, 3 or 4 seconds, so drops can start at different times. Until then a drop is
        // shown without running through its frames.
        const float delay = 1.0f + static_cast<float>(engine::randomUInt32() % 4);
        drop->setVisible(true);
        drop->stopAllActions();
        drop->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay),
                                      engine::CallFunc::create([this, drop] { WaterDropAnimation(drop); })}));
    }
}

// Frames are numbered from 1 to 30; at 0.1 s each, one round takes 3 s and repeats until the
// drop's actions are stopped.
void Washing::WaterDropAnimation(engine::Sprite* drop) {
    std::vector<std::string> names;
    names.reserve(kDropFrames);
    for (int i = 1; i <= kDropFrames; ++i)
        names.push_back("Water_Drop" + std::to_string(i) + "_animation.png");
    drop->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFileNames(names, kDropFrameSeconds))));
}

void Washing::hideWaterDrops() {
    for (engine::Sprite* drop : pa_.st.washing.waterDrops) {
        if (!drop) continue;
        drop->stopAllActions();
        drop->setVisible(false);
    }
    pa_.st.washing.dropsPending = false;
}

// A touch off the handset returns true with nothing changed. A touch on it that is too low returns
// false, but by then Stop_Button_Action has run and a fresh, hidden spray is in place.
bool Washing::grabShower() {
    PlayareaState& st = pa_.st;
    if (!st.washing.showerHead || !st.washing.showerHead->boundingBox().containsPoint(st.touch.touchPoint))
        return true;
    engine::audio().playEffect("BtnpressSound.mp3", false);
    if (st.washing.showerSpray) st.washing.showerSpray->removeFromParent();
    engine::RefPtr<engine::Node> spray = makeShowerSpray();
    spray->setName("showerSpray");
    spray->setPosition(pa_.design(kSprayStart));
    spray->setScale(st.screen.designScaleX, st.screen.designScaleY);
    spray->setVisible(false);
    pa_.addChild(spray, 200);
    // The state holds a plain pointer; the node lives on as the play area's child until the next
    // grab replaces it.
    st.washing.showerSpray = spray.get();
    pa_.tray.Stop_Button_Action();

    const float unit = st.screen.winSize.height / engine::kDesignHeight;
    if (st.touch.toolTouchY < kShowerGrabLine * unit + shell::I5_Height) return false;
    const engine::Vec2 t = st.touch.touchPoint;
    st.washing.showerHead->setPosition(t.x, t.y + kHeadAboveFinger * unit);
    st.washing.showerSpray->setPosition(t.x, t.y - kSprayBelowFinger * unit);
    st.washing.showerSpray->setVisible(true);
    st.washing.showerOn = true;
    return true;
}

// After the handset is let go it bounces where it is, rises, and hangs back in at the top; with
// the tray put away it goes away with the tray.
void Washing::releaseShower() {
    PlayareaState& st = pa_.st;
    if (st.washing.showerPipe) st.washing.showerPipe->setPosition(kParkTray);
    if (st.washing.showerHead && !pa_.tray.isShown()) {
        st.washing.showerHead->stopAllActions();
        st.washing.showerHead->setPosition(kParkTray);
    } else if (st.washing.showerHead) {
        st.washing.showerHead->stopAllActions();
        // The two spawned moves start together and the group lasts as long as the longer one, 2 s;
        // the last move adds 0.5 s, so the handset is home after 2.5 s.
        st.washing.showerHead->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::JumpTo::create(2.0f, st.washing.showerHead->getPosition(), 50, 3),
                                    engine::MoveTo::create(0.5f, pa_.design(kShowerBounce))}),
             engine::MoveTo::create(0.5f, pa_.design(kShowerHome))}));
    }
    if (st.washing.showerSpray) st.washing.showerSpray->setVisible(false);
    st.washing.showerOn = false;
}

// Clears the flag alone; handset, pipe and spray are left as they are, unlike in releaseShower.
void Washing::resetFlag() {
    pa_.st.washing.showerOn = false;
}

void Washing::park() {
    if (engine::Sprite* head = pa_.st.washing.showerHead) head->setPosition(kParkTray);
}

} // namespace vellora::playarea
