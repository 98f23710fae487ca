// The hair tools: hair oil, scissors, trimmer and razor change strand lengths; the comb, the
// curling iron, the straightener and the hair dryer change how the strands lie and look.
//
// The touch dispatch and the grooming step call these blocks while the matching mode flag is 1.
// A strand is under the finger when `probeDot` overlaps its long strand, hidden or not; only
// the falling locks need a visible strand.
#pragma once

#include "playarea/StepResult.h"
#include "playarea/StyleAnimations.h"

namespace vellora::playarea {

class Playarea;

class HairTools {
public:
    explicit HairTools(Playarea& pa) : pa_(pa) {}

    // Touch-down blocks.
    void combCatch();
    void dryerTouchDown();

    // Sections of the grooming step.
    Step hairOilStep();
    Step combStep();
    Step scissorsStep();
    Step curlerStep();
    Step straightenerStep();
    Step dryerStep();
    Step trimmerStep();
    Step razorStep();

    // Touch-up clean-up.
    void releaseComb();
    void endDryerTouch();

    // Rebuilds the looping frames of the styling tool in use (dryer, else straightener, else
    // curling iron) in the strands' current colours.
    void Curly_Stright_Blow_Animation();

    // Seconds a falling lock stays in the scene: its emitter runs 2 s and its one lock lives
    // at most 5 s after that starts.
    static constexpr float kFallingStrandSeconds = 8.0f;

private:
    bool underFinger(std::size_t i) const;
    // The lock cut from strand i drops from the finger, scaled (sx, sy). The strand's picture is
    // remembered for it in any case; the lock only falls when `falls`.
    void dropStrand(std::size_t i, bool falls, float sx, float sy);
    void curlOrStraighten(StyleFamily family, int curled);
    void blow(bool animate);
    void parkSettingsUnlessExempt(bool exempt);

    Playarea& pa_;
    StyleAnimations styles_;
};

} // namespace vellora::playarea
