// The hair tools: hair oil, scissors, trimmer and razor change strand lengths; the comb, the
// curling iron, the straightener and the hair dryer change how the strands lie and look.
//
// The touch dispatch and the grooming step call these blocks while the matching mode flag is 1.
#pragma once

#include "playarea/StepResult.h"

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

private:
    Playarea& pa_;
};

} // namespace vellora::playarea
