#include "shell/AppDelegate.h"

#include "EffectSounds.h"
#include "host/GoogleAnalytics.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"

#include "gallery/PictureKeeper.h"
#include "photo/PhotoSaver.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/notification.h"
#include "engine/scene.h"
#include "engine/settings.h"

namespace vellora::shell {

namespace {
// The game passes 10 for full volume; the engine holds volumes at 1.
constexpr float kFullVolume = 10.0f;
} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    host::GoogleAnalytics::setTrackerWithTrackingId(host::analyticsTrackingId());

    // The director's design space is fixed at 768 x 1024, stretched over the whole view.
    auto& director = engine::Director::get();

    auto& settings = engine::Settings::get();
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBool("Ad_Gravity_Bottom", false);
    settings.flush();

    // Pictures a killed run handed over but never wrote.
    gallery::PictureKeeper::get().recoverJournals();

    director.setAnimationInterval(1.0 / 60);
    preloadEffectSounds();
    engine::RefPtr<engine::Scene> splash = splashScene();
    if (!splash) return false;
    director.runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // The app may be killed in the background at any time: a screen with something to keep (the
    // decoration screen) keeps it now, and it is on disk before this returns.
    engine::NotificationCenter::get().postNotification(kEnteredBackgroundEvent);
    gallery::PictureKeeper::get().flush();
    photo::finishPhotoSaves();
    engine::Director::get().stopAnimation();
    auto& audio = engine::audio();
    if (sound_On_Off == 1) {
        audio.setBackgroundMusicVolume(0);
        audio.setEffectsVolume(0);
    }
    // Silent is not enough: a player left running keeps the audio focus and the battery busy.
    // Music the player paused with the sound switch stays paused, and stays the switch's to resume.
    if (audio.isBackgroundMusicPlaying()) {
        audio.pauseBackgroundMusic();
        musicPausedInBackground_ = true;
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::get().startAnimation();
    auto& audio = engine::audio();
    if (sound_On_Off == 1) {
        audio.setBackgroundMusicVolume(kFullVolume);
        audio.setEffectsVolume(kFullVolume);
    }
    if (musicPausedInBackground_) {
        musicPausedInBackground_ = false;
        audio.resumeBackgroundMusic();
    }
}

} // namespace vellora::shell
