package com.quillmoor.vellora;

import com.quillmoor.vellora.test.HostCalls;

/** The host's analytics class. */
public final class VelloraAnalytics {
    private VelloraAnalytics() {}

    public static void setTrackerWithTrackingId(String id) {
        HostCalls.record("VelloraAnalytics.setTrackerWithTrackingId(" + id + ")");
    }

    public static void sendScreen(String name) {
        HostCalls.record("VelloraAnalytics.sendScreen(" + name + ")");
    }
}
