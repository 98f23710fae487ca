// The tray's camera: a snapshot of the salon framed like a photo, with a white flash, saved as
// the photo file, and shown as a small print that flies up, flips over and lands big in the
// middle of the screen over a black backdrop. The next touch puts the print away.
//
// Contract
// - Only characters with camera buttons (the profile says) have this path; no tray page places
//   the buttons, so it is reached through their callback alone.
// - The picture leaves out the tray frame, the drop-down, the shower handset and the camera and
//   backdrop buttons, and includes the photo frame; every node hidden for the picture shows
//   again as it was before. It is saved without alpha as "Image_Save.png" in the writable folder
//   and kept in the texture cache under "Image_Key".
// - While the print is out the camera buttons and the page arrows are disabled; the next
//   touch-down (touchDown, called early in every touch-down) enables them again, shows the
//   arrows, removes the print and clears the black backdrop.
#pragma once

namespace vellora::playarea {

class Playarea;

class Camera {
public:
    explicit Camera(Playarea& pa) : pa_(pa) {}

    // The callback of both camera buttons.
    void CameraAction();
    // Half-way through the print's flight: it goes above the black backdrop.
    void ReorderPhoto();
    // When the print has landed: the camera and backdrop buttons and the page arrows go away.
    void Display_ShareButton();
    // The camera's part of every touch-down.
    void touchDown();
    // The camera's share of the tray's Reset_Flag: no photo counts as taken.
    void resetFlag();

private:
    void capture();
    void showPrint();

    Playarea& pa_;
};

} // namespace vellora::playarea
