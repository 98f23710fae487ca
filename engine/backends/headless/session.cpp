/*
 * Hosts one game inside the process and drives it without a window. The constructor redirects the
 * log, resets the engine's global state, installs recording audio and host backends and then boots
 * the game; the destructor undoes this in a deliberate order. Each input is delivered to the
 * Director or to a game callback and followed by one frame, and every log line, backend call and
 * screen change passes through State::record. Because the Director, file, log and backend objects
 * are process-wide, only one session may be alive at a time.
 */
#include "headless/headless.h"

#include "headless/scene_dump.h"
#include "headless/screenshot.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/notification.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/texture_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::headless {
namespace {

using RecordFn = std::function<void(std::string)>;

// The recording backends, echoing each call into the session's records as it happens.
class SessionAudio final : public RecordingAudio {
public:
    // keep false: each event is echoed and then dropped (the runner's long scripts).
    SessionAudio(RecordFn record, bool keep) : record_(std::move(record)), keep_(keep) {}

protected:
    void onPlayMusic(const std::string& name, bool loop) override {
        RecordingAudio::onPlayMusic(name, loop);
        note();
    }
    void onStopMusic() override {
        RecordingAudio::onStopMusic();
        note();
    }
    void onPauseMusic() override {
        RecordingAudio::onPauseMusic();
        note();
    }
    void onResumeMusic() override {
        RecordingAudio::onResumeMusic();
        note();
    }
    void onMusicVolume(float volume) override {
        RecordingAudio::onMusicVolume(volume);
        note();
    }
    void onPlayEffect(unsigned id, const std::string& name, bool loop) override {
        RecordingAudio::onPlayEffect(id, name, loop);
        note();
    }
    void onStopEffect(unsigned id) override {
        RecordingAudio::onStopEffect(id);
        note();
    }
    void onStopAllEffects() override {
        RecordingAudio::onStopAllEffects();
        note();
    }
    void onPauseAllEffects() override {
        RecordingAudio::onPauseAllEffects();
        note();
    }
    void onResumeAllEffects() override {
        RecordingAudio::onResumeAllEffects();
        note();
    }
    void onEffectsVolume(float volume) override {
        RecordingAudio::onEffectsVolume(volume);
        note();
    }

private:
    // Echoes the newest event, which is why each override calls the base recorder first. Without
    // keep the list is emptied at once, so it holds one event at most between calls.
    void note() {
        if (events().empty()) return;
        record_("audio: " + events().back().text());
        if (!keep_) clearEvents();
    }
    RecordFn record_;
    bool keep_;
};

// The base class decides whether a method exists, using the names given to setMissing; this class
// adds the echo.
class SessionHostBridge final : public RecordingHostBridge {
public:
    SessionHostBridge(RecordFn record, bool keep) : record_(std::move(record)), keep_(keep) {}

    bool callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& arg) override {
        bool found = RecordingHostBridge::callStatic(classPath, method, signature, arg);
        std::string line = (found ? "host: " : "host-missing: ") + classPath + " " + method + " " + signature;
        // The argument is shown only for a method that was found; a missing one is recorded by
        // class, method and signature alone.
        if (found && arg) line += " " + *arg;
        record_(std::move(line));
        if (!keep_) clear();
        return found;
    }

private:
    RecordFn record_;
    bool keep_;
};

std::string makeTempDataDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "vellora-session-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so pattern holds
    // the real name afterwards. On failure the empty result makes the constructor leave the
    // writable path as it is.
    if (!mkdtemp(pattern.data())) {
        logAt(LogLevel::Error, "headless", "cannot make a temporary data folder in \"%s\"", base.c_str());
        return {};
    }
    return pattern;
}

bool sessionAlive = false;

} // namespace

// The log sink and the record callbacks hold this object's address, so it must stay in place on
// the heap until they are uninstalled. The audio and bridge pointers do not own: the engine holds
// those backends once they are installed.
struct Session::State {
    GameEntry game;
    SessionOptions options;
    std::vector<std::string> records;
    std::string dataDir;
    // True only when the session made a temporary folder itself; a folder supplied by the caller
    // is not deleted at the end.
    bool ownsDataDir = false;
    RecordingAudio* audio = nullptr;
    RecordingHostBridge* bridge = nullptr;
    LogSink previousSink;
    std::array<bool, kFingerCount> down{};
    std::int64_t tickedFrames = 0;
    const Scene* shownScene = nullptr;
    std::string lastLogLine; // what a failed write said, for the caller's error

