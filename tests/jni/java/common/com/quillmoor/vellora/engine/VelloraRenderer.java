package com.quillmoor.vellora.engine;

/**
 * The native entries of the game library that the host drives.
 *
 * <p>Threads: the input entries (touches, {@link #nativeKeyDown}, {@link #nativeBackPressed},
 * {@link #nativeAccelerometer}) may be called from any thread, the UI thread on a device: they are
 * queued and run on the renderer thread at its next frame, in the order they were called. Every
 * other entry must be called on the renderer thread (the one whose GLES context is current).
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

    /** A key went down; answers at once whether the game takes it (the back key, code 4). */
    public static native boolean nativeKeyDown(int keyCode);

    /** The platform's back callback fired: the back key, with no answer. */
    public static native void nativeBackPressed();

    /** Acceleration in units of g, device axes; timestamp in nanoseconds. */
    public static native void nativeAccelerometer(float x, float y, float z, long timestampNanos);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
