// The hair tools: hair oil, scissors, trimmer and razor change strand lengths (how the strands
// lie and look is HairStyling).
//
// The touch dispatch and the grooming step call these blocks while the matching mode flag is 1.
// A strand is under the finger when `probeDot` overlaps its long strand, hidden or not; only
// the falling locks need a visible strand.
#pragma once

#include "playarea/StepResult.h"

#include <cstddef>

namespace vellora::playarea {

class Playarea;

class HairTools {
public:
    explicit HairTools(Playarea& pa) : pa_(pa) {}

    // Sections of the grooming step.
    Step hairOilStep();
    Step scissorsStep();
    Step trimmerStep();
    Step razorStep();

    // Seconds a falling lock stays in the scene: its emitter runs 2 s and its one lock lives
    // at most 5 s after that starts.
    static constexpr float kFallingStrandSeconds = 8.0f;

private:
    // The lock cut from strand i drops from the finger, scaled (sx, sy). The strand's picture is
    // remembered for it in any case; the lock only falls when `falls`.
    void dropStrand(std::size_t i, bool falls, float sx, float sy);
    void parkSettingsUnlessExempt(bool exempt);

    Playarea& pa_;
};

} // namespace vellora::playarea
