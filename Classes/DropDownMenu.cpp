#include "DropDownMenu.h"

#include "shell/Globals.h"
#include "shell/Navigation.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/touch.h"

namespace vellora {

namespace {

constexpr float kHandleX = 70;
constexpr float kMenuX = 76;
// Parked far outside the window so no hit test can reach it.
constexpr engine::Vec2 kParked{100000000, 100000000};
// While open the menu the child dropped is on top: drawn above the play area's return button (at
// z 100), whose place its home button shares, and offered each touch before it (the return
// button already goes one ahead of the usual menus).
constexpr int kOpenZ = 101;
constexpr int kOpenTouchPriority = engine::kMenuHandlerPriority - 2;

} // namespace

DropDownConfig DropDownConfig::characterSelection() {
    DropDownConfig c;
    c.handleStart = {kHandleX, 1300};
    c.bob = true;
    c.levelScreenButton = false;
    c.soundButtonShown = false;
    c.menuClosedY = 1200;
    c.back = Back::Home;
    return c;
}

DropDownConfig DropDownConfig::playarea(int character) {
    DropDownConfig c;
    c.handleStart = kParked;
    c.bob = character == 3 || character == 4;
    c.levelScreenButton = true;
    c.soundButtonShown = true;
    c.menuClosedY = 1300;
    c.back = Back::CharacterSelection;
    return c;
}

void DropDownMenu::build(engine::Layer& screen, const DropDownConfig& config) {
    config_ = config;
    const engine::Size win = engine::Director::get().getWinSize();
    const float sx = win.width / 768;
    const float sy = win.height * (1.0f / 1024);

    screen.setTouchEnabled(true);

    engine::Vec2 start = config.handleStart;
    if (start.x != kParked.x) start.y += shell::I5_Height;
    auto handle = engine::Sprite::create("up_self.png");
    handle->setName("dropDownHandle");
    handle->setScale(sx, sy);
    handle->setPosition(start);
    screen.addChild(handle, 0);
    dropDownHandle = handle.get();
    if (config.bob) startBob();

    std::vector<engine::RefPtr<engine::MenuItem>> items;
    auto home =
        engine::MenuItemImage::create("home.png", "home.png", [this](engine::MenuItem*) { goto_home(); });
    home->setName("homeButton");
    home->setScale(sx, sy);
    homeButton = home.get();
    items.push_back(home);
    if (config.levelScreenButton) {
        auto level = engine::MenuItemImage::create("levelscreen.png", "levelscreen.png",
                                                   [this](engine::MenuItem*) { goto_levelscreen(); });
        level->setName("levelScreenButton");
        level->setScale(sx, sy);
        levelScreenButton = level.get();
        items.push_back(level);
    }
    auto sound = engine::MenuItemImage::create("soundon.png", "soundoff.png",
                                               [this](engine::MenuItem*) { goto_sound(); });
    sound->setName("soundButton");
    // At scale 0 the button is neither drawn nor reachable: that screen only offers home.
    if (config.soundButtonShown)
        sound->setScale(sx, sy);
    else
        sound->setScale(0, 0);
    soundButton = sound.get();
    items.push_back(sound);

    auto menu = engine::Menu::createWithArray(items);
    menu->setName("dropDownMenu");
    menu->alignItemsVerticallyWithPadding(20);
    // Where the handle stays parked the menu can never open: it is parked with it, so no banner
    // squeeze brings it into view from above the window.
    if (config.handleStart.x == kParked.x && !config.bob)
        menu->setPosition(kParked);
    else
        menu->setPosition(kMenuX, config.menuClosedY + shell::I5_Height);
    screen.addChild(menu, 0);
    dropDownMenu = menu.get();
    dropDownOpen = 0;
}

void DropDownMenu::startBob() {
    auto bob = engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(1, {kHandleX, 1100 + shell::I5_Height}),
                                  engine::MoveTo::create(1, {kHandleX, 1200 + shell::I5_Height})}));
    dropDownHandle->runAction(bob);
}

bool DropDownMenu::toggle(engine::Vec2 point) {
    if (!dropDownHandle || !dropDownHandle->boundingBox().containsPoint(point)) return false;
    dropDownHandle->stopAllActions();
    dropDownMenu->stopAllActions();
    if (dropDownOpen == 0) {
        dropDownHandle->runAction(engine::MoveTo::create(1, {kHandleX, 800 + shell::I5_Height}));
        dropDownMenu->runAction(engine::MoveTo::create(1, {kMenuX, 740 + shell::I5_Height}));
        raiseMenu(true);
        dropDownOpen = 1;
    } else {
        raiseMenu(false);
        dropDownMenu->runAction(engine::MoveTo::create(0.5f, {kMenuX, 1300 + shell::I5_Height}));
        // The handle glides from where it is up into its bob (800 to 1100 in a second) and bobs
        // on. The bob alone moves it: a rise to 1300 started beside it would take the handle
        // over, since a later position tween on a node sets the position outright.
        if (config_.bob)
            startBob();
        else
            dropDownHandle->runAction(engine::MoveTo::create(1, {kHandleX, 1300 + shell::I5_Height}));
        dropDownOpen = 0;
    }
    return true;
}

void DropDownMenu::raiseMenu(bool open) {
    if (engine::Node* parent = dropDownMenu->getParent())
        parent->reorderChild(dropDownMenu, open ? kOpenZ : 0);
    dropDownMenu->setTouchPriority(open ? kOpenTouchPriority : engine::kMenuHandlerPriority);
}

void DropDownMenu::goto_home() {
    shell::goTo(shell::homeScene());
}

void DropDownMenu::goto_levelscreen() {
    shell::goTo(shell::levelScene());
}

void DropDownMenu::goto_sound() {
    auto& audio = engine::audio();
    if (shell::sound_On_Off != 0) {
        shell::sound_On_Off = 0;
        refreshSoundImage();
        audio.pauseBackgroundMusic();
        audio.setEffectsVolume(0);
    } else {
        shell::sound_On_Off = 1;
        refreshSoundImage();
        audio.resumeBackgroundMusic();
        audio.setEffectsVolume(5.0f);
    }
}

void DropDownMenu::refreshSoundImage() {
    if (!soundButton) return;
    const char* image = shell::sound_On_Off == 1 ? "soundon.png" : "soundoff.png";
    soundButton->setNormalImageFile(image);
    soundButton->setSelectedImageFile(image);
}

void DropDownMenu::backKey() {
    shell::goTo(config_.back == DropDownConfig::Back::Home ? shell::homeScene() : shell::levelScene());
    engine::log("Tested OK");
}

} // namespace vellora
