// Where the game's picture sits in a window of any size: the largest box of the picture's shape
// that fits, centred, with plain bars filling the rest; and window points mapped into the
// picture's pixels through that box.
//
// Contract
// - letterboxFor gives a box of at least 1 x 1 pixels inside the window (for any window of at
//   least 1 x 1; a window of no size gives the empty box at the origin). When the window has the
//   picture's shape the box is the whole window.
// - toPicture maps a window point (pixels, y down) to picture pixels (y down); points on a bar
//   map outside 0..pictureWidth x 0..pictureHeight, and `inside` says whether the point lies on
//   the picture.
// - Plain arithmetic, no SDL types, so it is tested without a window.
#pragma once

namespace engine::sdl {

struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

Letterbox letterboxFor(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

struct PicturePoint {
    float x = 0, y = 0;
    bool inside = false;
};

PicturePoint toPicture(const Letterbox& box, float windowX, float windowY, int pictureWidth,
                       int pictureHeight);

// The window point at the centre of picture pixel (px, py) (the inverse, for synthetic clicks).
void toWindow(const Letterbox& box, float pictureX, float pictureY, int pictureWidth, int pictureHeight,
              float& windowX, float& windowY);

} // namespace engine::sdl
