#include "photo/PhotoCapture.h"

#include "photo/PhotoBackdrop.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_writer.h"
#include "engine/render_target.h"
#include "engine/texture_cache.h"

namespace vellora::photo {

bool capturePhoto(engine::Node& scene) {
    const engine::Size win = engine::Director::get().getWinSize();
    engine::TextureCache::get().removeAllTextures();

    engine::RefPtr<engine::RenderTarget> target =
        engine::RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2, win.height / 2);
    target->begin();
    target->visitNode(scene);
    target->end();

    // The decoration screen shows this picture whether or not it reaches the file: after a failed
    // save the file holds an older photo, or nothing, and neither is what the child just took.
    engine::Image picture = target->newImage();
    const engine::PngEncodeResult png = engine::encodePng(picture, true, engine::PngEncodeOptions::capture());
    bool saved = false;
    if (!png.ok()) {
        engine::logAt(engine::LogLevel::Error, nullptr, "Image Capture Failed: %s", png.error.c_str());
    } else if (!engine::Files::writeFileAtomic(savedPhotoPath(), png.bytes)) {
        // writeFileAtomic logs why a write failed and leaves the earlier photo as it was.
        engine::logAt(engine::LogLevel::Error, nullptr, "Image Capture Failed: \"%s\" was not written",
                      savedPhotoPath().c_str());
    } else {
        engine::log("Image Captured Successfully");
        saved = true;
    }
    handOverSavedPhoto(std::move(picture));
    return saved;
}

} // namespace vellora::photo
