/*
 * Plays the character's face and blink pictures as frame animations, moves the sparkle, and shifts
 * the backdrop with the tilt, all on sprites found through the play area's state. The face loops
 * repeat forever and do not stop one another, so a reaction meant to replace another has to go
 * through once(), which spends a latch and stops the face first. Methods that use an existing
 * sprite test its pointer, so a call with no sprite in place does nothing.
 */
#include "playarea/Reactions.h"

#include "playarea/Parking.h"
#include "playarea/Playarea.h"

#include "engine/actions.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace vellora::playarea {
namespace {

constexpr float kBlinkInterval = 6.0f;
constexpr float kFaceDelay = 1.0f;
constexpr float kBlowDelay = 0.1f;

engine::RefPtr<engine::Animate> frames(std::vector<std::string> names, float delay) {
    return engine::Animate::create(engine::Animation::createWithFileNames(names, delay));
}

void loop(engine::Sprite* sprite, const characters::FramePair& pair, float delay) {
    if (!sprite) return;
    sprite->runAction(engine::RepeatForever::create(frames({pair.first, pair.second}, delay)));
}

} // namespace

void Reactions::startIdleBlink() {
    // The callback holds this object by pointer, so the object must live as long as the schedule
    // does.
    pa_.schedule(
        "NormalAnimation", [this](float) { EyeAnimation(); }, kBlinkInterval);
}

void Reactions::EyeAnimation() {
    const characters::ReactionImages& r = pa_.profile().reactions;
    // The first picture is listed again at the end, so a blink closes on the picture it opened
    // with.
    if (pa_.st.character.blinkSprite)
        pa_.st.character.blinkSprite->runAction(
            frames({r.blink.first, r.blink.second, r.blink.first}, r.blinkDelay));
}

void Reactions::NormalAnimation() {
    const characters::ReactionImages& r = pa_.profile().reactions;
    // A null first picture marks a character without a normal face.
    if (!r.normalFace.first) {
        EyeAnimation();
        return;
    }
    if (pa_.st.character.faceSprite)
        pa_.st.character.faceSprite->runAction(frames({r.normalFace.first, r.normalFace.second}, 0.6f));
}

void Reactions::HappyAnimation() {
    loop(pa_.st.character.faceSprite, pa_.profile().reactions.happy, kFaceDelay);
}
void Reactions::SadAnimation() {
    loop(pa_.st.character.faceSprite, pa_.profile().reactions.sad, kFaceDelay);
}
void Reactions::WeardAnimation() {
    loop(pa_.st.character.faceSprite, pa_.profile().reactions.weird, kFaceDelay);
}

void Reactions::BlowAnimation() {
    loop(pa_.st.character.faceSprite, pa_.profile().reactions.blow, kBlowDelay);
    // One uniform factor replaces the separate x and y scales of the build: an average scale of
    // 1.5 gives 1.05. The eyes keep it until their scale is set again.
    const float squint = 0.7f * pa_.averageScale();
    if (pa_.st.character.leftEye) pa_.st.character.leftEye->setScale(squint);
    if (pa_.st.character.rightEye) pa_.st.character.rightEye->setScale(squint);
}

void Reactions::Set_StarAnimation() {
    engine::RefPtr<engine::Sprite> star = engine::Sprite::create("star_animation1.png");
    star->setName("starSprite");
    star->setScale(pa_.st.screen.designScaleX, pa_.st.screen.designScaleY);
    star->setPosition(kParkTray);
    pa_.addChild(star, 1);
    pa_.st.reactions.starSprite = star.get();
    // The loop also runs while the star is parked, so showing or hiding it is only a move.
    star->runAction(
        engine::RepeatForever::create(frames({"star_animation1.png", "star_animation2.png"}, kBlowDelay)));
}

void Reactions::Run_StarAnimation(float x, float y) {
    if (pa_.st.reactions.starSprite) pa_.st.reactions.starSprite->setPosition(x, y);
}

void Reactions::Star_Hide() {
    if (pa_.st.reactions.starSprite) pa_.st.reactions.starSprite->setPosition(kParkTray);
}

void Reactions::tilt(const engine::Acceleration& acceleration) {
    engine::Sprite* bg = pa_.st.character.tiltBackground;
    if (!bg) return;
    // Each reading adds to the present position: an x of 0.5 moves the backdrop 5 units further.
    bg->setPositionX(bg->getPositionX() + 10.0f * static_cast<float>(acceleration.x));
}

void Reactions::once(bool& latch, void (Reactions::*reaction)()) {
    if (!latch) return;
    latch = false;
    if (pa_.st.character.faceSprite) pa_.st.character.faceSprite->stopAllActions();
    (this->*reaction)();
}

void Reactions::setLatches(bool on) {
    pa_.st.reactions.happyLatch = pa_.st.reactions.sadLatch = pa_.st.reactions.blowLatch = on;
}

} // namespace vellora::playarea
