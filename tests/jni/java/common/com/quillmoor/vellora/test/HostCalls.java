package com.quillmoor.vellora.test;

import java.util.ArrayList;
import java.util.List;

/** Every call the game made into this test host, in order, as "Class.method" or "Class.method(arg)". */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();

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
}
