// Dress-up: the accessory buttons of the two dress-up pages, the accessories the child drags,
// and the six hold-to-repeat edit buttons.
//
// Contract
// - Slots are the profile's accessory slots, indexed as in PlayareaState::accessorySprites.
//   A slot button steps its picture number through the slot's cycle and puts the accessory back
//   on the character at its home place, unturned, at the base scale; the cap, glasses and
//   locket/necklace buttons also make their accessory the edit target.
// - Picture 0 of an accessory that can be taken off is its transparent empty picture: reset and
//   delete show it and change nothing else (place, scale, rotation, number, target).
// - The edit steps act on `dressUpTarget` (a tag, 0 = none) and do nothing without one; the
//   rotate and zoom steps run every frame while their button is held, until touch-up.
#pragma once

#include "characters/Profiles.h"

#include <cstddef>
#include <optional>

namespace engine {
class Sprite;
}

namespace vellora::playarea {

class Playarea;

class DressUp {
public:
    explicit DressUp(Playarea& pa) : pa_(pa) {}

    // The button of accessory slot `slot` (index into the profile's slots).
    void slotPressed(std::size_t slot);
    void CapAction() { pressKind(characters::SlotKind::Cap); }
    void ShirtAction() { pressKind(characters::SlotKind::Shirt); }
    void GlassAction() { pressKind(characters::SlotKind::Glasses); }
    void ScafAction() { pressKind(characters::SlotKind::Neck); }
    void hairbandAction() { pressKind(characters::SlotKind::Hairband); }
    void earingAction() { pressKind(characters::SlotKind::Earrings); }
    // The backdrop button: the next salon backdrop (no tray page offers it).
    void ChangeBGAction();

    void ResetAction();
    void DeleteAction();
    void RightRotateAction();
    void LeftRotateAction();
    void ScaleInAction();
    void ScaleOutAction();

    // Touch-down on a dress-up page: catch an accessory, press an edit button.
    void touchDown();
    // First thing in every drag: a caught accessory follows the finger.
    void dragHeld();
    // Touch-up: the edit buttons stop repeating and the caught accessory is let go.
    void release();

private:
    void pressKind(characters::SlotKind kind);
    // The editable accessory wearing `tag`, or null.
    engine::Sprite* editable(int tag) const;
    engine::Sprite* target() const;
    void takeOff(std::size_t slot);
    std::optional<std::size_t> accessoryAt(engine::Vec2 p) const;

    Playarea& pa_;
};

} // namespace vellora::playarea
