#include "shell/AppShell.h"

#include "gallery/PictureKeeper.h"
#include "photo/PhotoSaver.h"
#include "shell/AppDelegate.h"
#include "shell/Globals.h"

#include "engine/director.h"
#include "engine/notification.h"
#include "engine/texture_cache.h"

#include <memory>

namespace vellora::shell {

namespace {

std::unique_ptr<AppDelegate>& delegate() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}

} // namespace

bool isLaunched() {
    return delegate() != nullptr;
}

void surfaceCreated(int widthPx, int heightPx) {
    auto& director = engine::Director::get();
    // A new surface may come back with another size (the device turned): touches must map
    // through the size that is really shown.
    director.setViewSize(static_cast<float>(widthPx), static_cast<float>(heightPx));
    if (!delegate()) {
        delegate() = std::make_unique<AppDelegate>();
        delegate()->applicationDidFinishLaunching();
        return;
    }
    // The surface was lost: pictures are loaded again, the running screen stays as it is.
    engine::TextureCache::get().reloadAllTextures();
    engine::NotificationCenter::get().postNotification("event_come_to_foreground");
}

void enteredBackground() {
    if (delegate()) delegate()->applicationDidEnterBackground();
}

void willEnterForeground() {
    if (delegate()) delegate()->applicationWillEnterForeground();
}

void shutdown() {
    // Pictures on their way to the gallery, and the photo to its file, reach their files before
    // the game goes.
    gallery::PictureKeeper::get().flush();
    photo::finishPhotoSaves();
    delegate().reset();
    resetGlobals();
}

} // namespace vellora::shell
