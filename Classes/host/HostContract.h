// The Java side the game calls: every host class, method and signature it calls, in one place
// (the host's calls into the game, the native methods, are platform/android's). The README's
// "Android host contract" section describes the same names for whoever writes the host.
#pragma once

namespace vellora::host {

// The host's main activity; its promotion methods are static, take nothing and return the
// activity (which the game ignores).
inline constexpr const char* kMainActivity = "com/quillmoor/vellora/vellora";
inline constexpr const char* kMainActivitySignature = "()Lcom/quillmoor/vellora/vellora;";
inline constexpr const char* kShowMore = "showMore";
inline constexpr const char* kHideMore = "hideMore";
inline constexpr const char* kMainScreenTrue = "mainScreenTrue";
inline constexpr const char* kMainScreenFalse = "mainScreenFalse";
inline constexpr const char* kGetInstance = "getInstance";

// The activity the main activity derives from; it owns the full-screen advertisement.
inline constexpr const char* kBaseActivity = "com/quillmoor/vellora/engine/VelloraActivity";
inline constexpr const char* kShowInterstitialAd = "showInterstitialAd";

// The bridge class whose native methods are the host's callbacks into the game.
inline constexpr const char* kAndroidJNI = "com/quillmoor/vellora/AndroidJNI";
inline constexpr const char* kSaveImage = "SaveImageAndroidJNI";

// Analytics: both static, both take the one string (the tracking id, the screen's name).
inline constexpr const char* kAnalytics = "com/quillmoor/vellora/VelloraAnalytics";
inline constexpr const char* kSetTracker = "setTrackerWithTrackingId";
inline constexpr const char* kSendScreen = "sendScreen";

inline constexpr const char* kVoidSignature = "()V";
inline constexpr const char* kStringSignature = "(Ljava/lang/String;)V";

// Calls one of the main activity's static promotion methods above; a host without it is skipped
// silently.
void callMainActivity(const char* method);

} // namespace vellora::host
