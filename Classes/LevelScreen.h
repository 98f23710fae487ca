// The character selection: one of the four characters in the salon chair, arrows to browse
// them, and the drop-down menu. Touching the shown character opens that character's play area.
#pragma once

#include "DropDownMenu.h"

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace vellora {

class LevelScreen : public engine::Layer {
public:
    static engine::RefPtr<LevelScreen> create();
    static engine::RefPtr<engine::Scene> scene();
    const char* typeName() const override { return "LevelScreen"; }

    bool init();
    void nextAction();
    void prevAction();
    void characterAction();
    void Action1();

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
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* chairSprite = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::MenuItemImage* nextButton = nullptr;
    engine::MenuItemImage* prevButton = nullptr;
    engine::Menu* nextMenu = nullptr;
    engine::Menu* prevMenu = nullptr;

    DropDownMenu dropDown;
    int characterIndex = 1;
};

} // namespace vellora
