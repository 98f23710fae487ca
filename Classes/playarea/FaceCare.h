// Face care and washing: the two masks, the paper napkin, the towel, the shower, shampoo and
// shaving foam, with the eyes that follow the finger and the water drops a shower leaves.
//
// The grooming step calls the sections in its fixed order; each returns whether the step goes on.
// One node touches another when their bounding boxes intersect.
#pragma once

#include "playarea/StepResult.h"

#include <span>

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

    // Water thins the face mask by one step; cleaned dirt spots vanish with it.
    void Down_Opacity();
    // Touch-up: cleaned dirt spots vanish; after a shower the drops start dripping.
    void hideCleanedDirt();
    void startWaterDrops();
    void WaterDropAnimation(engine::Sprite* drop);
    // The dryer blows every drop away at once; no drops come back at the next touch-up.
    void hideWaterDrops();

    // Every shown bubble `wiper` touches shrinks away and is hidden, ready to pop up again.
    void wipeBubbles(std::span<engine::Sprite* const> bubbles, const engine::Sprite* wiper);
    // Call-back ends of a wipe: the bubble is hidden at its resting scale.
    void Shampoo_Bubble_Hide_Scale(engine::Sprite* bubble);
    void Fom_Bubble_Hide_Scale(engine::Sprite* bubble);

private:
    // Bubbles under the finger pop up from nothing, or pulse when already shown.
    void popBubbles(std::span<engine::Sprite* const> bubbles);

    Playarea& pa_;
};

// Maps an angle from (-180, 180] to [0, 360); anything else comes back as it is.
float changingAngleAccordingToCoordinateSystem(float degrees);

// Whether two nodes' bounding boxes intersect; a missing node touches nothing.
bool touching(const engine::Sprite* a, const engine::Sprite* b);

} // namespace vellora::playarea
