package com.quillmoor.vellora.engine;

import com.quillmoor.vellora.test.HostCalls;

/** The host's base activity: the full-screen advertisement and the message box. */
public class VelloraActivity {
    public static void showInterstitialAd() {
        HostCalls.record("VelloraActivity.showInterstitialAd");
    }

    /** A dialog with one button; the game goes on while it shows. */
    public static void showMessageBox(String title, String text) {
        HostCalls.record("VelloraActivity.showMessageBox(" + title + ", " + text + ")");
    }
}
