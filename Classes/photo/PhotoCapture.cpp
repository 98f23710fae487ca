#include "photo/PhotoCapture.h"

#include "photo/PhotoBackdrop.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_writer.h"
#include "engine/render_target.h"
#include "engine/texture_cache.h"

namespace photo {

namespace {

// The photo is written once and read back once, on this device, while the child waits for the
// decoration screen: a quick encode matters more than the last few percent of file size. The Up
// filter at zlib level 2 encodes a salon picture in about 60 % of the time of the engine's
// general capture settings, for a file about an eighth larger.
const engine::PngEncodeOptions kPhotoEncoding{2, engine::PngFilter::Up, engine::PngStrategy::Default};

} // namespace

bool capturePhoto(engine::Node& scene) {
    const engine::Size win = engine::Director::get().getWinSize();
    engine::TextureCache::get().removeAllTextures();

    engine::RefPtr<engine::RenderTarget> target =
        engine::RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2, win.height / 2);
    target->begin();
    target->visitNode(scene);
    target->end();

    engine::Image picture = target->newImage();
    const engine::PngEncodeResult png = engine::encodePng(picture, true, kPhotoEncoding);
    if (!png.ok()) {
        engine::log("Image Capture Failed: %s", png.error.c_str());
        return false;
    }
    // writeFileAtomic logs why a write failed and leaves the earlier photo as it was.
    if (!engine::Files::writeFileAtomic(savedPhotoPath(), png.bytes)) {
        engine::log("Image Capture Failed: \"%s\" was not written", savedPhotoPath().c_str());
        return false;
    }
    engine::log("Image Captured Successfully");
    handOverSavedPhoto(std::move(picture));
    return true;
}

} // namespace photo
