package com.quillmoor.vellora.test;

import com.quillmoor.vellora.AndroidJNI;
import com.quillmoor.vellora.engine.VelloraRenderer;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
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
    private static boolean full;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        boolean promotions = args.length > 0 && args[0].equals("full");
        full = promotions;
        String data = System.getProperty("vellora.data");
        String other = System.getProperty("vellora.otherData");
        byte[] otherSettings = Files.readAllBytes(Path.of(other, "settings.xml"));
        System.loadLibrary("vellora_jni");

        // A host that calls before telling the library its folders: the callback waits for the
        // launch, the touch and the frames do nothing, the back key stays the host's, and the
        // surface launches the game only once the folders are known.
        AndroidJNI.isAdColonyAdAvailable();
        VelloraRenderer.nativeTouchesBegin(0, 10, 10);
        VelloraRenderer.nativeTouchesEnd(0, 10, 10);
        check("the back key before the launch is the host's", !VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        VelloraRenderer.nativeRender(Long.MIN_VALUE);
        VelloraRenderer.nativeRender(Long.MAX_VALUE);
        VelloraRenderer.nativeInit(WIDTH, HEIGHT);
        expectCalls("before the folders are known");

        VelloraRenderer.nativeSetPaths(System.getProperty("vellora.assets"), data);
        frames(5);
        expectCalls("launch and splash",
                "VelloraAnalytics.setTrackerWithTrackingId(" + System.getProperty("vellora.trackingId") + ")",
                promoted(promotions, "vellora.hideMore"),
                promoted(promotions, "VelloraActivity.showMessageBox(AdColony ad Available, AdColony ad Available)"));
        check("the callback held until the launch stored \"isAdColonyAdAvailable\" true",
                settingMatches(data, "isAdColonyAdAvailable", "true"));
        check("nothing of the desktop folder reached the real settings", stored(data, "Desktop_Only") == null);
        check("the desktop folder's settings are untouched",
                Arrays.equals(otherSettings, Files.readAllBytes(Path.of(other, "settings.xml"))));
        expectSounds("splash");

        // The play picture sits at (398, 177) in design units (y up).
        tap(398, 177, 2);
        expectCalls("home", promoted(promotions, "vellora.mainScreenTrue"), promoted(promotions, "vellora.showMore"),
                "VelloraAnalytics.sendScreen(Vellora_HelloWorld)");
        expectSounds("home music", "playMusic(MainSound.wav, loop)", "setMusicVolume(1.0)");

        check("the back key on the home screen is the game's", VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        check("other keys are not", !VelloraRenderer.nativeKeyDown(24));
        frames(2);
        expectCalls("back key at home", promoted(promotions, "vellora.getInstance"));

        // The settings panel: unfold it, switch the sound off and on again, fold it. Every button
        // clicks, stopping the previous click first.
        tap(80, 520, 72);
        tap(200, 520, 2);
        expectSounds("sound off", "preloadEffect(Button.wav)", "playEffect(Button.wav, once) -> 100",
                "stopEffect(100)", "playEffect(Button.wav, once) -> 101", "setMusicVolume(0.0)",
                "setEffectsVolume(0.0)");
        tap(200, 520, 2);
        tap(80, 520, 72);
        expectSounds("sound on and the panel folded", "stopEffect(101)", "playEffect(Button.wav, once) -> 102",
                "setMusicVolume(1.0)", "setEffectsVolume(1.0)", "stopEffect(102)",
                "playEffect(Button.wav, once) -> 103");
        expectCalls("settings panel");

        // The play zone of the home screen reacts on touch-down.
        touchDown(380, 150);
        frames(2);
        touchUp(380, 150);
        frames(2);
        expectCalls("character selection", promoted(promotions, "vellora.mainScreenFalse"),
                promoted(promotions, "vellora.hideMore"), "VelloraActivity.showInterstitialAd",
                "VelloraAnalytics.sendScreen(Vellora_LevelScreen)");

        // The first character's salon: the first tool of the tray, a stroke across the face with
        // its looping sound, which stops when the finger lifts.
        tap(390, 415, 60);
        expectCalls("play area", promoted(promotions, "vellora.hideMore"), promoted(promotions, "vellora.mainScreenFalse"),
                promoted(promotions, "vellora.hideMore"), "VelloraAnalytics.sendScreen(Vellora_Playarea1)");
        tap(115, 80, 30);
        touchDown(250, 560);
        for (int x = 277; x <= 520; x += 27) {
            VelloraRenderer.nativeTouchesMove(new int[] {0}, new float[] {viewX(x)}, new float[] {viewY(560)});
            frames(1);
        }
        expectSounds("a tool's loop starts", "preloadEffect(BtnpressSound.wav)",
                "playEffect(BtnpressSound.wav, once) -> 104", "preloadEffect(masksound.wav)",
                "playEffect(masksound.wav, loop) -> 105");
        touchUp(520, 560);
        frames(2);
        expectSounds("and stops with the finger", "stopAllEffects");
        check("the back key in the play area is the game's", VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        frames(2);
        expectCalls("back to the character selection", promoted(promotions, "vellora.mainScreenFalse"),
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
        expectCalls("video advertisements",
                promoted(promotions, "VelloraActivity.showMessageBox(AdColony ad Available, AdColony ad Available)"),
                promoted(promotions, "VelloraActivity.showMessageBox(AdColony Video Compelte, AdColony Video Compelte)"));

        // Pausing stops the frame loop and silences the game; it comes back where it was.
        VelloraRenderer.nativeOnPause();
        frames(3);
        VelloraRenderer.nativeOnResume();
        VelloraRenderer.nativeInit(WIDTH, HEIGHT); // the surface was lost and made again
        frames(3);
        expectCalls("pause, resume and a new surface");
        expectSounds("silent in the background", "setMusicVolume(0.0)", "setEffectsVolume(0.0)",
                "setMusicVolume(1.0)", "setEffectsVolume(1.0)");

        // Frame times that run backwards, then jump an hour ahead, move the game by nothing and
        // by one longest frame; the game runs on.
        clock -= 5_000_000_000L;
        frames(1);
        clock += 3_600_000_000_000L;
        frames(3);

        // Coordinates a host spoiled are refused where they come in: nothing is touched.
        VelloraRenderer.nativeTouchesBegin(0, Float.NaN, viewY(150));
        VelloraRenderer.nativeTouchesBegin(1, viewX(20), viewY(1010));
        VelloraRenderer.nativeTouchesMove(new int[] {1, 0}, new float[] {Float.POSITIVE_INFINITY, 1e30f},
                new float[] {Float.NaN, Float.NEGATIVE_INFINITY});
        VelloraRenderer.nativeTouchesCancel(new int[] {1}, new float[] {Float.NaN}, new float[] {Float.NaN});
        VelloraRenderer.nativeTouchesEnd(0, Float.NaN, Float.NaN);
        frames(2);
        expectCalls("touches at NaN and infinite points");

        check("the back key on the character selection is the game's", VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        frames(2);
        expectCalls("back to home", promoted(promotions, "vellora.mainScreenTrue"),
                promoted(promotions, "vellora.showMore"), "VelloraAnalytics.sendScreen(Vellora_HelloWorld)");

        // A host whose banner sits at the bottom: the next report squeezes the home screen to
        // 0.51 of its height from its top edge, so the play zone at design y 150 now shows at
        // 1024 - (1024 - 150) * 0.51, and a touch there opens the character selection.
        AndroidJNI.setAdGravityBottom(true);
        check("\"Ad_Gravity_Bottom\" is stored true", settingMatches(data, "Ad_Gravity_Bottom", "true"));
        AndroidJNI.ScaleMyView("50");
        frames(40);
        check("\"Scale_Ratio\" is stored as 0.51", settingMatches(data, "Scale_Ratio", "0.51"));
        touchDown(380, 578);
        frames(2);
        touchUp(380, 578);
        frames(2);
        expectCalls("the squeezed home screen's play zone", promoted(promotions, "vellora.mainScreenFalse"),
                promoted(promotions, "vellora.hideMore"), "VelloraActivity.showInterstitialAd",
                "VelloraAnalytics.sendScreen(Vellora_LevelScreen)");

        List<String> log = nativeLog();
        for (String line : new String[] {"90 View Scale", "Scale :e 90.000000", "Scale : 0.910000",
                 "50 View Scale", "Scale : 0.510000", "Sharing Done", "Tested OK",
                 "MessageBox: AdColony ad Available: AdColony ad Available"}) {
            check("the library logged \"" + line + "\"", log.stream().anyMatch(l -> l.contains(line)));
        }
        check("a bottom banner report logs no top-banner line", log.stream().noneMatch(l -> l.contains("Scale :e 50")));
        if (!promotions) {
            for (String line : log) {
                for (String method : new String[] {"showMore", "hideMore", "mainScreen", "getInstance", "showMessageBox"}) {
                    if (line.contains(method)) failures.add("a missing host method was logged: " + line);
                }
            }
            // Each missing sound method is logged once, the first time the game needs it.
            for (String method : new String[] {"playMusic", "setMusicVolume", "preloadEffect", "playEffect",
                     "stopEffect", "setEffectsVolume", "stopAllEffects"}) {
                long n = log.stream().filter(l -> l.contains("VelloraSound." + method + " is missing")).count();
                check("\"VelloraSound." + method + "\" was logged missing once (" + n + " times)", n == 1);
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

    /** The sound calls since the last check must be these; a host without the player hears none. */
    private static void expectSounds(String when, String... expected) {
        List<String> want = full ? Arrays.asList(expected) : List.of();
        List<String> got = HostCalls.takeSounds();
        if (!got.equals(want)) failures.add(when + ": expected sound calls " + want + ", got " + got);
    }

    /** The text stored under key in the settings file, or null. */
    private static String stored(String dataDir, String key) {
        Pattern entry = Pattern.compile("key=\"" + Pattern.quote(key) + "\"\\s+value=\"([^\"]*)\"");
        try {
            Path file = Path.of(dataDir, "settings.xml");
            if (!Files.exists(file)) return null;
            Matcher m = entry.matcher(Files.readString(file, StandardCharsets.UTF_8));
            return m.find() ? m.group(1) : null;
        } catch (IOException e) {
            failures.add("cannot read the settings: " + e);
        }
        return null;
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
