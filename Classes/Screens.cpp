/*
 * Builds the scenes the app can move between and swaps them in through the director, with a null
 * scene leaving the current one in place.
 */
#include "Screens.h"

#include "HelloWorld.h"
#include "LevelScreen.h"
#include "PlaceholderScreen.h"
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

// Accepts 1 to 4: 3 opens a placeholder named "Playarea3", while 0 or 5 gives null, which goTo()
// ignores.
engine::RefPtr<engine::Scene> playareaScene(int character) {
    if (character < 1 || character > 4) return nullptr;
    return PlaceholderScreen::scene("Playarea" + std::to_string(character));
}

engine::RefPtr<engine::Scene> designScene() {
    return PlaceholderScreen::scene("Design");
}

void goTo(engine::RefPtr<engine::Scene> scene) {
    if (scene) engine::Director::get().replaceScene(std::move(scene));
}

} // namespace vellora
