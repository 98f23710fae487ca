// The library's entries for the Android host: the load entry, the renderer's natives (surface,
// frames, touches, keys, tilt, pause and resume) and the callbacks of the host's AndroidJNI class.
// The README's host-contract section lists them with their Java classes and signatures.
//
// Threads: the game runs on the host's renderer thread only. The input natives (touches, keys,
// the back callback, tilt) may be called from any thread, the UI thread on a device: they only
// queue the event (InputQueue.h), and nativeRender runs what is queued, in order, before the
// frame. nativeKeyDown answers at once from the state the renderer thread published after its
// last frame. Every other native (paths, surface, frames, pause, resume, AndroidJNI's
// callbacks) is called on the renderer thread, and the game calls into Java on that thread.

#include "GlesFrame.h"
#include "HostCallOrder.h"
#include "InputQueue.h"
#include "JniAudio.h"
#include "JniCalls.h"
#include "JniHostBridge.h"

#include "host/HostCallbacks.h"
#include "host/MessageBox.h"
#include "shell/AppShell.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/frame_clock.h"
#include "engine/framebuffer.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/logcat.h"
#include "engine/render.h"

#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

// extern "C" keeps the name unmangled and JNIEXPORT exports it, so the VM can find a native by its
// Java_package_class_method name.
#define VELLORA_JNI extern "C" JNIEXPORT

namespace {

using vellora::android::InputEvent;
using vellora::android::inputQueue;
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

// Renderer thread: what a caller on another thread may ask without waiting for a frame.
void publishState() {
    inputQueue().publish(vellora::shell::isLaunched(), engine::Director::get().takesBackKey());
}

// Any thread: queues an input event for the next frame. Before the launch input does nothing.
void queueInput(InputEvent event) {
    if (!inputQueue().launched()) return;
    inputQueue().push(std::move(event));
}

void queueTouches(InputEvent::Kind kind, std::vector<engine::TouchPoint> points) {
    if (points.empty()) return;
    InputEvent e;
    e.kind = kind;
    e.touches = std::move(points);
    queueInput(std::move(e));
}

void queueBack() {
    InputEvent e;
    e.kind = InputEvent::Kind::Back;
    inputQueue().push(std::move(e));
}

// Renderer thread, at the start of a frame: the input that came since the last one, in order.
void runQueuedInput() {
    std::size_t dropped = 0;
    std::vector<InputEvent> events = inputQueue().take(&dropped);
    static bool toldDropped = false;
    if (dropped > 0 && !toldDropped) {
        engine::logAt(engine::LogLevel::Warning, nullptr,
                      "input: %zu events came while no frame ran and were dropped", dropped);
        toldDropped = true;
    }
    auto& director = engine::Director::get();
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::TouchesBegan:
            director.touchesBegan(e.touches);
            break;
        case InputEvent::Kind::TouchesMoved:
            director.touchesMoved(e.touches);
            break;
        case InputEvent::Kind::TouchesEnded:
            director.touchesEnded(e.touches);
            break;
        case InputEvent::Kind::TouchesCancelled:
            director.touchesCancelled(e.touches);
            break;
        case InputEvent::Kind::Back:
            director.dispatchBackKey();
            break;
        case InputEvent::Kind::Acceleration:
            director.dispatchAcceleration(e.x, e.y, e.z, e.timestamp);
            break;
        }
    }
}

void installLog() {
#if defined(__ANDROID__)
    engine::setLogSink(engine::logcatSink(__android_log_write));
#endif
    // Elsewhere the engine's default writes the lines to stderr.
}

} // namespace

