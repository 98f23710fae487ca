// Styling: the comb, the curling iron, the straightener and the hair dryer turn the strands and
// play their frames; none of them changes a strand's length (that is HairTools).
//
// The touch dispatch and the grooming step call these blocks while the matching mode flag is 1.
// A strand is under the finger when `probeDot` overlaps its long strand, hidden or not.
#pragma once

#include "playarea/StepResult.h"
#include "playarea/StyleAnimations.h"

namespace vellora::playarea {

class Playarea;

class HairStyling {
public:
    explicit HairStyling(Playarea& pa) : pa_(pa) {}

    // Touch-down blocks.
    void combCatch();
    void dryerTouchDown();

    // Sections of the grooming step.
    Step combStep();
    Step curlerStep();
    Step straightenerStep();
    Step dryerStep();

    // The build: the comb holds nothing.
    void reset();
    // A styling tool was picked: its looping frames are built afresh, in the strands' colours, at
    // its first stroke.
    void rebuildFramesAtNextStroke();

    // Touch-up clean-up.
    void releaseComb();
    void endDryerTouch();

    // Rebuilds the looping frames of the styling tool in use (dryer, else straightener, else
    // curling iron) in the strands' current colours.
    void Curly_Stright_Blow_Animation();

private:
    void curlOrStraighten(StyleFamily family, int curled);
    void blow(bool animate);

    Playarea& pa_;
    StyleAnimations styles_;
};

} // namespace vellora::playarea
