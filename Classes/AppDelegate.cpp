/*
 * Sets the game up at launch, then silences and restores it as the host leaves and returns. Launch
 * hands over the analytics id and stores the starting settings before it builds the first scene.
 * The two background handlers mirror each other and read the shared sound_On_Off at the moment of
 * the call.
 */
#include "AppDelegate.h"

#include "Globals.h"
#include "GoogleAnalytics.h"
#include "Screens.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/settings.h"

namespace vellora {

namespace {
// The game passes 10 for full volume; the engine holds volumes at 1.
constexpr float kFullVolume = 10.0f;
} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    GoogleAnalytics::setTrackerWithTrackingId(analyticsTrackingId());

    // The director's design space is fixed at 768 x 1024, stretched over the whole view.
    auto& director = engine::Director::get();

    auto& settings = engine::Settings::get();
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBool("Ad_Gravity_Bottom", false);
    settings.flush();

    director.setAnimationInterval(1.0 / 60);
    // Built after the settings are stored, so code that runs while the splash is built reads the
    // new values. A null scene ends the launch with false before the director is given anything to
    // run.
    engine::RefPtr<engine::Scene> splash = splashScene();
    if (!splash) return false;
    director.runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::get().stopAnimation();
    if (sound_On_Off == 1) {
        engine::audio().setBackgroundMusicVolume(0);
        engine::audio().setEffectsVolume(0);
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::get().startAnimation();
    if (sound_On_Off == 1) {
        engine::audio().setBackgroundMusicVolume(kFullVolume);
        engine::audio().setEffectsVolume(kFullVolume);
    }
}

} // namespace vellora
