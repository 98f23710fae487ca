package com.quillmoor.vellora.test;

import com.quillmoor.vellora.AndroidJNI;
import com.quillmoor.vellora.engine.VelloraRenderer;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.concurrent.atomic.AtomicLong;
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
    private static final AtomicLong framesRun = new AtomicLong();
    private static boolean full;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        boolean promotions = args.length > 0 && args[0].equals("full");
        full = promotions;
        String data = System.getProperty("vellora.data");
        String other = System.getProperty("vellora.otherData");
        byte[] otherSettings = Files.readAllBytes(Path.of(other, "settings.xml"));
        System.loadLibrary("vellora_jni");
        HostCalls.setGameThread(Thread.currentThread());
        String assets = System.getProperty("vellora.assets");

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

        // Folders without a writable one: the art folder is noted, the game keeps waiting (said
        // once) and reads or writes nothing anywhere.
        VelloraRenderer.nativeSetPaths(assets, null);
        VelloraRenderer.nativeSetPaths(null, null);
        VelloraRenderer.nativeSetPaths(null, "");
        VelloraRenderer.nativeInit(WIDTH, HEIGHT);
        frames(3);
        check("without a writable folder the back key is the host's", !VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        expectCalls("without a writable folder");
        check("nothing was written before the writable folder came", !Files.exists(Path.of(data, "settings.xml")));
        long waits = nativeLog().stream().filter(l -> l.contains("no writable folder yet")).count();
        check("waiting for the writable folder is logged once (" + waits + " times)", waits == 1);

        // The writable folder alone launches the game with the art folder given before, and the
        // random numbers are seeded from the clock at that moment.
        long beforeLaunch = System.nanoTime();
        VelloraRenderer.nativeSetPaths(null, data);
        long afterLaunch = System.nanoTime();
        frames(5);
        Long seed = loggedSeed();
        check("the launch seeds the random numbers from the clock (seed " + seed + ")",
                seed != null && seed >= beforeLaunch && seed <= afterLaunch);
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
        if (full) {
            List<String> preloads = SoundLoads.preloads();
            check("the launch preloads every effect, each once, each a file: " + preloads,
                    preloads.size() >= 14 && new HashSet<>(preloads).size() == preloads.size()
                            && preloads.stream().noneMatch(p -> p.startsWith("no such file")));
        }

        // The play picture sits at (398, 177) in design units (y up).
        tap(398, 177, 2);
        expectCalls("home", promoted(promotions, "vellora.mainScreenTrue"), promoted(promotions, "vellora.showMore"),
                "VelloraAnalytics.sendScreen(Vellora_HelloWorld)");
        expectSounds("home music", "playMusic(MainSound.ogg, loop)", "setMusicVolume(1.0)");

        check("the back key on the home screen is the game's", VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        check("other keys are not", !VelloraRenderer.nativeKeyDown(24));
        frames(2);
        expectCalls("back key at home", promoted(promotions, "vellora.getInstance"));

        // The settings panel: unfold it, switch the sound off and on again, fold it. Every button
        // clicks, stopping the previous click first.
        tap(80, 520, 72);
        tap(200, 520, 2);
        expectSounds("sound off", "playEffect(Button.ogg, once) -> 100",
                "stopEffect(100)", "playEffect(Button.ogg, once) -> 101", "setMusicVolume(0.0)",
                "setEffectsVolume(0.0)");
        tap(200, 520, 2);
        tap(80, 520, 72);
        expectSounds("sound on and the panel folded", "stopEffect(101)", "playEffect(Button.ogg, once) -> 102",
                "setMusicVolume(1.0)", "setEffectsVolume(1.0)", "stopEffect(102)",
                "playEffect(Button.ogg, once) -> 103");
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
        expectSounds("a tool's loop starts", "playEffect(BtnpressSound.ogg, once) -> 104",
                "playEffect(masksound.ogg, loop) -> 105");
        touchUp(520, 560);
        frames(2);
        expectSounds("and stops with the finger", "stopAllEffects");
        check("the back key in the play area is the game's", VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        frames(2);
        expectCalls("back to the character selection", promoted(promotions, "vellora.mainScreenFalse"),
                promoted(promotions, "vellora.hideMore"), "VelloraActivity.showInterstitialAd",
                "VelloraAnalytics.sendScreen(Vellora_LevelScreen)");

        uiThreadRounds(promotions);
        if (full) everyTool();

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
        expectSounds("silent and paused in the background", "setMusicVolume(0.0)", "setEffectsVolume(0.0)",
                "pauseMusic", "setMusicVolume(1.0)", "setEffectsVolume(1.0)", "resumeMusic");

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
        // A writable folder left out later keeps the one given before.
        VelloraRenderer.nativeSetPaths(null, null);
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

    /**
     * The first character's salon with every tool of every tray page, the shower, the colour
     * spray, the dress-up buttons, the photo and the decoration screen, back to the character
     * selection. The sound player drops a play of a file that has not finished loading: with every
     * effect preloaded at launch none may be lost, and every effect preloaded is heard.
     */
    private static void everyTool() {
        tap(390, 415, 60);
        float[][][] pages = {
            {{512, 61}, {116, 91}, {352, 122}, {678, 124}},
            {{77, 124}, {238, 118}, {442, 57}, {659, 80}},
            {{399, 43}, {425, 147}, {140, 43}, {656, 105}, {142, 130}},
            {{89, 163}, {350, 73}},
        };
        for (int page = 0; page < pages.length; ++page) {
            for (float[] tool : pages[page]) {
                tap(tool[0], tool[1], 2);
                drag(250, page == 3 ? 500 : 650, 520, page == 3 ? 500 : 650, 10);
            }
            if (page == 1) drag(672, 950, 400, 750, 10); // the shower handset
            tap(730, 230, 30); // the next page
        }
        // The colour page: the backdrop button, the bottle, the first colour, a spray stroke.
        tap(190, 112, 30);
        tap(385, 120, 60);
        tap(117, 810, 30);
        drag(250, 700, 520, 700, 10);
        tap(730, 230, 30);
        // The two dress-up pages.
        for (int page = 0; page < 2; ++page) {
            tap(200, 105, 2);
            tap(530, 105, 2);
            tap(730, 230, 30);
        }
        // The photo, a pencil line in the decoration screen, its home button.
        tap(630, 750, 60);
        tap(165, 190, 12);
        drag(200, 700, 560, 640, 10);
        check("the back key in the decoration screen is the game's", VelloraRenderer.nativeKeyDown(KEYCODE_BACK));
        frames(5);
        // Again in the salon: its settings button leads back to the character selection.
        tap(390, 415, 60);
        tap(70, 850, 60);
        HostCalls.clear();
        HostCalls.takeSounds();
        if (full) {
            check("no sound play was lost: " + SoundLoads.lost(), SoundLoads.lost().isEmpty());
            check("every effect preloaded before the first play: " + SoundLoads.latePreloads(),
                    SoundLoads.latePreloads().isEmpty());
            List<String> unheard = new ArrayList<>(SoundLoads.preloads());
            unheard.removeAll(SoundLoads.played());
            check("every effect preloaded was heard on the visit: " + unheard, unheard.isEmpty());
        }
    }

    private static void drag(float x1, float y1, float x2, float y2, int steps) {
        touchDown(x1, y1);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            float x = x1 + (x2 - x1) * i / steps, y = y1 + (y2 - y1) * i / steps;
            VelloraRenderer.nativeTouchesMove(new int[] {0}, new float[] {viewX(x)}, new float[] {viewY(y)});
            frames(1);
        }
        touchUp(x2, y2);
        frames(2);
    }

    private static final String HOME_SCREEN = "VelloraAnalytics.sendScreen(Vellora_HelloWorld)";
    private static final String LEVEL_SCREEN = "VelloraAnalytics.sendScreen(Vellora_LevelScreen)";

    /**
     * A UI thread of its own sends the back key (by key and by the platform's back callback),
     * touches and tilt while this thread runs frames, as a device's UI thread does beside its
     * renderer thread. Each key is answered at once; every effect comes on this thread, in the
     * order the UI thread sent it: back to the home screen, the back key there (the host's
     * getInstance), the play zone to the character selection, round after round.
     */
    private static void uiThreadRounds(boolean promotions) throws InterruptedException {
        final int rounds = 12;
        List<String> faults = Collections.synchronizedList(new ArrayList<>());
        Thread ui = new Thread(() -> {
            for (int r = 0; r < rounds && faults.isEmpty(); ++r) {
                int homes = HostCalls.count(HOME_SCREEN);
                if (r % 2 == 0) {
                    if (!VelloraRenderer.nativeKeyDown(KEYCODE_BACK)) faults.add("round " + r + ": back refused");
                } else {
                    VelloraRenderer.nativeBackPressed();
                }
                VelloraRenderer.nativeAccelerometer(0.1f, 0.2f, -0.9f, System.nanoTime());
                if (!awaitCount(HOME_SCREEN, homes + 1) || !awaitFrames(2)) {
                    faults.add("round " + r + ": the back key never reached the character selection");
                    return;
                }
                if (!VelloraRenderer.nativeKeyDown(KEYCODE_BACK)) faults.add("round " + r + ": back refused at home");
                if (VelloraRenderer.nativeKeyDown(24)) faults.add("round " + r + ": a volume key was taken");
                int levels = HostCalls.count(LEVEL_SCREEN);
                touchDown(380, 150);
                VelloraRenderer.nativeTouchesMove(new int[] {0}, new float[] {viewX(381)}, new float[] {viewY(151)});
                if (!awaitFrames(2)) return;
                touchUp(381, 151);
                if (!awaitCount(LEVEL_SCREEN, levels + 1) || !awaitFrames(2)) {
                    faults.add("round " + r + ": the play zone never opened the character selection");
                    return;
                }
            }
        }, "ui");
        ui.setDaemon(true);
        ui.start();
        long limit = framesRun.get() + 200_000;
        while (ui.isAlive() && framesRun.get() < limit) frame();
        if (ui.isAlive()) faults.add("the UI thread's rounds did not finish");
        failures.addAll(faults);
        frames(2);
        List<String> round = Arrays.asList(promoted(promotions, "vellora.mainScreenTrue"),
                promoted(promotions, "vellora.showMore"), HOME_SCREEN, promoted(promotions, "vellora.getInstance"),
                promoted(promotions, "vellora.mainScreenFalse"), promoted(promotions, "vellora.hideMore"),
                "VelloraActivity.showInterstitialAd", LEVEL_SCREEN);
        List<String> want = new ArrayList<>();
        for (int r = 0; r < rounds; ++r) want.addAll(round);
        expectCalls("keys and touches from a UI thread", want.toArray(new String[0]));
        check("every call into the host came on the game's thread: " + HostCalls.offThread(),
                HostCalls.offThread().isEmpty());
    }

    private static boolean awaitCount(String call, int atLeast) {
        long end = System.nanoTime() + 20_000_000_000L;
        while (HostCalls.count(call) < atLeast) {
            if (System.nanoTime() > end) return false;
            Thread.onSpinWait();
        }
        return true;
    }

    private static boolean awaitFrames(int n) {
        long target = framesRun.get() + n;
        long end = System.nanoTime() + 20_000_000_000L;
        while (framesRun.get() < target) {
            if (System.nanoTime() > end) return false;
            Thread.onSpinWait();
        }
        return true;
    }

    private static String promoted(boolean present, String call) {
        return present ? call : null;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    private static void frame() {
        clock += FRAME_NANOS;
        SoundLoads.frame();
        VelloraRenderer.nativeRender(clock);
        framesRun.incrementAndGet();
    }

    /** The seed the library logged at launch ("random seed N"), or null. */
    private static Long loggedSeed() throws IOException {
        Pattern seed = Pattern.compile("random seed (\\d+)");
        for (String line : nativeLog()) {
            Matcher m = seed.matcher(line);
            if (m.find()) return Long.parseUnsignedLong(m.group(1));
        }
        return null;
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
