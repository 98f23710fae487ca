// The picked tool in the child's hand: while a finger drags over the salon with a hair or washing
// tool picked, a picture of that tool follows the finger above the hair, larger than in the tray,
// turned to the angle it is used at and with its working end at the fingertip; it goes at
// touch-up.
//
// It is only a picture: it is never hit-tested, sets no flag and moves nothing else, and the photo
// is taken with it hidden.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Sprite;
}

namespace vellora::playarea {

class Playarea;

class ToolInHand {
public:
    explicit ToolInHand(Playarea& pa) : pa_(pa) {}

    // Makes the hidden picture; once, while the salon is built.
    void build();
    // One drag step of the lead finger at `finger` (layer space): shows the picked tool there, or
    // nothing when no such tool is picked or the finger is on the tray.
    void follow(engine::Vec2 finger);
    void hide();

    // The picture of the tool the hand holds now, or null when none shows.
    const char* shownPicture() const;

private:
    Playarea& pa_;
    engine::Sprite* sprite_ = nullptr;
    const char* picture_ = nullptr;
};

} // namespace vellora::playarea
