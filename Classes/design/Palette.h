// Pencils and colours: which pencil the child holds and what colour the brush stamps.
//
// The brush sprite is the one stamped into the painting; the palette tints it and picks how its
// dabs combine with the paint already there. The eraser stamps with the eraser blend (the paint
// under an opaque brush pixel goes, the photo below the painting is never touched); every other
// pencil lays premultiplied paint over what is there.
#pragma once

#include "design/PencilTable.h"
#include "design/RainbowCycle.h"

namespace engine {
class Sprite;
class StateWriter;
} // namespace engine

namespace vellora::design {

struct Palette {
    // The last colour pencil chosen. The screen starts on the last entry of the table while the
    // brush itself starts red.
    PaintColour paintColour = pencilColour(kPencilCount);
    bool rainbowMode = false;
    RainbowColour rainbowColour;

    // Pencil 1..24 from either paint strip.
    void choosePencil(int pencil, engine::Sprite& brush);
    // One step of the multicolour walk; the brush takes the new colour.
    void rainbowStep(engine::Sprite& brush);
    // `count` steps at once (a whole number, of any size: only its remainder by a full turn
    // changes the colour).
    void rainbowSteps(engine::Sprite& brush, double count);

    void inspect(engine::StateWriter& out) const;
};

} // namespace vellora::design
