// Analytics: the tracker is set once at launch and every screen but the splash reports its name
// when it is built. A host without the analytics methods gets one log line per call instead.
#pragma once

#include <string>

namespace vellora::host {

class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const std::string& id);
    static void sendScreen(const std::string& name);
};

// The tracking identifier this build hands the host at launch; a build setting, never a value
// written into the code.
const char* analyticsTrackingId();

} // namespace vellora::host
