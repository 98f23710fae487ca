// The character's faces: the idle blink, the happy, sad, weird and blow-dry loops, the sparkle
// that follows hair oil, and the backdrop drifting with the tilt.
//
// Contract
// - Each face reaction builds a fresh frame animation from the profile's two pictures and runs
//   it on `faceSprite`; callers stop the face's running actions first when a new reaction is to
//   replace the old one. The blink runs on `blinkSprite` and never touches the face.
// - The sparkle sprite is built once (Set_StarAnimation) and parked while hidden.
#pragma once

namespace engine {
struct Acceleration;
}

namespace vellora::playarea {

class Playarea;

class Reactions {
public:
    explicit Reactions(Playarea& pa) : pa_(pa) {}

    // The idle blink on its timer: every 6 s, the first 6 s after the build.
    void startIdleBlink();
    void NormalAnimation(); // the blink, or the two-picture normal face where the character has one
    void EyeAnimation();    // the blink
    void HappyAnimation();
    void SadAnimation();
    void WeardAnimation();
    void BlowAnimation(); // also narrows both eyes

    void Set_StarAnimation();
    void Run_StarAnimation(float x, float y);
    void Star_Hide();

    void tilt(const engine::Acceleration& acceleration);

    // A face reaction that may run once per touch: when `latch` is still set, it is cleared, the
    // face's running reaction is stopped and `reaction` starts; otherwise nothing happens.
    void once(bool& latch, void (Reactions::*reaction)());
    // Sets or clears the happy, sad and blow latches together: set at every touch-down, clear at
    // the build.
    void setLatches(bool on);

private:
    Playarea& pa_;
};

} // namespace vellora::playarea
