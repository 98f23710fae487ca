// The splash screen: a full-window picture with a play button. Releasing a touch on the play
// button starts the background music and opens the home screen.
#pragma once

#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace vellora {

class SplashActivity : public engine::Layer {
public:
    static engine::RefPtr<SplashActivity> create();
    static engine::RefPtr<engine::Scene> scene();
    const char* typeName() const override { return "SplashActivity"; }

    bool init();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;
    void inspectState(engine::StateWriter& out) const override;

    engine::Vec2 touchPoint;
    engine::Size winSize;
    engine::Sprite* splashBackground = nullptr;
    engine::Sprite* playButton = nullptr;
    float horizontalScale = 1;
    float verticalScale = 1;
};

} // namespace vellora
