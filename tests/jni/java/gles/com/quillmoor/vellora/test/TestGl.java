package com.quillmoor.vellora.test;

/**
 * The GLES test host's drawing surface (the test's own native library, vellora_test_gl): a GLES 2
 * context of Mesa's surfaceless EGL current on the calling thread, with a framebuffer object of
 * the surface size bound as GLSurfaceView binds its window. Colours are 0xRRGGBBAA.
 */
public final class TestGl {
    private TestGl() {}

    /** Makes the context current on this thread; null, or the reason it cannot be had. */
    public static native String open(int width, int height);

    /** Destroys the context, and every object in it, as a lost surface does. */
    public static native void close();

    /** The surface's framebuffer object. */
    public static native int framebuffer();

    /** The framebuffer bound now. */
    public static native int boundFramebuffer();

    /** Binds the surface and fills all of it with one colour. */
    public static native void fill(int rgba);

    /** The first GL error since the last call, 0 for none. */
    public static native int error();

    /** The surface's pixels, RGBA, bottom row first. */
    public static native byte[] pixels();

    /** How many pixels hold exactly this colour. */
    public static native int pixelsOf(int rgba);
}
