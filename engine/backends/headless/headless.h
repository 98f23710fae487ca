// The headless session: the whole game in-process, with no window and no sound device, driven
// step by step. The scenario tests and the `vellora --headless` runner both use it.
//
//   engine::headless::Session s(vellora::gameEntry());   // boots the game: the splash runs
//   s.tap(398, 177);                                      // design units, y up
//   s.wait(0.5);
//   EXPECT_EQ(s.screenName(), "HelloWorld");
//   EXPECT_TRUE(s.hasRecord("audio: music play MainSound.mp3 loop"));
//   auto* sprite = s.findAs<engine::Sprite>("playSprite");
//
// Booting (the constructor), in this order: the engine's singletons are reset (director, texture
// cache, settings, search paths); the asset folder becomes the only resource search path; the
// writable folder is set; the random numbers are seeded; a RecordingAudio and a
// RecordingHostBridge (with the missing methods) are installed and every debug-log line is
// captured; the view is 768 x 1024 pixels, so view pixels and design units coincide; then the
// game's surfaceCreated(768, 1024) launches it. The destructor stops the game, releases the
// scene, restores the stderr log sink, the silent audio and the logging host bridge, and removes
// the temporary data folder if it made one.
//
// Time: one frame advances the director's clock by exactly 1/60 s. While the game has stopped
// its frame loop (after pause()), frames pass without ticking the game, as on a device whose
// display link is stopped, and the clock stands still.
//
// Every input call (a touch set, back, tilt, pause, resume, surface, host) is delivered and then
// followed by one frame, as a device delivers input between frames; a screen switch the input
// asked for has happened when the call returns.
//
// Touches: fingers are numbered 0..9 and located in design units with y up (the session turns
// them into view pixels for the director). One call delivers one touch set (one phase, one or
// more fingers). Touching a finger down twice, or moving / lifting one that is not down, is a
// usage error: the call does nothing and returns false.
//
// Records: every event the game causes, in order, as one line each:
//   "log: TEXT" or "log: TAG: TEXT"                   a debug-log line
//   "host: CLASS METHOD SIGNATURE" [" ARG"]            a host call that found its method
//   "host-missing: CLASS METHOD SIGNATURE"            a host call whose method is absent
//   "audio: ..."                                      a sound call, in RecordingAudio's words
//                                                     ("music play MainSound.mp3 loop",
//                                                     "effect play Button.m4a once -> 3", ...)
//   "screen: CLASS"                                   a new screen started running
// CLASS of a screen is the type name of the running scene's screen layer (its first child;
// the scene itself when it has none).
//
// Single-threaded, and one session at a time per process (the engine's singletons are shared):
// creating a second session while one is alive aborts.
#pragma once

#include "engine/game_entry.h"

#include "engine/texture.h"
#include "engine/touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Scene;
class RecordingAudio;
class RecordingHostBridge;
} // namespace engine

namespace engine::headless {

inline constexpr int kViewWidth = 768;
inline constexpr int kViewHeight = 1024;
inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr int kFingerCount = 10;

struct Finger {
    int id = 0;         // 0..9
    float x = 0, y = 0; // design units, y up
};

struct SessionOptions {
    std::string assetDir; // where images, sounds and particle files are found; "" = nowhere
    // The writable folder (settings, "Image_Save.png"). "" = a fresh temporary folder, removed
    // with the session; useDefaultDataDir = true uses the player's own folder instead
    // (VELLORA_DATA_DIR, then $XDG_DATA_HOME/vellora, then ~/.local/share/vellora).
    std::string dataDir;
    bool useDefaultDataDir = false;
    std::uint64_t seed = 1;
    // Host methods that are absent, by method name ("showMore") or "classPath.method".
    std::vector<std::string> missingHostMethods;
    // Sees each record the moment it is made (the runner prints them).
    std::function<void(const std::string& record)> onRecord;
    // false: records go only to onRecord and records() stays empty (long scripted runs); the
    // sound and host recorders drop each event once it is echoed, so audio().events() and
    // hostBridge().calls() stay empty too and a run's memory does not grow with its length.
    bool keepRecords = true;
    // surface() calls this first, before the game hears of its new surface: a run that draws
    // through GLES throws its context away here and makes a new one current, as a device does
    // when it loses the surface. Unset: the drawing state is kept (the software renderer).
    std::function<void()> loseSurface;
};

class Session {
public:
    explicit Session(GameEntry game, SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- time
    void frames(std::int64_t n = 1);
    // Runs round(seconds * 60) frames (negative counts as 0).
    void wait(double seconds);
    // Seconds on the game's clock since boot: the frames that ticked the game, times 1/60.
    double time() const;

    // ---- touches (design units, y up)
    bool touches(TouchPhase phase, const std::vector<Finger>& fingers);
    bool down(float x, float y, int finger = 0) { return touches(TouchPhase::Began, {{finger, x, y}}); }
    bool move(float x, float y, int finger = 0) { return touches(TouchPhase::Moved, {{finger, x, y}}); }
    bool up(float x, float y, int finger = 0) { return touches(TouchPhase::Ended, {{finger, x, y}}); }
    // Down, one frame, up (finger 0).
    bool tap(float x, float y);
    // Down at the start, `steps` moves one frame apart ending at the end point, up there.
    bool drag(float x1, float y1, float x2, float y2, int steps = 10);
    bool isDown(int finger) const;

    // ---- the device and the host
    void back();
    void tilt(double ax, double ay = 0, double az = 0);
    void pause();   // the app entered the background
    void resume();  // the app will enter the foreground
    void surface(); // the drawing surface was lost and created again (see loseSurface)
    // A host callback by name (see GameEntry); false when the game has no such callback.
    bool host(std::string_view name, const char* arg = nullptr);
    void seed(std::uint64_t value);

    // ---- what the game shows
    // The running scene drawn into a fresh 768 x 1024 framebuffer (premultiplied RGBA8).
    Image screenshot() const;
    // The running scene as JSON (see dump.h).
    std::string dump() const;
    // Atomic writes (temp file, fsync, rename): on failure the reason is in `error` and any
    // earlier file at `path` is untouched.
    bool saveScreenshot(const std::string& path, std::string* error = nullptr) const;
    bool saveDump(const std::string& path, std::string* error = nullptr) const;

    // ---- records (see above)
    const std::vector<std::string>& records() const;
    void clearRecords();
    bool hasRecord(std::string_view line) const; // an exact line
    std::vector<std::string> recordsStartingWith(std::string_view prefix) const;

    // ---- the scene
    Scene* scene() const;
    Node* screen() const; // the screen layer (the running scene's first child), or null
    std::string screenName() const;
    // Nodes of the running scene by name, depth-first in drawing order; null / empty if none.
    Node* find(std::string_view name) const;
    std::vector<Node*> findAll(std::string_view name) const;
    template <class T> T* findAs(std::string_view name) const { return dynamic_cast<T*>(find(name)); }

    RecordingAudio& audio() const;
    RecordingHostBridge& hostBridge() const;
    const std::string& dataDir() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace engine::headless
