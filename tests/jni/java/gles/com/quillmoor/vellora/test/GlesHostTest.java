package com.quillmoor.vellora.test;

import com.quillmoor.vellora.engine.VelloraRenderer;
import java.util.ArrayList;
import java.util.List;

/**
 * The library drawing through a real GLES context current on the Java thread, as GLSurfaceView
 * drives it: before every frame the surface is filled with magenta, and after it no magenta pixel
 * may be left, no GL error may be pending and the host's framebuffer must still be the bound one.
 * Every screen is visited; the context is destroyed and made again (then nativeInit) once with a
 * tool's stroke under way and once in the middle of a painting, and the frame drawn in the new
 * context must equal the same frame drawn in the old one within 1 per channel, the paint included.
 *
 * Arguments: the surface's width and height in pixels. Properties: vellora.assets, vellora.data.
 */
public final class GlesHostTest {
    private static final long FRAME_NANOS = 16_666_667L;
    private static final int MAGENTA = 0xFF00FFFF;
    private static final int KEYCODE_BACK = 4;

    private static int width;
    private static int height;
    private static long clock = 1_000_000_000L;
    private static String screen = "before the launch";
    private static int framesChecked;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) {
        width = Integer.parseInt(args[0]);
        height = Integer.parseInt(args[1]);
        System.loadLibrary("vellora_jni");
        System.loadLibrary("vellora_test_gl");
        HostCalls.setGameThread(Thread.currentThread());
        String why = TestGl.open(width, height);
        if (why != null) {
            System.out.println("FAIL: no GLES context: " + why);
            System.exit(1);
        }
        VelloraRenderer.nativeSetPaths(System.getProperty("vellora.assets"), System.getProperty("vellora.data"));
        VelloraRenderer.nativeInit(width, height);

        at("the splash");
        frames(5);
        tap(398, 177, 5);
        at("the home screen");
        frames(5);
        touchDown(380, 150);
        frames(2);
        touchUp(380, 150);
        at("the character selection");
        frames(5);

        for (int character = 1; character <= 4; ++character) {
            tap(390, 415, 5);
            at("play area " + character);
            frames(5);
            if (character == 1) lossMidTool();
            if (character < 4) {
                back();
                at("the character selection");
                frames(3);
                for (int next = 0; next < character; ++next) tap(710, 400, 2);
            }
        }
        tap(630, 750, 5);
        at("the decoration screen");
        frames(15);
        lossMidPainting();
        back();
        at("the character selection, again");
        frames(3);
        back();
        at("the home screen, again");
        frames(3);

        check("every frame was checked (" + framesChecked + ")", framesChecked > 80);
        check("every call into the host came on the game's thread: " + HostCalls.offThread(),
                HostCalls.offThread().isEmpty());
        TestGl.close();
        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAIL: " + f);
            System.exit(1);
        }
        System.out.println("GLES host test at " + width + " x " + height + " passed (" + framesChecked + " frames)");
    }

    /** A stroke of the first tool across the face, the context lost half way. */
    private static void lossMidTool() {
        tap(115, 80, 8);
        touchDown(250, 560);
        frames(1);
        for (int x = 277; x <= 385; x += 27) move(x, 560, 1);
        loseContext("mid-tool");
        for (int x = 412; x <= 520; x += 27) move(x, 560, 1);
        touchUp(520, 560);
        frames(5);
    }

    /** A pencil line over the picture, the context lost half way; the line stays. */
    private static void lossMidPainting() {
        tap(165, 190, 6);
        byte[] unpainted = TestGl.pixels();
        touchDown(200, 700);
        frames(1);
        for (int i = 1; i <= 6; ++i) move(200 + 30 * i, 700 - 10 * i, 1);
        loseContext("mid-painting");
        for (int i = 7; i <= 12; ++i) move(200 + 30 * i, 700 - 10 * i, 1);
        touchUp(560, 580);
        frames(5);
        byte[] painted = TestGl.pixels();
        // Along the part of the line drawn before the loss the picture has changed.
        int changed = 0;
        for (int i = 1; i <= 6; ++i) {
            if (differs(unpainted, painted, 200 + 30 * i, 700 - 10 * i)) ++changed;
        }
        check("the paint put down before the loss is still there (" + changed + " of 6 points)", changed >= 5);
    }

    private static boolean differs(byte[] a, byte[] b, float designX, float designY) {
        int x = Math.round(viewX(designX));
        int y = Math.round(designY * height / 1024f); // GL rows count from the bottom, as design y
        int at = (y * width + x) * 4;
        for (int k = 0; k < 3; ++k) {
            if (Math.abs((a[at + k] & 255) - (b[at + k] & 255)) > 8) return true;
        }
        return false;
    }

    /**
     * The frame at this moment, drawn again after the context is destroyed, made anew and
     * announced with nativeInit: no game time passes, so it must be the same picture.
     */
    private static void loseContext(String when) {
        byte[] before = TestGl.pixels();
        TestGl.close();
        String why = TestGl.open(width, height);
        if (why != null) {
            failures.add(when + ": no new context: " + why);
            return;
        }
        VelloraRenderer.nativeInit(width, height);
        checkedFrame(clock); // the same frame time: the game stands still
        byte[] after = TestGl.pixels();
        int worst = 0, off = 0, first = -1;
        for (int i = 0; i < before.length; ++i) {
            int d = Math.abs((before[i] & 255) - (after[i] & 255));
            worst = Math.max(worst, d);
            if (d > 1) {
                ++off;
                if (first < 0) first = i / 4;
                if (System.getenv("GLES_DEBUG") != null)
                    System.out.println("diff at " + ((i / 4) % width) + "," + ((i / 4) / width) + " ch " + (i % 4) + ": "
                            + (before[i] & 255) + " -> " + (after[i] & 255));
            }
        }
        check(when + ": the frame after the context loss differs by " + worst + " from the one before (" + off
                        + " channels, the first at pixel " + (first % width) + ", " + (first / width) + " from the bottom)",
                worst <= 1);
    }

    private static void at(String name) {
        screen = name;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock += FRAME_NANOS;
            checkedFrame(clock);
        }
    }

    private static void checkedFrame(long time) {
        SoundLoads.frame();
        TestGl.fill(MAGENTA);
        VelloraRenderer.nativeRender(time);
        ++framesChecked;
        int error = TestGl.error();
        if (error != 0) failures.add(screen + ": GL error 0x" + Integer.toHexString(error) + " after a frame");
        int bound = TestGl.boundFramebuffer();
        if (bound != TestGl.framebuffer())
            failures.add(screen + ": the frame left framebuffer " + bound + " bound, not the host's");
        int left = TestGl.pixelsOf(MAGENTA);
        if (left != 0) failures.add(screen + ": " + left + " pixels were not drawn over");
    }

    private static float viewX(float designX) {
        return designX * width / 768f;
    }

    private static float viewY(float designY) {
        return (1024f - designY) * height / 1024f;
    }

    private static void touchDown(float x, float y) {
        VelloraRenderer.nativeTouchesBegin(0, viewX(x), viewY(y));
    }

    private static void touchUp(float x, float y) {
        VelloraRenderer.nativeTouchesEnd(0, viewX(x), viewY(y));
    }

    private static void move(float x, float y, int framesAfter) {
        VelloraRenderer.nativeTouchesMove(new int[] {0}, new float[] {viewX(x)}, new float[] {viewY(y)});
        frames(framesAfter);
    }

    private static void tap(float x, float y, int framesAfter) {
        touchDown(x, y);
        frames(1);
        touchUp(x, y);
        frames(framesAfter);
    }

    private static void back() {
        if (!VelloraRenderer.nativeKeyDown(KEYCODE_BACK)) failures.add(screen + ": the back key was refused");
        frames(2);
    }

    private static void check(String what, boolean ok) {
        if (!ok) failures.add(what);
    }
}
