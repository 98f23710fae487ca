package com.quillmoor.vellora.engine;

import com.quillmoor.vellora.test.HostCalls;
import com.quillmoor.vellora.test.SoundLoads;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The host's sound player (a device would use SoundPool for effects and MediaPlayer for the
 * music). Here every call is recorded with the file's name, or "no such file" when the path the
 * library passed does not lead to one; effect ids count from 100 so they are never the engine's.
 * Effects load the way the platform's player loads them (SoundLoads): a play before its file has
 * finished loading returns 0 and is lost. Preloads are kept apart from the other calls.
 */
public final class VelloraSound {
    private static int nextId = 100;

    private VelloraSound() {}

    private static String file(String path) {
        if (path == null || !Files.isRegularFile(Path.of(path))) return "no such file " + path;
        return Path.of(path).getFileName().toString();
    }

    public static void preloadEffect(String path) {
        SoundLoads.preload(path, file(path));
    }

    public static int playEffect(String path, boolean loop) {
        int id = SoundLoads.play(path, file(path)) ? nextId++ : 0;
        HostCalls.recordSound("playEffect(" + file(path) + ", " + (loop ? "loop" : "once") + ") -> " + id);
        return id;
    }

    public static void stopEffect(int id) {
        HostCalls.recordSound("stopEffect(" + id + ")");
    }

    public static void stopAllEffects() {
        HostCalls.recordSound("stopAllEffects");
    }

    public static void pauseAllEffects() {
        HostCalls.recordSound("pauseAllEffects");
    }

    public static void resumeAllEffects() {
        HostCalls.recordSound("resumeAllEffects");
    }

    public static void playMusic(String path, boolean loop) {
        HostCalls.recordSound("playMusic(" + file(path) + ", " + (loop ? "loop" : "once") + ")");
    }

    public static void pauseMusic() {
        HostCalls.recordSound("pauseMusic");
    }

    public static void resumeMusic() {
        HostCalls.recordSound("resumeMusic");
    }

    public static void stopMusic() {
        HostCalls.recordSound("stopMusic");
    }

    public static void setMusicVolume(float volume) {
        HostCalls.recordSound("setMusicVolume(" + volume + ")");
    }

    public static void setEffectsVolume(float volume) {
        HostCalls.recordSound("setEffectsVolume(" + volume + ")");
    }
}
