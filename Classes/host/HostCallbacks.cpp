/*
 * Receives the host's events and turns them into log lines, message boxes, stored settings or a
 * banner squeeze. Settings are flushed within the same call, so they do not wait for a later save.
 */
#include "host/HostCallbacks.h"

#include "host/BannerSpace.h"
#include "host/MessageBox.h"

#include "engine/log.h"
#include "engine/settings.h"

namespace vellora::host {

namespace {

void noteVideoAd(const char* message, bool available) {
    showMessageBox(message, message);
    auto& settings = engine::Settings::get();
    settings.setBool("isAdColonyAdAvailable", available);
    settings.flush();
}

} // namespace

void saveShareCallback() {
    engine::log("Sharing Done");
}

void ScaleMyView(const char* text) {
    applyBannerReport(text);
}

void isAdColonyAdAvailable() {
    noteVideoAd("AdColony ad Available", true);
}

void AdColonyVideoShown() {
    noteVideoAd("AdColony Video Compelte", false);
}

void setAdGravityBottom(bool bottom) {
    auto& settings = engine::Settings::get();
    // ScaleMyView_Global() reads this same key and takes false when it was never stored.
    settings.setBool("Ad_Gravity_Bottom", bottom);
    settings.flush();
}

} // namespace vellora::host
