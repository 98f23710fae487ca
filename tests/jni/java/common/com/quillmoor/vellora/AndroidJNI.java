package com.quillmoor.vellora;

import com.quillmoor.vellora.test.HostCalls;

/** The share bridge the game calls, and the host's callbacks into the game. */
public final class AndroidJNI {
    private AndroidJNI() {}

    public static void SaveImageAndroidJNI(String fileName) {
        HostCalls.record("AndroidJNI.SaveImageAndroidJNI(" + fileName + ")");
    }

    public static native void saveShareCallback();

    public static native void ScaleMyView(String percent);

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();

    /** Where the banner sits: true at the bottom of the window, false (the launch value) at the top. */
    public static native void setAdGravityBottom(boolean bottom);
}
