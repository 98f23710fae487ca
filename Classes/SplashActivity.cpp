/*
 * Builds the splash picture and its play button, then waits for a release on that button to start
 * the music and go to the home scene. init() stores the scales and sprite pointers, and the touch
 * handlers rely on them, so it has to run first. The three touch handlers share touchPoint, which
 * keeps its last value when a touch list is empty.
 */
#include "SplashActivity.h"

#include "TouchLog.h"
#include "host/HostContract.h"
#include "host/demoClass.h"
#include "shell/Navigation.h"
#include "shell/ScreenFactory.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/inspect.h"

namespace vellora {

engine::RefPtr<SplashActivity> SplashActivity::create() {
    return shell::createScreen<SplashActivity>();
}

engine::RefPtr<engine::Scene> SplashActivity::scene() {
    return shell::sceneWithScreen<SplashActivity>();
}

bool SplashActivity::init() {
    setName("SplashActivity");
    setTouchEnabled(true);
    setKeypadEnabled(true);
    winSize = engine::Director::get().getWinSize();
    host::demoClass::QuenPromotion_HideMoreButton();
    horizontalScale = winSize.width / 768;
    verticalScale = winSize.height / 1024;

    auto background = engine::Sprite::create("splash_brennic_portarit.png");
    background->setName("splashBackground");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    background->setScale(horizontalScale, verticalScale);
    addChild(background);
    // Kept as a plain pointer that owns nothing; the sprite lives on as a child of this layer.
    splashBackground = background.get();

    // The y term scales by the width on purpose: the button sits at 177 in design space.
    auto play = engine::Sprite::create("play_portrait.png");
    // For a 768-wide window the position works out as 398 across and 768 / 1024 * 236 = 177 up.
    play->setName("playButton");
    play->setPosition(winSize.width / 768 * 398, winSize.width / 1024 * 236);
    play->setScale(horizontalScale, verticalScale);
    addChild(play);
    playButton = play.get();
    return true;
}

void SplashActivity::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) touchPoint = convertTouchToNodeSpace(touches.front());
}

void SplashActivity::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) touchPoint = convertTouchToNodeSpace(touches.front());
}

void SplashActivity::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = convertTouchToNodeSpace(touches.front());
    logTouchPoint(touchPoint);
    // The release point alone decides, so a touch that began elsewhere and slid onto the button
    // still counts.
    if (!playButton->boundingBox().containsPoint(touchPoint)) return;
    auto& audio = engine::audio();
    audio.playBackgroundMusic("MainSound.mp3", true);
    audio.setBackgroundMusicVolume(10.0f);
    shell::goTo(shell::homeScene());
}

// Changes no scene itself; the key press is handed to the host.
void SplashActivity::onBackKey() {
    host::callMainActivity(host::kGetInstance);
}

void SplashActivity::inspectState(engine::StateWriter& out) const {
    out.point("touchPoint", touchPoint);
    out.number("horizontalScale", horizontalScale);
    out.number("verticalScale", verticalScale);
}

} // namespace vellora
