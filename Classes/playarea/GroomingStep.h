// The grooming step: what every drag callback does, in a fixed order. It records the finger,
// moves a held accessory and the eyes, stops over the tray, and then lets the picked tool's
// sections act (face care, towel, shower, hair oil, one hair tool, foam, shampoo or colour).
// A section that ends the step skips every later one.
#pragma once

#include "gesture/GestureLayer.h"

namespace vellora::playarea {

class Playarea;

inline constexpr float kTrayCutoff = 205; // drags lower than this only move the eyes

void groomingStep(Playarea& pa, const gesture::Touches& touches);

} // namespace vellora::playarea
