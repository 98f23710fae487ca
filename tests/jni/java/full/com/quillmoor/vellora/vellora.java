package com.quillmoor.vellora;

import com.quillmoor.vellora.engine.VelloraActivity;
import com.quillmoor.vellora.test.HostCalls;

/** The main activity of a host with the promotion overlay. */
public class vellora extends VelloraActivity {
    private static final vellora instance = new vellora();

    private static vellora record(String method) {
        HostCalls.record("vellora." + method);
        return instance;
    }

    public static vellora showMore() {
        return record("showMore");
    }

    public static vellora hideMore() {
        return record("hideMore");
    }

    public static vellora mainScreenTrue() {
        return record("mainScreenTrue");
    }

    public static vellora mainScreenFalse() {
        return record("mainScreenFalse");
    }

    public static vellora getInstance() {
        return record("getInstance");
    }
}