    void record(std::string line) {
        // The listener goes first because the push below moves the line away.
        if (options.onRecord) options.onRecord(line);
        if (options.keepRecords) records.push_back(std::move(line));
    }

    // Records a screen change once per new running scene.
    void noteScreen() {
        // Scenes are compared by address. Losing the running scene updates shownScene but writes
        // no record, so the next scene to appear is noted again.
        const Scene* running = Director::get().getRunningScene();
        if (running == shownScene) return;
        shownScene = running;
        if (running) record("screen: " + headless::screenName(running));
    }

    void frame() {
        Director& d = Director::get();
        // Sampled before the loop runs, since the game may stop or restart the animation during
        // the frame; a frame that stops it still counts. Frames run while stopped do not count, so
        // time() stands still.
        bool ticks = d.isAnimating();
        d.mainLoop(kFrameSeconds);
        if (ticks) ++tickedFrames;
        noteScreen();
    }

    // Every input reaches the game between frames: deliver it, then run one frame.
    template <class Fn> void input(Fn&& deliver) {
        deliver();
        // Checked before the frame as well, so a screen switched directly by the input is recorded
        // ahead of whatever that frame logs.
        noteScreen();
        frame();
    }
};

Session::Session(GameEntry game, SessionOptions options) : s_(std::make_unique<State>()) {
    if (sessionAlive) {
        std::fprintf(stderr, "headless: a second session was created while one is alive\n");
        std::abort();
    }
    sessionAlive = true;
    s_->game = std::move(game);
    s_->options = std::move(options);

    // Installed before the resets so that anything they log is recorded too. The old sink is kept
    // for the destructor to put back.
    s_->previousSink = setLogSink([state = s_.get()](LogLevel, std::string_view tag, std::string_view text) {
        std::string line = tag.empty() ? std::string(text) : std::string(tag) + ": " + std::string(text);
        state->lastLogLine = line;
        state->record("log: " + line);
    });

    EngineReset::director();
    EngineReset::textureCache();
    EngineReset::notifications();
    Files& files = Files::get();
    EngineReset::files();
    if (!s_->options.assetDir.empty()) files.setSearchPaths({s_->options.assetDir});
    // Three cases: the default leaves the path Files already has, a given dataDir is used as is,
    // and an empty one gets a temporary folder that this session owns.
    if (!s_->options.useDefaultDataDir) {
        s_->dataDir = s_->options.dataDir;
        if (s_->dataDir.empty()) {
            s_->dataDir = makeTempDataDir();
            s_->ownsDataDir = !s_->dataDir.empty();
        }
        if (!s_->dataDir.empty()) files.setWritablePath(s_->dataDir);
    }
    // Read back from Files, so dataDir() reports the path really in use, including when the
    // default was kept or no temporary folder could be made.
    s_->dataDir = files.writablePath();
    EngineReset::settings();
    seedRandom(s_->options.seed);

    auto record = [state = s_.get()](std::string line) { state->record(std::move(line)); };
    auto audioBackend = std::make_unique<SessionAudio>(record, s_->options.keepRecords);
    // The raw pointer must be taken before ownership moves to the engine on the next line; the
    // bridge below follows the same pattern.
    s_->audio = audioBackend.get();
    setAudioBackend(std::move(audioBackend));
    auto bridge = std::make_unique<SessionHostBridge>(record, s_->options.keepRecords);
    bridge->setMissing({s_->options.missingHostMethods.begin(), s_->options.missingHostMethods.end()});
    s_->bridge = bridge.get();
    setHostBridge(std::move(bridge));

    // The game boots here, last of all, so its launch code already sees the view size, data
    // folder, seed and recorders. No frame has run when the constructor returns, but a screen set
    // during boot is already recorded.
    Director::get().setViewSize(kViewWidth, kViewHeight);
    if (s_->game.surfaceCreated) s_->game.surfaceCreated(kViewWidth, kViewHeight);
    s_->noteScreen();
}

