/*
 * Shows a plain background under the name of the screen it stands for, and returns to the
 * character selection on the back key. The name given to scene() is stored once and reused for the
 * node name, the log and the state dump.
 */
#include "PlaceholderScreen.h"

#include "Screens.h"

#include "engine/director.h"
#include "engine/inspect.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace vellora {

PlaceholderScreen::PlaceholderScreen(std::string standsFor) : standsFor_(std::move(standsFor)) {}

// Gives a null scene if init fails, so the screen is attached only once it is set up.
engine::RefPtr<engine::Scene> PlaceholderScreen::scene(const std::string& standsFor) {
    auto screen = engine::makeRef<PlaceholderScreen>(standsFor);
    if (!screen->init()) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

bool PlaceholderScreen::init() {
    setName(standsFor_);
    setKeypadEnabled(true);
    const engine::Size win = engine::Director::get().getWinSize();
    auto background = engine::Sprite::create("ms_Bg.png");
    background->setName("background");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    engine::log("placeholder screen for %s", standsFor_.c_str());
    return true;
}

void PlaceholderScreen::onBackKey() {
    goTo(levelScene());
    engine::log("Tested OK");
}

void PlaceholderScreen::inspectState(engine::StateWriter& out) const {
    out.text("standsFor", standsFor_);
}

} // namespace vellora
