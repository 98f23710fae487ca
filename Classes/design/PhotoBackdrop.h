// The picture the decoration screen paints over: the photo the salon saved as "Image_Save.png"
// in the writable folder, or the packaged "Background_Drawing.png" when there is none.
#pragma once

#include "engine/ref.h"
#include "engine/texture.h"

#include <string>

namespace decor {

struct BackdropPicture {
    engine::RefPtr<engine::Texture> texture; // never null
    bool fromPhoto = false;                  // false: the packaged picture
};

// A saved photo that cannot be read as a PNG (cut short, empty, some other format) is reported
// in one log line naming the file and the reason, and the packaged picture is used instead.
// The photo is registered in the texture cache under its full path, so it is decoded once here
// and a later capture (which empties the cache first) is never hidden by an older copy.
BackdropPicture loadBackdropPicture();

// Full path of the saved photo in the writable folder.
std::string savedPhotoPath();

} // namespace decor
