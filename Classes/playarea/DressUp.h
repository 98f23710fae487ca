// Dress-up: the accessory buttons of the two dress-up pages, the accessories the child drags,
// and the six hold-to-repeat edit buttons.
#pragma once

#include <cstddef>

namespace vellora::playarea {

class Playarea;

class DressUp {
public:
    explicit DressUp(Playarea& pa) : pa_(pa) {}

    // The button of accessory slot `slot` (index into the profile's slots).
    void slotPressed(std::size_t slot);
    void ChangeBGAction();

    // Touch-down on a dress-up page: catch an accessory, press an edit button.
    void touchDown();
    // First thing in every drag: a caught accessory follows the finger.
    void dragHeld();
    // Touch-up: the edit buttons stop repeating and the caught accessory is let go.
    void release();

private:
    Playarea& pa_;
};

} // namespace vellora::playarea
