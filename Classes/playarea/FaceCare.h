// Face care: the two masks, the paper napkin and the towel, with the eyes that follow the finger.
// The towel also dries the drops and wipes the bubbles, through the washing (Washing.h).
//
// The grooming step calls the sections in its fixed order; each returns whether the step goes on.
// One node touches another when their bounding boxes intersect.
#pragma once

#include "playarea/StepResult.h"

namespace engine {
class Sprite;
}

namespace vellora::playarea {

class Playarea;

class FaceCare {
public:
    explicit FaceCare(Playarea& pa) : pa_(pa) {}

    // Both eyes turn towards `touchPoint`.
    void eyesFollow();

    // Sections of the grooming step.
    Step maskStep(int mask); // 1 or 2
    Step napkinOrTowelStep();
    Step towelStep();

    // Water thins the face mask by one step; cleaned dirt spots vanish with it.
    void Down_Opacity();
    // Touch-up: cleaned dirt spots vanish.
    void hideCleanedDirt();
    // The build: no dirt spot cleaned yet.
    void reset();

private:
    Playarea& pa_;
};

// Maps an angle from (-180, 180] to [0, 360); anything else comes back as it is.
float changingAngleAccordingToCoordinateSystem(float degrees);

// Whether two nodes' bounding boxes intersect; a missing node touches nothing.
bool touching(const engine::Sprite* a, const engine::Sprite* b);

} // namespace vellora::playarea
