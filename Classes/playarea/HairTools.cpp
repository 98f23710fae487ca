#include "playarea/HairTools.h"

#include "playarea/Playarea.h"

#include "engine/sprite.h"

#include <algorithm>

namespace vellora::playarea {

// The cutting, growing and styling effects plug in here; until they do, a picked hair tool only
// sounds and pulses.
void HairTools::combCatch() {}
void HairTools::dryerTouchDown() {}
Step HairTools::hairOilStep() {
    return Step::Continue;
}
Step HairTools::combStep() {
    return Step::Continue;
}
Step HairTools::scissorsStep() {
    return Step::Continue;
}
Step HairTools::curlerStep() {
    return Step::Continue;
}
Step HairTools::straightenerStep() {
    return Step::Continue;
}
Step HairTools::dryerStep() {
    return Step::Continue;
}
Step HairTools::trimmerStep() {
    return Step::Continue;
}
Step HairTools::razorStep() {
    return Step::Continue;
}

void HairTools::releaseComb() {
    std::fill(pa_.st.combGrab.begin(), pa_.st.combGrab.end(), 0);
}

void HairTools::endDryerTouch() {
    if (pa_.st.faceSprite) pa_.st.faceSprite->stopAllActions();
    pa_.reactions.HappyAnimation();
    // Blown hair counts as straight for later colouring and cutting.
    std::fill(pa_.st.strandCurled.begin(), pa_.st.strandCurled.end(), 0);
}

} // namespace vellora::playarea
