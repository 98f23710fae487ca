// The callbacks the host application makes into the game (the native methods of its bridge class
// AndroidJNI). The desktop and headless runners call the same functions for their scripted host
// events.
//
// Contract
// - All of them act on the running scene and the settings store, so they must be called on the
//   engine's frame-loop thread. Calls before launch are harmless: with no running scene the
//   banner squeeze only records the reported value.
// - saveShareCallback(): the host finished sharing the picture; logs "Sharing Done".
// - ScaleMyView(text): the banner space, as the percentage of the window height the game may use,
//   in decimal text. Any text is accepted, including null, empty or non-numeric text and numbers
//   outside the int range (see BannerSpace.h for how it is read).
// - isAdColonyAdAvailable() / AdColonyVideoShown(): a video advertisement became ready / was
//   shown; shows a message box and stores the setting "isAdColonyAdAvailable" (true / false).
// - setAdGravityBottom(bottom): where the host's banner sits; stores "Ad_Gravity_Bottom" and
//   flushes. The running scene is left as it is: the next banner report squeezes it from the
//   edge away from the banner (see BannerSpace.h).
#pragma once

namespace vellora::host {

void saveShareCallback();
void ScaleMyView(const char* text);
void isAdColonyAdAvailable();
void AdColonyVideoShown();
void setAdGravityBottom(bool bottom);

} // namespace vellora::host
