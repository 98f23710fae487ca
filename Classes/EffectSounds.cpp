#include "EffectSounds.h"

#include "engine/audio.h"

namespace vellora {

namespace {

constexpr const char* kEffects[] = {
    // buttons
    "Button.m4a", "BtnpressSound.mp3", "other button.mp3",
    // the tools' sounds while the finger is down
    "Shower.m4a", "masksound.mp3", "shampoo.mp3", "HairGrowth.m4a", "hair_curly.mp3", "Trimmer.mp3",
    "HairDryer.m4a", "Scissor.m4a", "spray.mp3", "Razzer_Hair.mp3", "Shaving_Fom.mp3"};

} // namespace

std::span<const char* const> effectSounds() {
    return kEffects;
}

void preloadEffectSounds() {
    for (const char* name : kEffects) engine::audio().preloadEffect(name);
}

} // namespace vellora
