#include "playarea/FaceCare.h"

#include "playarea/Playarea.h"

#include "engine/actions.h"
#include "engine/random.h"
#include "engine/sprite.h"

#include <cmath>

namespace vellora::playarea {

float changingAngleAccordingToCoordinateSystem(float x) {
    if (x >= 0 && x <= 180) return x;
    if (x >= -180 && x < 0) return x + 360;
    return x;
}

void FaceCare::eyesFollow() {
    const engine::Vec2 touch = pa_.st.touchPoint;
    for (engine::Sprite* eye : {pa_.st.leftEye, pa_.st.rightEye}) {
        if (!eye) continue;
        const engine::Vec2 e = eye->getPosition();
        const float a = changingAngleAccordingToCoordinateSystem(
            static_cast<float>(std::atan2(touch.y - e.y, touch.x - e.x) * 57.29578));
        eye->setRotation(15 - a);
    }
}

// The washing and face-care effects of a drag plug in here; until they do, a picked face tool
// only sounds and pulses.
Step FaceCare::maskStep(int) {
    return Step::Continue;
}
Step FaceCare::napkinOrTowelStep() {
    return Step::Continue;
}
Step FaceCare::towelStep() {
    return Step::Continue;
}
Step FaceCare::showerStep() {
    return Step::Continue;
}
Step FaceCare::foamStep() {
    return Step::Continue;
}
Step FaceCare::shampooStep() {
    return Step::End;
}

void FaceCare::hideCleanedDirt() {
    if (pa_.st.dirt1Cleaned == 1 && pa_.st.dirtMask1) pa_.st.dirtMask1->setOpacity(0);
    if (pa_.st.dirt2Cleaned == 1 && pa_.st.dirtMask2) pa_.st.dirtMask2->setOpacity(0);
}

void FaceCare::startWaterDrops() {
    for (engine::Sprite* drop : pa_.st.waterDrops) {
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
    names.reserve(30);
    for (int i = 1; i <= 30; ++i) names.push_back("Water_Drop" + std::to_string(i) + "_animation.png");
    drop->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFileNames(names, 0.1f))));
}

} // namespace vellora::playarea
