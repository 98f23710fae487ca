// The photo button: a tap on it parks the button and the return button, then opens the
// decoration screen with a picture of the salon.
#pragma once

namespace vellora::playarea {

class Playarea;

class PhotoStep {
public:
    explicit PhotoStep(Playarea& pa) : pa_(pa) {}

    // The first test of every touch-down: true when the touch hit the photo button (the rest
    // of the touch-down still runs).
    bool touchDown();
    // Leaves for the decoration screen.
    void Open_DesignView();
    // The tray's camera buttons (no page shows them).
    void CameraAction();

private:
    Playarea& pa_;
};

} // namespace vellora::playarea
