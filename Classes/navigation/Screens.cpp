#include "shell/Navigation.h"

#include "Design.h"
#include "Gallery.h"
#include "HelloWorld.h"
#include "LevelScreen.h"
#include "Playarea1.h"
#include "Playarea2.h"
#include "Playarea3.h"
#include "Playarea4.h"
#include "SplashActivity.h"

#include "engine/director.h"
#include "engine/scene.h"

#include <string>

namespace vellora {

engine::RefPtr<engine::Scene> splashScene() {
    return SplashActivity::scene();
}

engine::RefPtr<engine::Scene> homeScene() {
    return HelloWorld::scene();
}

engine::RefPtr<engine::Scene> levelScene() {
    return LevelScreen::scene();
}

engine::RefPtr<engine::Scene> playareaScene(int character) {
    switch (character) {
    case 1:
        return Playarea1::scene();
    case 2:
        return Playarea2::scene();
    case 3:
        return Playarea3::scene();
    case 4:
        return Playarea4::scene();
    default:
        return nullptr;
    }
}

engine::RefPtr<engine::Scene> designScene() {
    return Design::scene();
}

engine::RefPtr<engine::Scene> galleryFromHomeScene() {
    return Gallery::scene(Gallery::From::Home);
}

engine::RefPtr<engine::Scene> galleryFromDesignScene() {
    return Gallery::scene(Gallery::From::Design);
}

void goTo(engine::RefPtr<engine::Scene> scene) {
    if (scene) engine::Director::get().replaceScene(std::move(scene));
}

} // namespace vellora
