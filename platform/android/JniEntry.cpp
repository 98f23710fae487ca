// The library's entries for the Android host: the load entry, the renderer's natives (surface,
// frames, touches, keys, tilt, pause and resume) and the callbacks of the host's AndroidJNI class.
// The README's host-contract section lists them with their Java classes and signatures.
//
// Everything here runs on the host's renderer thread, which is the game's only thread: the host
// queues its UI events (touches, keys, sensor readings, callbacks) onto that thread.

#include "GlesFrame.h"
#include "HostCallOrder.h"
#include "JniAudio.h"
#include "JniCalls.h"
#include "JniHostBridge.h"

#include "AppShell.h"
#include "HostCallbacks.h"
#include "MessageBox.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/frame_clock.h"
#include "engine/framebuffer.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/render.h"

#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

// extern "C" keeps the name unmangled and JNIEXPORT exports it, so the VM can find a native by its
// Java_package_class_method name.
#define VELLORA_JNI extern "C" JNIEXPORT

namespace {

using vellora::android::JniHostBridge;
using vellora::android::whenLaunched;

constexpr int kKeycodeBack = 4;        // android.view.KeyEvent.KEYCODE_BACK
constexpr double kLongestFrame = 0.25; // seconds; a stall never jumps the game further

// The time of the previous frame, kept between nativeRender calls. lastNanos counts only while
// started is true; nativeOnResume clears that flag to begin afresh.
struct Frames {
    bool started = false;
    jlong lastNanos = 0;
};

Frames& frames() {
    static Frames f;
    return f;
}

// Copies a Java string into a std::string and releases the VM's characters, so the result outlives
// the native call. isNull tells a null reference from an empty string; when the VM cannot supply
// the characters, the result is empty but isNull stays false.
std::string utf8(JNIEnv* env, jstring text, bool* isNull = nullptr) {
    if (isNull) *isNull = text == nullptr;
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

// Joins three parallel arrays into touch points, index by index. The ids set the count: two ids
// with three xs and three ys give two points, while three ids with two xs give none. A null array
// or a failed copy also gives an empty vector, on which the callers skip the director.
std::vector<engine::TouchPoint> touchPoints(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<engine::TouchPoint> points;
    if (!ids || !xs || !ys) return points;
    const jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < n || env->GetArrayLength(ys) < n) return points;
    std::vector<jint> id(static_cast<std::size_t>(n));
    std::vector<jfloat> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return points;
    }
    for (jsize i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        points.push_back({id[k], x[k], y[k]});
    }
    return points;
}

void installLog() {
#if defined(__ANDROID__)
    engine::setLogSink([](std::string_view tag, std::string_view text) {
        // A string_view need not end in a zero byte, which __android_log_write relies on, hence
        // the copies. An empty tag becomes "vellora".
        const std::string t(tag.empty() ? std::string_view("vellora") : tag);
        const std::string line(text);
        __android_log_write(ANDROID_LOG_DEBUG, t.c_str(), line.c_str());
    });
#endif
    // Elsewhere the engine's default writes the lines to stderr.
}

} // namespace

// Called by the VM when the library is loaded, ahead of the natives below. The log sink is
// installed before the bridge and the audio backend, so that lines logged from then on already go
// there. The return value is the JNI version the library asks for; the VM refuses a library that
// asks for one it does not support.
VELLORA_JNI jint JNI_OnLoad(JavaVM* vm, void*) {
    vellora::android::setJavaVM(vm);
    installLog();
    engine::setHostBridge(std::make_unique<JniHostBridge>());
    engine::setAudioBackend(std::make_unique<vellora::android::JniAudio>());
    // The box itself is the host's dialog; without the method only the log line is left.
    vellora::setMessageBoxPresenter([](const std::string& message, const std::string& title) {
        using vellora::android::JavaArg;
        // The presenter receives the message first, but the title is passed to Java first. Both
        // are strings, so the signature would not catch a mix-up.
        vellora::android::callStaticJava("com/quillmoor/vellora/engine/VelloraActivity", "showMessageBox",
                                         "(Ljava/lang/String;Ljava/lang/String;)V",
                                         {JavaArg::string(title), JavaArg::string(message)});
    });
    return JNI_VERSION_1_4;
}

