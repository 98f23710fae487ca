package com.quillmoor.vellora.engine;

/**
 * The native entries of the game library that the host's renderer drives. Every one of them must
 * be called on the one thread that runs the game (the renderer's thread on a device).
 */
public final class VelloraRenderer {
    private VelloraRenderer() {}

    /** Where the packaged art lies and where the game may write (settings, the saved picture). */
    public static native void nativeSetPaths(String assetDir, String writableDir);

    /** The drawing surface was created (first call: the game launches) or re-created. */
    public static native void nativeInit(int widthPx, int heightPx);

    /** One frame: the game clock moves to frameTimeNanos (a monotonic time) and the frame is drawn. */
    public static native void nativeRender(long frameTimeNanos);

    public static native void nativeTouchesBegin(int id, float xPx, float yPx);

    public static native void nativeTouchesMove(int[] ids, float[] xsPx, float[] ysPx);

    public static native void nativeTouchesEnd(int id, float xPx, float yPx);

    public static native void nativeTouchesCancel(int[] ids, float[] xsPx, float[] ysPx);

    /** A key went down; returns true when the game used it (the back key, code 4). */
    public static native boolean nativeKeyDown(int keyCode);

    /** Acceleration in units of g, device axes; timestamp in nanoseconds. */
    public static native void nativeAccelerometer(float x, float y, float z, long timestampNanos);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
