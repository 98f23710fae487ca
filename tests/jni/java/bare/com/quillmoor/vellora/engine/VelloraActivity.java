package com.quillmoor.vellora.engine;

import com.quillmoor.vellora.test.HostCalls;

/** The base activity of a host without a message box: only the full-screen advertisement. */
public class VelloraActivity {
    public static void showInterstitialAd() {
        HostCalls.record("VelloraActivity.showInterstitialAd");
    }
}
