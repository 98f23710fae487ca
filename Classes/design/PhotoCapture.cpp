/*
 * Draws the scene into an off-screen target the size of the window and saves it at the path the
 * backdrop loader reads. The result reports only whether the save worked.
 */
#include "design/PhotoCapture.h"

#include "design/DesignLayout.h"
#include "design/PhotoBackdrop.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_target.h"
#include "engine/texture_cache.h"

namespace decor {

bool capturePhoto(engine::Node& scene) {
    const engine::Size win = engine::Director::get().getWinSize();
    // The loader caches the photo under its path, so a copy left here would be served instead of
    // the new file.
    engine::TextureCache::get().removeAllTextures();

    engine::RefPtr<engine::RenderTarget> target =
        engine::RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2, win.height / 2);
    target->begin();
    target->visitNode(scene);
    target->end();

    if (!target->saveToFile(savedPhotoPath(), true)) {
        engine::log("Image Capture Failed");
        return false;
    }
    engine::log("Image Captured Successfully");
    return true;
}

} // namespace decor
