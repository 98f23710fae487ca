// The top floor of the game: the shell declares how one screen moves to another
// (shell/Navigation.h), and this is the one unit that builds the screens themselves, so no screen
// ever includes another.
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

engine::RefPtr<engine::Scene> shell::splashScene() {
    return SplashActivity::scene();
}

engine::RefPtr<engine::Scene> shell::homeScene() {
    return HelloWorld::scene();
}

engine::RefPtr<engine::Scene> shell::levelScene() {
    return LevelScreen::scene();
}

engine::RefPtr<engine::Scene> shell::playareaScene(int character) {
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

engine::RefPtr<engine::Scene> shell::designScene() {
    return Design::scene();
}

engine::RefPtr<engine::Scene> shell::galleryFromHomeScene() {
    return Gallery::scene(Gallery::From::Home);
}

engine::RefPtr<engine::Scene> shell::galleryFromDesignScene() {
    return Gallery::scene(Gallery::From::Design);
}

void shell::goTo(engine::RefPtr<engine::Scene> scene) {
    if (scene) engine::Director::get().replaceScene(std::move(scene));
}

} // namespace vellora
