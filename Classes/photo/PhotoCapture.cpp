#include "photo/PhotoCapture.h"

#include "photo/PhotoBackdrop.h"
#include "photo/PhotoSaver.h"

#include "engine/director.h"
#include "engine/render_target.h"
#include "engine/texture_cache.h"

namespace vellora::photo {

void capturePhoto(engine::Node& scene) {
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
    // Compressing and syncing the file take longer than building that screen, so they happen
    // on the saver's thread meanwhile.
    savePhotoFile(handOverSavedPhoto(target->newImage()), savedPhotoPath());
}

} // namespace vellora::photo
