package com.quillmoor.vellora.test;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * Every call the game made into this test host, in order, as "Class.method" or "Class.method(arg)";
 * the sound player's calls in a list of their own. A call made on any thread but the game's
 * (the renderer thread: here the one that loaded the library) is noted as a fault.
 */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> sounds = new ArrayList<>();
    private static final List<String> offThread = new ArrayList<>();
    private static volatile Thread gameThread;

    private HostCalls() {}

    /** The thread every call from the game must come on. */
    public static void setGameThread(Thread thread) {
        gameThread = thread;
    }

    private static void checkThread(String call) {
        Thread t = gameThread;
        if (t != null && Thread.currentThread() != t) offThread.add(call + " on " + Thread.currentThread().getName());
    }

    public static synchronized void record(String call) {
        checkThread(call);
        calls.add(call);
    }

    public static synchronized List<String> snapshot() {
        return new ArrayList<>(calls);
    }

    public static synchronized int count(String call) {
        return Collections.frequency(calls, call);
    }

    public static synchronized void clear() {
        calls.clear();
    }

    public static synchronized void recordSound(String call) {
        checkThread(call);
        sounds.add(call);
    }

    /** The sound calls since the last time, which are forgotten. */
    public static synchronized List<String> takeSounds() {
        List<String> out = new ArrayList<>(sounds);
        sounds.clear();
        return out;
    }

    /** The calls that came on another thread than the game's. */
    public static synchronized List<String> offThread() {
        return new ArrayList<>(offThread);
    }
}
