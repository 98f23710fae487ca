// Cutting, shaving and growing: the hair oil, the scissors, the trimmer and the razor, and the
// locks of hair that fall away under the blades.
#include "playarea/HairTools.h"

#include "playarea/CutBands.h"
#include "playarea/FaceCare.h"
#include "playarea/Playarea.h"

#include "engine/actions.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <cmath>

namespace vellora::playarea {
namespace {

constexpr float kLeftOfHead = 462;   // locks cut left of this fall to the left, the others right
constexpr float kFallSeconds = 2.0f; // how long a lock's emitter runs
constexpr int kLockZ = 4;
// The falling lock is a piece of the strand's own picture: long enough to read as hair at arm's
// length even from the shortest band, and fading out over a life that outlasts the emitter, so
// each cut drops exactly one lock. The picture's lock fills only its lower part (the rest is
// empty), so the piece shown is the whole drawn lock, root to soft tips: a small fanned lock of
// the strand's colour with curving side locks, not the long picture squeezed into a sliver.
constexpr float kLockSize = 40, kLockSizeVariance = 3;
constexpr float kLockPartFrom = 0.6f, kLockPartTo = 0.96f; // of the picture's height, from its top
constexpr float kLockLife = 2.3f, kLockLifeVariance = 0.2f;
// A cut lock tips over as it leaves the head: it starts lying on its side, tips pointing away
// from the face, and turns further over while it falls. Locks cut at one place start nearly
// parallel, so they fall as one bunch of hair.
constexpr float kLockLean = 55, kLockTurnOver = 125; // degrees clockwise, on the right-hand side
constexpr float kLockSpinVariance = 14, kLockTumbleVariance = 40;
constexpr std::uint8_t kTrimmedStubOpacity = 200;

float lengthOf(const engine::Sprite* strand) {
    return strand->getScaleY();
}

int distanceToRoot(const engine::Sprite* strand, engine::Vec2 finger) {
    return rootDistance(strand->getPosition(), finger);
}

} // namespace

void HairTools::parkSettingsUnlessExempt(bool exempt) {
    if (!exempt) pa_.parkSettingsMenu();
}

void HairTools::dropStrand(std::size_t i, bool falls, float sx, float sy) {
    PlayareaState& st = pa_.st;
    st.hair.hairParticleTexture =
        engine::TextureCache::get().addImage(pa_.hair.restingImage(static_cast<int>(i)));
    if (!falls) return;

    engine::RefPtr<engine::ParticleSystem> lock = engine::ParticleSystem::createSnow(1);
    lock->setName("hairParticle");
    lock->setTexture(st.hair.hairParticleTexture);
    if (const engine::Texture* t = st.hair.hairParticleTexture.get()) {
        const float h = static_cast<float>(t->height());
        lock->setTextureRect(
            {{0, h * kLockPartFrom}, {static_cast<float>(t->width()), h * (kLockPartTo - kLockPartFrom)}});
    }
    if (st.touch.probeDot) lock->setPosition(st.touch.probeDot->getPosition());
    const engine::Vec2 root = st.hair.longStrands[i]->getPosition();
    lock->setGravity({root.x < kLeftOfHead ? -root.x : root.x, -root.y});
    lock->setDuration(kFallSeconds);
    engine::ParticleConfig& look = lock->config();
    look.startSize = kLockSize;
    look.startSizeVar = kLockSizeVariance;
    look.life = kLockLife;
    look.lifeVar = kLockLifeVariance;
    const float outwards = root.x < kLeftOfHead ? -1.0f : 1.0f;
    look.startSpin = outwards * kLockLean;
    look.startSpinVar = kLockSpinVariance;
    look.endSpin = outwards * kLockTurnOver;
    look.endSpinVar = kLockTumbleVariance;
    lock->setScale(sx, sy);
    pa_.addChild(lock, kLockZ);
    st.hair.hairParticle = lock.get();

    // A finished lock leaves the scene, so a long haircut does not pile up emitters.
    engine::ParticleSystem* self = lock.get();
    lock->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFallingStrandSeconds), engine::CallFunc::create([this, self] {
             if (pa_.st.hair.hairParticle == self) pa_.st.hair.hairParticle = nullptr;
             self->removeFromParent();
         })}));
}

Step HairTools::hairOilStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    pa_.reactions.Run_StarAnimation(st.touch.touchPoint.x, st.touch.touchPoint.y);
    pa_.reactions.once(st.reactions.happyLatch, &Reactions::HappyAnimation);
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i) {
        engine::Sprite* strand = st.hair.longStrands[i];
        if (!pa_.hair.underFinger(i) || !canGrow(lengthOf(strand), st.screen.designScaleY)) continue;
        strand->setVisible(true);
        if (st.hair.shortStrands[i]) st.hair.shortStrands[i]->setVisible(true);
        strand->setScaleY(lengthOf(strand) + kGrowStep);
    }
    return Step::Continue;
}

Step HairTools::scissorsStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i) {
        if (!pa_.hair.underFinger(i)) continue;
        engine::Sprite* strand = st.hair.longStrands[i];
        strand->setScaleY(cutLength(distanceToRoot(strand, st.touch.lastDragPoint), lengthOf(strand)));
        const float length = lengthOf(strand);
        if (length > kCutFloor && length < 0.4f)
            pa_.reactions.once(st.reactions.sadLatch, &Reactions::WeardAnimation);
        const float scale = fallingStrandScale(length);
        dropStrand(i, strand->isVisible() && length > kCutFloor, scale, scale);
    }
    return Step::Continue;
}

Step HairTools::trimmerStep() {
    PlayareaState& st = pa_.st;
    parkSettingsUnlessExempt(!pa_.profile().trimmerParksSettings);
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i) {
        if (!pa_.hair.underFinger(i)) continue;
        engine::Sprite* strand = st.hair.longStrands[i];
        strand->setScaleY(cutLength(distanceToRoot(strand, st.touch.lastDragPoint), lengthOf(strand)));
        const float length = lengthOf(strand);
        if (length < kCutFloor) pa_.reactions.once(st.reactions.sadLatch, &Reactions::SadAnimation);
        const float scale = fallingStrandScale(length);
        dropStrand(i, strand->isVisible(), scale, scale);
        if (length <= kCutFloor) {
            strand->setVisible(false);
            if (st.hair.shortStrands[i]) st.hair.shortStrands[i]->setOpacity(kTrimmedStubOpacity);
        }
    }
    return Step::Continue;
}

Step HairTools::razorStep() {
    PlayareaState& st = pa_.st;
    pa_.parkSettingsMenu();
    if (pa_.profile().razorWipesFoam) pa_.washing.wipeFoam(st.touch.probeDot);
    for (std::size_t i = 0; i < st.hair.longStrands.size(); ++i) {
        if (!pa_.hair.underFinger(i)) continue;
        engine::Sprite* strand = st.hair.longStrands[i];
        if (lengthOf(strand) > kCutFloor) strand->setScaleY(kShavedLength);
        if (lengthOf(strand) < kCutFloor) pa_.reactions.once(st.reactions.sadLatch, &Reactions::SadAnimation);
        dropStrand(i, strand->isVisible(), 2, 3);
        strand->setScaleY(kShavedLength);
        strand->setVisible(false);
        if (st.hair.shortStrands[i]) st.hair.shortStrands[i]->setVisible(false);
    }
    return Step::Continue;
}

} // namespace vellora::playarea
