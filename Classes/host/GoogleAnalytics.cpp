/*
 * Passes the tracking id and screen names to the host's analytics class, each as a static call
 * with one string. When the bridge returns false the method logs a line and returns normally, so
 * callers never learn of it.
 */
#include "host/GoogleAnalytics.h"

#include "host/HostContract.h"

#include "engine/host_bridge.h"
#include "engine/log.h"

#ifndef VELLORA_ANALYTICS_ID
#error "VELLORA_ANALYTICS_ID must come from the build configuration"
#endif

namespace vellora::host {

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";
}

const char* analyticsTrackingId() {
    // The macro must expand to a quoted string to be returned as text.
    return VELLORA_ANALYTICS_ID;
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    if (!engine::hostBridge().callStatic(host::kAnalytics, host::kSetTracker, host::kStringSignature, id))
        engine::logTagged(kTag, "Failed to find static method of setTrackerWithTrackingId");
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    // Logged before the call, so the line appears whether or not the host has the method.
    engine::logTagged(kTag, "called");
    if (!engine::hostBridge().callStatic(host::kAnalytics, host::kSendScreen, host::kStringSignature, name))
        engine::logTagged(kTag, "Failed to find static method of sendScreen");
}

} // namespace vellora::host