VELLORA_JNI jint JNI_OnLoad(JavaVM* vm, void*) {
    vellora::android::setJavaVM(vm);
    installLog();
    engine::setHostBridge(std::make_unique<JniHostBridge>());
    engine::setAudioBackend(std::make_unique<vellora::android::JniAudio>());
    // The box itself is the host's dialog; without the method only the log line is left.
    vellora::host::setMessageBoxPresenter([](const std::string& message, const std::string& title) {
        using vellora::android::JavaArg;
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
    std::string assets = utf8(env, assetDir, &noAssets);
    std::string writable = utf8(env, writableDir, &noWritable);
    std::optional<std::string> a, w;
    if (!noAssets) a = std::move(assets);
    if (!noWritable) w = std::move(writable);
    vellora::android::setPaths(a, w);
    publishState();
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                              jint height) {
    vellora::android::surfaceReady(width, height);
    vellora::android::surfaceArrived(width, height);
    publishState();
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeRender(JNIEnv*, jclass,
                                                                                jlong frameTimeNanos) {
    if (!vellora::shell::isLaunched()) return;
    Frames& f = frames();
    const double dt = f.started ? engine::frameSeconds(f.lastNanos, frameTimeNanos, kLongestFrame) : 0;
    f.started = true;
    f.lastNanos = frameTimeNanos;

    vellora::android::frameBegins();
    runQueuedInput();
    auto& director = engine::Director::get();
    director.mainLoop(dt);
    publishState();
    vellora::android::drawFrame(director.isAnimating());
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                      jint id, jfloat x,
                                                                                      jfloat y) {
    queueTouches(InputEvent::Kind::TouchesBegan, {{id, x, y}});
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                    jfloat x, jfloat y) {
    queueTouches(InputEvent::Kind::TouchesEnded, {{id, x, y}});
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                     jintArray ids,
                                                                                     jfloatArray xs,
                                                                                     jfloatArray ys) {
    queueTouches(InputEvent::Kind::TouchesMoved, touchPoints(env, ids, xs, ys));
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                       jintArray ids,
                                                                                       jfloatArray xs,
                                                                                       jfloatArray ys) {
    queueTouches(InputEvent::Kind::TouchesCancelled, touchPoints(env, ids, xs, ys));
}

VELLORA_JNI jboolean Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                     jint keyCode) {
    // Before the game runs, and whenever no screen takes the back key, the host handles the key.
    if (keyCode != kKeycodeBack || !inputQueue().backGoesToGame()) return JNI_FALSE;
    queueBack();
    return JNI_TRUE;
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeBackPressed(JNIEnv*, jclass) {
    // The platform's back callback wants no answer; a back press the game would not take is
    // dropped, as nativeKeyDown would have left it to the host.
    if (inputQueue().backGoesToGame()) queueBack();
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeAccelerometer(JNIEnv*, jclass,
                                                                                       jfloat x, jfloat y,
                                                                                       jfloat z,
                                                                                       jlong timestampNanos) {
    InputEvent e;
    e.kind = InputEvent::Kind::Acceleration;
    e.x = x;
    e.y = y;
    e.z = z;
    e.timestamp = static_cast<double>(timestampNanos) / 1e9;
    queueInput(std::move(e));
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeOnPause(JNIEnv*, jclass) {
    vellora::shell::enteredBackground();
}

VELLORA_JNI void Java_com_quillmoor_vellora_engine_VelloraRenderer_nativeOnResume(JNIEnv*, jclass) {
    vellora::shell::willEnterForeground();
    // The time spent away is not game time.
    frames().started = false;
}

// ---- com.quillmoor.vellora.AndroidJNI (the host's callbacks; held until the game has launched)

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    whenLaunched([] { vellora::host::saveShareCallback(); });
}

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring percent) {
    bool isNull = false;
    std::string text = utf8(env, percent, &isNull);
    std::optional<std::string> report;
    if (!isNull) report = std::move(text);
    whenLaunched([report] { vellora::host::ScaleMyView(report ? report->c_str() : nullptr); });
}

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    whenLaunched([] { vellora::host::isAdColonyAdAvailable(); });
}

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    whenLaunched([] { vellora::host::AdColonyVideoShown(); });
}

VELLORA_JNI void Java_com_quillmoor_vellora_AndroidJNI_setAdGravityBottom(JNIEnv*, jclass, jboolean bottom) {
    const bool atBottom = bottom == JNI_TRUE;
    whenLaunched([atBottom] { vellora::host::setAdGravityBottom(atBottom); });
}
