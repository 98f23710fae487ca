// The salon's photo: the running scene drawn into a window-sized picture and saved, right side
// up and with its alpha, as "Image_Save.png" in the writable folder, where the decoration screen
// finds it.
#pragma once

namespace engine {
class Node;
}

namespace vellora::photo {

// Empties the texture cache first (so the decoration screen never shows an older copy), then
// draws `scene` with everything in it and saves the picture. Logs "Image Captured Successfully"
// only when the complete file is in place. A save that fails (read-only folder, full disk) logs
// "Image Capture Failed" with the reason, leaves any earlier photo whole and returns false.
// Either way the picture is handed over to the decoration screen (see handOverSavedPhoto), which
// shows the photo just taken, never an older file.
bool capturePhoto(engine::Node& scene);

} // namespace vellora::photo
