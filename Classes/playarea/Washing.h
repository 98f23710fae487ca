// Washing: the shower and its handset, shampoo and shaving foam with their bubbles, and the water
// drops a shower leaves on the head. Washing is the only writer of the salon's washing part
// (st.washing); the face care's towel, the razor and the dryer reach it through here.
//
// Contract
// - The grooming step calls showerStep, foamStep and shampooStep in its fixed order; each
//   returns whether the step goes on. One node touches another when their bounding boxes intersect.
// - grabShower() runs at touch-down: a touch on the handset drops the picked tool, and only one
//   high enough takes the handset in hand (showerOn). It returns false when the touch-down ends
//   there. releaseShower() runs at touch-up while the handset is in hand.
// - resetFlag() is the washing's share of the tray's Reset_Flag (the handset is let go); park()
//   its share of putting the tray away.
#pragma once

#include "playarea/StepResult.h"

#include <span>

namespace engine {
class Sprite;
}

namespace vellora::playarea {

class Playarea;

class Washing {
public:
    explicit Washing(Playarea& pa) : pa_(pa) {}

    // Sections of the grooming step.
    Step showerStep();
    Step foamStep();
    Step shampooStep();

    bool grabShower();
    void releaseShower();
    void resetFlag();
    void park();

    // The towel's pass: drops it touches dry up, no drops come back at the next touch-up, and
    // every bubble it touches is wiped.
    void towelWipe(const engine::Sprite* towel);
    // The razor takes the foam bubbles it touches with it.
    void wipeFoam(const engine::Sprite* razor);

    // Call-back ends of a wipe: the bubble is hidden at its resting scale.
    void Shampoo_Bubble_Hide_Scale(engine::Sprite* bubble);
    void Fom_Bubble_Hide_Scale(engine::Sprite* bubble);

    // Touch-up after a shower: the drops start dripping.
    void startWaterDrops();
    void WaterDropAnimation(engine::Sprite* drop);
    // The dryer blows every drop away at once; no drops come back at the next touch-up.
    void hideWaterDrops();

private:
    // Every shown bubble `wiper` touches shrinks away and is hidden, ready to pop up again.
    void wipeBubbles(std::span<engine::Sprite* const> bubbles, const engine::Sprite* wiper);
    // Bubbles under the finger pop up from nothing, or pulse when already shown.
    void popBubbles(std::span<engine::Sprite* const> bubbles);

    Playarea& pa_;
};

} // namespace vellora::playarea
