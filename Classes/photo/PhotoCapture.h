// The salon's photo: the running scene drawn into a window-sized picture and saved, right side
// up and with its alpha, as "Image_Save.png" in the writable folder, where the decoration screen
// finds it.
#pragma once

namespace engine {
class Node;
}

namespace vellora::photo {

// Empties the texture cache first (so the decoration screen never shows an older copy), then
// draws `scene` with everything in it and hands the picture to the decoration screen (see
// handOverSavedPhoto), which shows the photo just taken, never an older file. The file is
// written by the photo saver's thread (PhotoSaver.h): "Image Captured Successfully" only when the
// complete file is in place; a save that fails (read-only folder, full disk) logs "Image Capture
// Failed" with the reason and leaves any earlier photo whole.
void capturePhoto(engine::Node& scene);

} // namespace vellora::photo
