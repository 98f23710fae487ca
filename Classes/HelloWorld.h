// The home screen: the title over a background that drifts with the tilt, two falling stars, the
// play zone that opens the character selection, and the settings panel whose settings button
// unfolds a sound switch and a share button.
//
// Panel: closed -> (settings) -> open, with sound and share disabled for the first second ->
// (settings) -> closed, both disabled. Share saves a picture of the home screen (without the play
// sprite and the panel) as "Image_Save.png" in the writable folder and hands it to the host's
// share sheet; for the next two seconds touches on the screen and the two panel buttons are off.
//
// Our own addition to the panel: a gallery button (tag 1004) that unfolds third, after share, and
// opens the gallery of kept pictures. It sits in a menu of its own under the settings menu, so the
// panel menu keeps its three buttons, and it is enabled, disabled, shown and hidden with sound and
// share.
#pragma once

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace vellora {

class HelloWorld : public engine::Layer {
public:
    static constexpr int kSettingsTag = 1000;
    static constexpr int kSoundTag = 1002;
    static constexpr int kShareTag = 1003;
    static constexpr int kGalleryTag = 1004;

    static engine::RefPtr<HelloWorld> create();
    static engine::RefPtr<engine::Scene> scene();
    const char* typeName() const override { return "HelloWorld"; }

    bool init();
    void create_SettingPanel();
    void ActionOnSettingPanel(engine::MenuItem* button);
    void ShowSettingPanel();
    void HideSettingPanel();
    void EnabledPanel();
    void DisabledPanel();
    void TouchEnable();
    void More_delay();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onAcceleration(const engine::Acceleration& acceleration) override;
    void onBackKey() override;
    void inspectState(engine::StateWriter& out) const override;

    engine::Vec2 touchPoint;
    engine::Size winSize;
    float designScaleX = 1;
    float designScaleY = 1;

    engine::Sprite* tiltBackground = nullptr;
    engine::Sprite* foregroundBackground = nullptr;
    engine::Sprite* playSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* moreSprite = nullptr;
    engine::Sprite* starA = nullptr;
    engine::Sprite* starB = nullptr;

    engine::MenuItemImage* settingsButton = nullptr;
    engine::MenuItemImage* soundButton = nullptr;
    engine::MenuItemImage* shareButton = nullptr;
    engine::Menu* settingsMenu = nullptr;
    engine::MenuItemImage* galleryButton = nullptr;
    engine::Menu* galleryMenu = nullptr;

    int settingsPanelOpen = 0;
    unsigned lastClickEffect = 0;

private:
    void toggleSettingPanel();
    void toggleSound();
    void share();
    void resetButtonScales(engine::MenuItem* moving);
    bool captureHomeScreen();
};

} // namespace vellora
