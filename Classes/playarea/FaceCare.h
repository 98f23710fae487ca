// Face care and washing: the two masks, the paper napkin, the towel, the shower, shampoo and
// shaving foam, with the eyes that follow the finger and the water drops a shower leaves.
//
// The grooming step calls the sections in its fixed order; each returns whether the step goes on.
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
    Step showerStep();
    Step foamStep();
    Step shampooStep();

    // Touch-up: cleaned dirt spots vanish; after a shower the drops start dripping.
    void hideCleanedDirt();
    void startWaterDrops();
    void WaterDropAnimation(engine::Sprite* drop);

private:
    Playarea& pa_;
};

// Maps an angle from (-180, 180] to [0, 360); anything else comes back as it is.
float changingAngleAccordingToCoordinateSystem(float degrees);

} // namespace vellora::playarea
