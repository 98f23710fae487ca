// Writes the salon's photo into its file on a worker thread, so the decoration screen opens on the
// picture in memory without waiting for it to be compressed and synced to disk.
//
// Contract
// - savePhotoFile(picture, path) returns at once; the worker encodes the texture's pixels (which
//   a texture never changes) as a PNG with its alpha and writes it atomically to `path`. The
//   saver holds the texture, on the frame-loop thread, until the save is done: no copy of the
//   picture is made. The complete file
//   in place logs "Image Captured Successfully"; a failure logs "Image Capture Failed: REASON" and
//   leaves any earlier file whole. Saves reach the disk in the order they were asked for.
// - The worker's lines are logged on the frame-loop thread half a second after the save was asked
//   for, on the director's clock (that frame waits for the worker if it is not done), or earlier
//   by finishPhotoSaves.
// - finishPhotoSaves() waits until every save asked for is written (or has failed), then logs
//   what the worker logged. Everything else that writes or reads the photo file calls it first (the
//   camera, the shares, the decoration screen reading an older photo), and so do the app going to
//   the background and the game shutting down, so the file is on disk before the app can be
//   killed.
// - Both are for the frame-loop thread.
#pragma once

#include "engine/ref.h"
#include "engine/texture.h"

#include <string>

namespace vellora::photo {

void savePhotoFile(engine::RefPtr<engine::Texture> picture, std::string path);
void finishPhotoSaves();
// Saves asked for and not yet written.
int pendingPhotoSaves();

} // namespace vellora::photo
