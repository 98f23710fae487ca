// The game's application delegate: what launch, going to the background and coming back do.
//
// - Launch: the analytics tracker gets the build's tracking id; the settings "Scale_Ratio" = 1.0
//   and "Ad_Gravity_Bottom" = false are stored (each flushed); the frame interval becomes
//   1/60 s; every sound effect is preloaded (EffectSounds.h); the splash screen runs.
// - Background: kEnteredBackgroundEvent is posted (the decoration screen keeps the child's
//   picture) and the gallery's writes are waited for; the frame loop stops; with the sound on,
//   music and effects go silent. Music that is playing (started and not paused by a sound switch)
//   is also paused.
// - Foreground: the frame loop restarts; with the sound on, both volumes return to full. With the
//   sound off the volumes are left as they are. Music the background paused is resumed; music
//   that was already paused before stays paused.
#pragma once

#include "engine/application.h"

namespace vellora::shell {

// Posted through the notification centre when the app goes to the background, before the frame
// loop stops.
inline constexpr const char* kEnteredBackgroundEvent = "event_come_to_background";

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    bool musicPausedInBackground_ = false;
};

} // namespace vellora::shell
