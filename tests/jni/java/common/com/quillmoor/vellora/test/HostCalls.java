package com.quillmoor.vellora.test;

import java.util.ArrayList;
import java.util.List;

/**
 * Every call the game made into this test host, in order, as "Class.method" or "Class.method(arg)";
 * the sound player's calls in a list of their own.
 */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> sounds = new ArrayList<>();

    private HostCalls() {}

    public static synchronized void record(String call) {
        calls.add(call);
    }

    public static synchronized List<String> snapshot() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }

    public static synchronized void recordSound(String call) {
        sounds.add(call);
    }

    /** The sound calls since the last time, which are forgotten. */
    public static synchronized List<String> takeSounds() {
        List<String> out = new ArrayList<>(sounds);
        sounds.clear();
        return out;
    }
}
