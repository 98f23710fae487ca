// Washing: the towel, the shower, shampoo and shaving foam, their bubbles and the water drops a
// shower leaves on the head.
#include "Globals.h"
#include "playarea/FaceCare.h"
#include "playarea/Playarea.h"

#include "engine/actions.h"
#include "engine/random.h"
#include "engine/sprite.h"

namespace vellora::playarea {
namespace {

constexpr int kMaskStep = 3;
constexpr float kShowerCutoff = 450; // the shower only washes with the handset this high
constexpr float kHeadAboveFinger = 150;
constexpr float kSprayBelowFinger = 200;
constexpr float kPipeBelowFinger = 80;
constexpr float kWetHairRotation = 180; // wet strands hang straight down
constexpr float kBubbleGrowSeconds = 0.7f;
constexpr float kBubbleSettleSeconds = 0.2f;
constexpr float kBubbleSwell = 0.1f;
constexpr float kBubbleWipeSeconds = 0.7f;
constexpr int kDropFrames = 30;
constexpr float kDropFrameSeconds = 0.1f;

} // namespace

void FaceCare::wipeBubbles(std::span<engine::Sprite* const> bubbles, const engine::Sprite* wiper) {
    for (engine::Sprite* bubble : bubbles) {
        if (!bubble || !bubble->isVisible() || !touching(bubble, wiper)) continue;
        bubble->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kBubbleWipeSeconds, 0, 0),
             engine::CallFunc::create([this, bubble] { Shampoo_Bubble_Hide_Scale(bubble); })}));
    }
}

void FaceCare::Shampoo_Bubble_Hide_Scale(engine::Sprite* bubble) {
    bubble->setVisible(false);
    bubble->setScale(pa_.st.screen.designScaleX, pa_.st.screen.designScaleY);
}

void FaceCare::Fom_Bubble_Hide_Scale(engine::Sprite* bubble) {
    Shampoo_Bubble_Hide_Scale(bubble);
}

void FaceCare::popBubbles(std::span<engine::Sprite* const> bubbles) {
    const PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    for (engine::Sprite* bubble : bubbles) {
        if (!bubble || !touching(bubble, st.touch.probeDot)) continue;
        if (!bubble->isVisible()) {
            bubble->setScale(0);
            bubble->setVisible(true);
        }
        bubble->stopAllActions();
        bubble->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kBubbleGrowSeconds, st.screen.designScaleX + kBubbleSwell,
                                     st.screen.designScaleY + kBubbleSwell),
             engine::ScaleTo::create(kBubbleSettleSeconds, st.screen.designScaleX, st.screen.designScaleY)}));
    }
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
    for (engine::Sprite* drop : st.washing.waterDrops) {
        if (!touching(drop, towel)) continue;
        drop->stopAllActions();
        drop->setVisible(false);
    }
    st.washing.dropsPending = false;
    wipeBubbles(st.washing.shampooBubbles, towel);
    wipeBubbles(st.washing.foamBubbles, towel);
    return Step::Continue;
}

Step FaceCare::showerStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    const float unit = st.screen.winSize.height / engine::kDesignHeight;
    if (st.touch.toolTouchY < kShowerCutoff * unit + I5_Height) return Step::End;

    const engine::Vec2 t = st.touch.touchPoint;
    st.washing.dropsPending = true;
    if (st.washing.showerSpray) {
        st.washing.showerSpray->setPosition(t.x, t.y - kSprayBelowFinger * unit);
        st.washing.showerSpray->setVisible(true);
    }
    Down_Opacity();
    if (st.washing.showerHead) st.washing.showerHead->setPosition(t.x, t.y + kHeadAboveFinger * unit);
    if (st.washing.showerPipe) st.washing.showerPipe->setPosition(t.x, t.y - kPipeBelowFinger * unit);
    wipeBubbles(st.washing.shampooBubbles, st.washing.showerPipe);
    if (pa_.profile().showerWashesFoam) wipeBubbles(st.washing.foamBubbles, st.washing.showerPipe);
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i) {
        engine::Sprite* strand = st.hair.longStrands[i];
        if (!touching(strand, st.washing.showerPipe)) continue;
        strand->setRotation(kWetHairRotation);
        st.hair.strandAngle[i] = kWetHairRotation;
        strand->setColor(kWetHairTint);
        if (st.hair.shortStrands[i]) st.hair.shortStrands[i]->setColor(kWetHairTint);
    }
    return Step::Continue;
}

Step FaceCare::foamStep() {
    popBubbles(pa_.st.washing.foamBubbles);
    return Step::Continue;
}

Step FaceCare::shampooStep() {
    popBubbles(pa_.st.washing.shampooBubbles);
    return Step::End;
}

void FaceCare::startWaterDrops() {
    for (engine::Sprite* drop : pa_.st.washing.waterDrops) {
        if (!drop) continue;
        const float delay = 1.0f + static_cast<float>(engine::randomUInt32() % 4);
        drop->setVisible(true);
        drop->stopAllActions();
        drop->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay),
                                      engine::CallFunc::create([this, drop] { WaterDropAnimation(drop); })}));
    }
}

void FaceCare::WaterDropAnimation(engine::Sprite* drop) {
    std::vector<std::string> names;
    names.reserve(kDropFrames);
    for (int i = 1; i <= kDropFrames; ++i)
        names.push_back("Water_Drop" + std::to_string(i) + "_animation.png");
    drop->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFileNames(names, kDropFrameSeconds))));
}

void FaceCare::hideWaterDrops() {
    for (engine::Sprite* drop : pa_.st.washing.waterDrops) {
        if (!drop) continue;
        drop->stopAllActions();
        drop->setVisible(false);
    }
    pa_.st.washing.dropsPending = false;
}

} // namespace vellora::playarea
