/*
 * Passes the newest photo from the salon to the decoration screen through one shared texture slot,
 * with the texture cache deciding whether that hand-over still counts. Loading tries the slot
 * first, then the file, then the packaged picture.
 */
#include "photo/PhotoBackdrop.h"

#include "photo/PhotoSaver.h"

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace vellora::photo {

namespace {
engine::RefPtr<engine::Texture>& handedOver() {
    static engine::RefPtr<engine::Texture> texture;
    return texture;
}
} // namespace

engine::RefPtr<engine::Texture> handOverSavedPhoto(engine::Image picture) {
    handedOver() = engine::TextureCache::get().addImage(savedPhotoPath(), std::move(picture));
    return handedOver();
}

std::string savedPhotoPath() {
    return engine::Files::get().writablePath() + kSavedPhoto;
}

BackdropPicture loadBackdropPicture() {
    const std::string path = savedPhotoPath();
    const engine::RefPtr<engine::Texture> justSaved = std::move(handedOver());
    if (justSaved && engine::TextureCache::get().textureForKey(path) == justSaved) return {justSaved, true};
    // This comes after the hand-over check, so a photo just taken is returned without waiting for
    // the worker.
    finishPhotoSaves(); // the file on disk, when it is read, is the newest photo whole
    if (engine::Files::fileExists(path)) {
        engine::ImageResult photo = engine::loadPngFile(path);
        if (photo.ok()) return {engine::TextureCache::get().addImage(path, std::move(photo.image)), true};
        engine::logAt(engine::LogLevel::Warning, nullptr,
                      "Design: cannot read \"%s\": %s; showing %s instead", path.c_str(), photo.error.c_str(),
                      kFallbackPhoto);
    }
    // Reached both when no file exists and when decoding failed; false tells the caller which
    // picture it got.
    return {engine::TextureCache::get().addImage(kFallbackPhoto), false};
}

} // namespace vellora::photo
