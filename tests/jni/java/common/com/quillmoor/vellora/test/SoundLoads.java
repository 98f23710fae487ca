package com.quillmoor.vellora.test;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The loading side of the platform's effect player: a file handed to preload is ready only some
 * frames later (the player decodes it in the background), and a play of a file that is not ready
 * yet is dropped (the player returns 0 and nothing sounds). The test host ticks it once a frame.
 */
public final class SoundLoads {
    /** Frames between a preload and the moment its file can be played. */
    public static final int LOAD_FRAMES = 3;

    private static final Map<String, Integer> loading = new HashMap<>();
    private static final Set<String> ready = new HashSet<>();
    private static final List<String> preloads = new ArrayList<>();
    private static final List<String> latePreloads = new ArrayList<>();
    private static final List<String> lost = new ArrayList<>();
    private static final Set<String> played = new HashSet<>();

    private SoundLoads() {}

    public static synchronized void preload(String path, String name) {
        preloads.add(name);
        if (!played.isEmpty()) latePreloads.add(name);
        if (path != null && !ready.contains(path)) loading.putIfAbsent(path, LOAD_FRAMES);
    }

    /** True when the file can sound now; otherwise the play is lost and noted. */
    public static synchronized boolean play(String path, String name) {
        played.add(name);
        if (path != null && ready.contains(path)) return true;
        lost.add(name);
        return false;
    }

    public static synchronized void frame() {
        List<String> done = new ArrayList<>();
        for (Map.Entry<String, Integer> e : loading.entrySet()) {
            e.setValue(e.getValue() - 1);
            if (e.getValue() <= 0) done.add(e.getKey());
        }
        for (String path : done) {
            loading.remove(path);
            ready.add(path);
        }
    }

    /** The files preloaded, in order (duplicates kept). */
    public static synchronized List<String> preloads() {
        return new ArrayList<>(preloads);
    }

    /** Preloads that came after the first play. */
    public static synchronized List<String> latePreloads() {
        return new ArrayList<>(latePreloads);
    }

    public static synchronized List<String> lost() {
        return new ArrayList<>(lost);
    }

    public static synchronized Set<String> played() {
        return new HashSet<>(played);
    }
}