// ---- com.quillmoor.vellora.engine.VelloraRenderer

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                                  jstring assetDir,
                                                                                  jstring writableDir) {
    bool noAssets = false, noWritable = false;
    const std::string assets = utf8(env, assetDir, &noAssets);
    const std::string writable = utf8(env, writableDir, &noWritable);
    // A null leaves that folder as it was. The folders must be set before pathsArrived, which
    // rereads the settings and may launch the game at once.
    if (!noAssets) engine::Files::get().setSearchPaths({assets});
    if (!noWritable) engine::Files::get().setWritablePath(writable);
    vellora::android::pathsArrived();
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                              jint height) {
    // surfaceReady goes first: for a second or later surface it reports the old GL context as
    // lost, which has to happen before surfaceArrived passes the size on to the game.
    vellora::android::surfaceReady(width, height);
    vellora::android::surfaceArrived(width, height);
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeRender(JNIEnv*, jclass,
                                                                                jlong frameTimeNanos) {
    if (!vellora::isLaunched()) return;
    Frames& f = frames();
    // The first frame, and the first after a resume, advances the game by 0, because there is no
    // earlier time to measure from. Later ones go through frameSeconds with the 0.25 s limit.
    const double dt = f.started ? engine::frameSeconds(f.lastNanos, frameTimeNanos, kLongestFrame) : 0;
    f.started = true;
    f.lastNanos = frameTimeNanos;

    auto& director = engine::Director::get();
    director.mainLoop(dt);
    // Comes after mainLoop so that the picture shows the state just reached, and isAnimating is
    // asked only then, in case this pass stopped or started the loop.
    vellora::android::drawFrame(director.isAnimating());
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                      jint id, jfloat x,
                                                                                      jfloat y) {
    if (!vellora::isLaunched()) return;
    // A begin or an end carries one finger, wrapped as a list of one; moves and cancels can carry
    // several.
    engine::Director::get().touchesBegan({{id, x, y}});
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                    jfloat x, jfloat y) {
    if (!vellora::isLaunched()) return;
    engine::Director::get().touchesEnded({{id, x, y}});
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                     jintArray ids,
                                                                                     jfloatArray xs,
                                                                                     jfloatArray ys) {
    if (!vellora::isLaunched()) return;
    const auto points = touchPoints(env, ids, xs, ys);
    if (!points.empty()) engine::Director::get().touchesMoved(points);
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                       jintArray ids,
                                                                                       jfloatArray xs,
                                                                                       jfloatArray ys) {
    if (!vellora::isLaunched()) return;
    const auto points = touchPoints(env, ids, xs, ys);
    if (!points.empty()) engine::Director::get().touchesCancelled(points);
}

VELLORA_JNI jboolean Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                     jint keyCode) {
    // Before the game runs the host handles every key itself.
    if (keyCode != kKeycodeBack || !vellora::isLaunched()) return JNI_FALSE;
    engine::Director::get().dispatchBackKey();
    return JNI_TRUE;
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeAccelerometer(JNIEnv*, jclass,
                                                                                       jfloat x, jfloat y,
                                                                                       jfloat z,
                                                                                       jlong timestampNanos) {
    if (!vellora::isLaunched()) return;
    // Nanoseconds become seconds: 2500000000 gives 2.5. Readings that come before the launch are
    // dropped, not held.
    engine::Director::get().dispatchAcceleration(x, y, z, static_cast<double>(timestampNanos) / 1e9);
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeOnPause(JNIEnv*, jclass) {
    vellora::enteredBackground();
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeOnResume(JNIEnv*, jclass) {
    vellora::willEnterForeground();
    // The time spent away is not game time.
    frames().started = false;
}

// ---- com.quillmoor.vellora.AndroidJNI (the host's callbacks; held until the game has launched)

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    whenLaunched([] { vellora::saveShareCallback(); });
}

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring percent) {
    bool isNull = false;
    std::string text = utf8(env, percent, &isNull);
    // The optional keeps null apart from an empty string. The text is copied out here because the
    // jstring is valid only during this native call, while the callback may run later.
    std::optional<std::string> report;
    if (!isNull) report = std::move(text);
    whenLaunched([report] { vellora::ScaleMyView(report ? report->c_str() : nullptr); });
}

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    whenLaunched([] { vellora::isAdColonyAdAvailable(); });
}

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    whenLaunched([] { vellora::AdColonyVideoShown(); });
}

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_setAdGravityBottom(JNIEnv*, jclass, jboolean bottom) {
    // Captured as a plain bool, so a held callback keeps the value of this call; anything but
    // JNI_TRUE counts as false.
    const bool atBottom = bottom == JNI_TRUE;
    whenLaunched([atBottom] { vellora::setAdGravityBottom(atBottom); });
}