Session::~Session() {
    // The game shuts down first, while everything it may call is still installed. The log sink
    // goes back only after the backends are gone, since they record into State, and an owned data
    // folder is removed last, once settings and files have been reset.
    if (s_->game.shutdown) s_->game.shutdown();
    EngineReset::director(); // the screens go away while the recording backends still exist
    EngineReset::textureCache();
    EngineReset::notifications();
    setAudioBackend(nullptr);
    setHostBridge(nullptr);
    setLogSink(std::move(s_->previousSink));
    EngineReset::settings();
    EngineReset::files();
    if (s_->ownsDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(s_->dataDir, ec);
    }
    sessionAlive = false;
}

// ---- time

void Session::frames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) s_->frame();
}

void Session::wait(double seconds) {
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) return;
    // Rounds to the nearest frame: 0.5 s gives 30, 0.01 s gives 0.6 and so 1, 0.005 s gives 0.3
    // and so none. The cap keeps the product at 6e10 or less, well within what llround can return.
    frames(std::llround(std::min(seconds, 1e9) * 60.0));
}

double Session::time() const {
    return static_cast<double>(s_->tickedFrames) / 60.0;
}

// ---- touches

bool Session::touches(TouchPhase phase, const std::vector<Finger>& fingers) {
    if (fingers.empty()) return false;
    std::array<bool, kFingerCount> inSet{};
    // The whole set is validated before any state changes, so a refused set leaves no finger half
    // updated and runs no frame.
    for (const Finger& f : fingers) {
        if (f.id < 0 || f.id >= kFingerCount || inSet[static_cast<std::size_t>(f.id)]) return false;
        inSet[static_cast<std::size_t>(f.id)] = true;
        bool isDown = s_->down[static_cast<std::size_t>(f.id)];
        // Refuses both mismatches in one test: Began for a finger already down, and any other
        // phase for a finger that is not down.
        if ((phase == TouchPhase::Began) == isDown) return false;
    }
    Director& d = Director::get();
    std::vector<TouchPoint> points;
    for (const Finger& f : fingers) {
        Vec2 view = d.convertToUI({f.x, f.y});
        points.push_back({f.id, view.x, view.y});
        // Updated before delivery, so isDown already gives the new state while the game handles
        // the touch.
        s_->down[static_cast<std::size_t>(f.id)] = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    }
    s_->input([&] {
        switch (phase) {
        case TouchPhase::Began:
            d.touchesBegan(points);
            break;
        case TouchPhase::Moved:
            d.touchesMoved(points);
            break;
        case TouchPhase::Ended:
            d.touchesEnded(points);
            break;
        case TouchPhase::Cancelled:
            d.touchesCancelled(points);
            break;
        }
    });
    return true;
}

bool Session::tap(float x, float y) {
    // Takes two frames, one after each phase; if the touch-down is refused, no touch-up is sent.
    return down(x, y) && up(x, y);
}

bool Session::drag(float x1, float y1, float x2, float y2, int steps) {
    // The step count is tested first, so a bad one neither puts a finger down nor divides by zero
    // below.
    if (steps < 1 || !down(x1, y1)) return false;
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps from 0 to 100 the moves land on 25, 50, 75 and 100, so the lift that
        // follows is at the last moved point. The whole drag takes steps + 2 frames.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    return up(x2, y2);
}

bool Session::isDown(int finger) const {
    return finger >= 0 && finger < kFingerCount && s_->down[static_cast<std::size_t>(finger)];
}

// ---- the device and the host

void Session::back() {
    s_->input([] { Director::get().dispatchBackKey(); });
}

void Session::tilt(double ax, double ay, double az) {
    // The event is stamped with the Director's time at delivery, before the frame that follows it.
    s_->input([&] { Director::get().dispatchAcceleration(ax, ay, az, Director::get().now()); });
}

void Session::pause() {
    // The frame runs even when the game has no such callback; resume works the same way.
    s_->input([this] {
        if (s_->game.enteredBackground) s_->game.enteredBackground();
    });
}

