package com.quillmoor.vellora.engine;

import com.quillmoor.vellora.test.HostCalls;

/** The host's base activity: here only the full-screen advertisement the game asks for. */
public class VelloraActivity {
    public static void showInterstitialAd() {
        HostCalls.record("VelloraActivity.showInterstitialAd");
    }
}
