// The picture the decoration screen paints over: the photo the salon saved as "Image_Save.png"
// in the writable folder, or the packaged "Background_Drawing.png" when there is none.
#pragma once

#include "engine/ref.h"
#include "engine/texture.h"

#include <string>

namespace vellora::photo {

inline constexpr const char* kSavedPhoto = "Image_Save.png";
inline constexpr const char* kFallbackPhoto = "Background_Drawing.png";

struct BackdropPicture {
    engine::RefPtr<engine::Texture> texture; // never null
    bool fromPhoto = false;                  // false: the packaged picture
};

// A saved photo that cannot be read as a PNG (cut short, empty, some other format) is reported
// in one log line naming the file and the reason, and the packaged picture is used instead.
// The photo is registered in the texture cache under its full path. A photo the salon has just
// taken is taken from there without reading the file back, even when its save failed (see
// handOverSavedPhoto).
BackdropPicture loadBackdropPicture();

// The photo step, right after taking `picture` (whether or not it could be saved as the photo
// file), registers it in the texture cache under the file's path for the decoration screen it
// opens next. The hand-over counts only while the cache still holds that very texture: once the
// cache has been emptied (by the next capture, or a fresh start) the file is read again.
engine::RefPtr<engine::Texture> handOverSavedPhoto(engine::Image picture);

// Full path of the saved photo in the writable folder.
std::string savedPhotoPath();

} // namespace vellora::photo