void Session::resume() {
    s_->input([this] {
        if (s_->game.willEnterForeground) s_->game.willEnterForeground();
    });
}

void Session::surface() {
    s_->input([this] {
        // The old surface has to be lost before the game is told of a new one. The game gets the
        // same callback and size as at boot, so its surfaceCreated must cope with being called
        // again.
        if (s_->options.loseSurface) s_->options.loseSurface();
        if (s_->game.surfaceCreated) s_->game.surfaceCreated(kViewWidth, kViewHeight);
    });
}

bool Session::host(std::string_view name, const char* arg) {
    auto it = s_->game.hostCallbacks.find(name);
    // A name registered with an empty function counts as unknown, and calling it would throw. On
    // this path no frame runs.
    if (it == s_->game.hostCallbacks.end() || !it->second) return false;
    s_->input([&] { it->second(arg); });
    return true;
}

// Takes effect at once and, unlike the inputs, runs no frame.
void Session::seed(std::uint64_t value) {
    seedRandom(value);
}

// ---- what the game shows

Image Session::screenshot() const {
    return renderScreenshot();
}

std::string Session::dump() const {
    return dumpScene(Director::get().getRunningScene(), time());
}

bool Session::saveScreenshot(const std::string& path, std::string* error) const {
    // Cleared first so that an older log line cannot pass for the reason. Whatever is logged last
    // while rendering or writing becomes the error text, which works only while the session's log
    // sink is installed.
    s_->lastLogLine.clear();
    if (writeScreenshot(screenshot(), path)) return true;
    if (error) *error = s_->lastLogLine.empty() ? "cannot write the picture" : s_->lastLogLine;
    return false;
}

bool Session::saveDump(const std::string& path, std::string* error) const {
    s_->lastLogLine.clear();
    if (Files::writeFileAtomic(path, std::string_view(dump()))) return true;
    if (error) *error = s_->lastLogLine.empty() ? "cannot write the dump" : s_->lastLogLine;
    return false;
}

// ---- records

const std::vector<std::string>& Session::records() const {
    return s_->records;
}
void Session::clearRecords() {
    s_->records.clear();
}

// Matches a whole line, tag included, and finds nothing when keepRecords is off.
bool Session::hasRecord(std::string_view line) const {
    return std::find(s_->records.begin(), s_->records.end(), line) != s_->records.end();
}

std::vector<std::string> Session::recordsStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& r : s_->records)
        if (std::string_view(r).substr(0, prefix.size()) == prefix) out.push_back(r);
    return out;
}

// ---- the scene

Scene* Session::scene() const {
    return Director::get().getRunningScene();
}

Node* Session::screen() const {
    return const_cast<Node*>(screenOf(scene()));
}

std::string Session::screenName() const {
    return headless::screenName(scene());
}

namespace {
// Visits a node before its children, in child order, so the first match is the earliest in that
// walk. The node must not be null.
void collect(Node* node, std::string_view name, std::vector<Node*>& out, bool firstOnly) {
    if (node->getName() == name) {
        out.push_back(node);
        if (firstOnly) return;
    }
    for (const auto& child : node->getChildren()) {
        // The return above leaves only one level of recursion; this test stops the outer levels
        // from searching further siblings.
        if (firstOnly && !out.empty()) return;
        collect(child.get(), name, out, firstOnly);
    }
}
} // namespace

Node* Session::find(std::string_view name) const {
    std::vector<Node*> out;
    // The scene itself is a candidate too. The result is a borrowed pointer into the scene tree,
    // or null when there is no scene or no match.
    if (Scene* s = scene()) collect(s, name, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Node*> Session::findAll(std::string_view name) const {
    std::vector<Node*> out;
    if (Scene* s = scene()) collect(s, name, out, false);
    return out;
}

// The reference is good until the session ends. With keepRecords off the recorder behind it is
// emptied after each event.
RecordingAudio& Session::audio() const {
    return *s_->audio;
}
RecordingHostBridge& Session::hostBridge() const {
    return *s_->bridge;
}
const std::string& Session::dataDir() const {
    return s_->dataDir;
}

} // namespace engine::headless
