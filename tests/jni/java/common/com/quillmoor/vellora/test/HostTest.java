package com.quillmoor.vellora.test;

import com.quillmoor.vellora.AndroidJNI;
import com.quillmoor.vellora.engine.VelloraRenderer;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Plays the game the way an Android host would: loads the library, creates the surface, taps
 * from the splash to the home screen and on to the character selection, makes the host's
 * callbacks, and checks every call the game made into the host.
 *
 * Arguments: full|bare (with or without the main activity's promotion methods). Properties:
 * vellora.assets, vellora.data (folders), vellora.nativeLog (the file the process's stderr goes
 * to, where the library writes its log), vellora.trackingId (the id the build hands the host).
 */
public final class HostTest {
    // A half-size surface, so every touch also checks the pixel-to-design conversion.
    private static final int WIDTH = 384;
    private static final int HEIGHT = 512;
    private static final long FRAME_NANOS = 16_666_667L;
    private static final int KEYCODE_BACK = 4;

    private static long clock = 1_000_000_000L;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        boolean promotions = args.length > 0 && args[0].equals("full");
        String data = System.getProperty("vellora.data");
        System.loadLibrary("vellora_jni");

        VelloraRenderer.nativeSetPaths(System.getProperty("vellora.assets"), data);
        VelloraRenderer.nativeInit(WIDTH, HEIGHT);
        frames(5);
        expectCalls("launch and splash",
                "VelloraAnalytics.setTrackerWithTrackingId(" + System.getProperty("vellora.trackingId") + ")",
                promoted(promotions, "vellora.hideMore"));

        // The play picture sits at (398, 177) in design units (y up).
        tap(398, 177, 2);
        expectCalls("home", promoted(promotions, "vellora.mainScreenTrue"), promoted(promotions, "vellora.showMore"),
                "VelloraAnalytics.sendScreen(Vellora_HelloWorld)");

        check("the back key on the home screen is the game's", VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        check("other keys are not", !VelloraRenderer.nativeKeyDown(24));
        frames(2);
        expectCalls("back key at home", promoted(promotions, "vellora.getInstance"));

        // The play zone of the home screen reacts on touch-down.
        touchDown(380, 150);
        frames(2);
        touchUp(380, 150);
        frames(2);
        expectCalls("character selection", promoted(promotions, "vellora.mainScreenFalse"),
                promoted(promotions, "vellora.hideMore"), "VelloraActivity.showInterstitialAd",
                "VelloraAnalytics.sendScreen(Vellora_LevelScreen)");

        AndroidJNI.ScaleMyView("90");
        frames(40);
        check("\"Scale_Ratio\" is stored as 0.91", settingMatches(data, "Scale_Ratio", "0.91"));
        AndroidJNI.ScaleMyView(null);
        AndroidJNI.ScaleMyView("99999999999999999999");
        frames(2);

        AndroidJNI.isAdColonyAdAvailable();
        check("\"isAdColonyAdAvailable\" is stored true", settingMatches(data, "isAdColonyAdAvailable", "true"));
        AndroidJNI.AdColonyVideoShown();
        check("\"isAdColonyAdAvailable\" is stored false", settingMatches(data, "isAdColonyAdAvailable", "false"));
        AndroidJNI.saveShareCallback();

        // Pausing stops the frame loop; the game comes back where it was.
        VelloraRenderer.nativeOnPause();
        frames(3);
        VelloraRenderer.nativeOnResume();
        VelloraRenderer.nativeInit(WIDTH, HEIGHT); // the surface was lost and made again
        frames(3);
        expectCalls("pause, resume and a new surface");

        check("the back key on the character selection is the game's", VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        frames(2);
        expectCalls("back to home", promoted(promotions, "vellora.mainScreenTrue"),
                promoted(promotions, "vellora.showMore"), "VelloraAnalytics.sendScreen(Vellora_HelloWorld)");

        List<String> log = nativeLog();
        for (String line : new String[] {"90 View Scale", "Scale :e 90.000000", "Scale : 0.910000",
                 "Sharing Done", "Tested OK",
                 "MessageBox: AdColony ad Available: AdColony ad Available"}) {
            check("the library logged \"" + line + "\"", log.stream().anyMatch(l -> l.contains(line)));
        }
        if (!promotions) {
            for (String line : log) {
                for (String method : new String[] {"showMore", "hideMore", "mainScreen", "getInstance"}) {
                    if (line.contains(method)) failures.add("a missing promotion method was logged: " + line);
                }
            }
        }

        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAIL: " + f);
            System.exit(1);
        }
        System.out.println("host test (" + (promotions ? "full" : "bare") + ") passed");
    }

    private static String promoted(boolean present, String call) {
        return present ? call : null;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock += FRAME_NANOS;
            VelloraRenderer.nativeRender(clock);
        }
    }

    private static float viewX(float designX) {
        return designX * WIDTH / 768f;
    }

    private static float viewY(float designY) {
        return (1024f - designY) * HEIGHT / 1024f;
    }

    private static void touchDown(float x, float y) {
        VelloraRenderer.nativeTouchesBegin(0, viewX(x), viewY(y));
    }

    private static void touchUp(float x, float y) {
        VelloraRenderer.nativeTouchesEnd(0, viewX(x), viewY(y));
    }

    private static void tap(float x, float y, int framesAfter) {
        touchDown(x, y);
        frames(1);
        touchUp(x, y);
        frames(framesAfter);
    }

    private static void check(String what, boolean ok) {
        if (!ok) failures.add(what);
    }

    /** The calls made since the last check must be exactly these (nulls are left out). */
    private static void expectCalls(String when, String... expected) {
        List<String> want = new ArrayList<>();
        for (String e : expected) {
            if (e != null) want.add(e);
        }
        List<String> got = HostCalls.snapshot();
        HostCalls.clear();
        if (!got.equals(want)) failures.add(when + ": expected host calls " + want + ", got " + got);
    }

    /** The value stored under key in the settings file: "true"/"false", or a float near value. */
    private static boolean settingMatches(String dataDir, String key, String value) {
        Pattern entry = Pattern.compile("key=\"" + Pattern.quote(key) + "\"\\s+value=\"([^\"]*)\"");
        try {
            String text = Files.readString(Path.of(dataDir, "settings.xml"), StandardCharsets.UTF_8);
            Matcher m = entry.matcher(text);
            if (!m.find()) return false;
            String stored = m.group(1);
            if (value.equals("true") || value.equals("false")) return stored.equals(value);
            return Math.abs(Float.parseFloat(stored) - Float.parseFloat(value)) < 1e-6f;
        } catch (IOException | NumberFormatException e) {
            failures.add("cannot read the settings: " + e);
        }
        return false;
    }

    private static List<String> nativeLog() throws IOException {
        System.err.flush();
        return Files.readAllLines(Path.of(System.getProperty("vellora.nativeLog")), StandardCharsets.UTF_8);
    }
}
