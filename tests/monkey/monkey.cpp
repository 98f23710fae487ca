/*
 * Plays one seeded run of random input against a headless game session and fills in a report of
 * what it reached. run() opens the session, then for each event picks a kind by weight, notes it
 * for the failure report, sends it, and checks the screen, the picked tools and the memory. The
 * touch helpers find a free finger and a target, then hand finger sets to the session through
 * touch(). Fingers 5 and up may stay down between events, with their places kept in held_ until
 * they are released. Random choices come from a single generator, so their order is what makes a
 * replay follow the first run.
 */
#include "monkey.h"

#include "failure.h"
#include "memory.h"
#include "screens.h"
#include "targets.h"

#include "odd_coordinates.h"

#include "headless/headless.h"
#include "navigation/GameEntry.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/inspect.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string_view>

namespace vellora::monkey {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::headless::Finger;
using engine::headless::Session;

// Each value needs a row in kKinds, or pickKind never draws it, and a case in runEvent, or the
// event does nothing.
enum class Kind {
    Tap,
    TapAnywhere,
    Drag,
    Swipe,
    MultiTouch,
    Burst,
    LongPress,
    Hold,
    Release,
    Cancel,
    Wait,
    Back,
    Tilt,
    PauseResume,
    Surface,
    Host,
    HostTouch,
};

// The name goes into the failure report and the trace. The weights add up to 995, so a tap comes
// up in 300 of 995 events, about 30 percent, and a surface event in 5 of 995, about one in 200.
struct KindSpec {
    Kind kind;
    const char* name;
    int weight; // out of the sum of all weights
};

// Mostly touches on what the screen shows, since that is what moves a child through the game;
// the device and host events are rarer, as they are on a phone.
constexpr KindSpec kKinds[] = {
    {Kind::Tap, "tap", 300},
    {Kind::TapAnywhere, "tap-anywhere", 60},
    {Kind::Drag, "drag", 170},
    {Kind::Swipe, "swipe", 50},
    {Kind::MultiTouch, "multi-touch", 60},
    {Kind::Burst, "burst", 50},
    {Kind::LongPress, "long-press", 30},
    {Kind::Hold, "hold", 15},
    {Kind::Release, "release", 15},
    {Kind::Cancel, "cancel", 10},
    {Kind::Wait, "wait", 80},
    {Kind::Back, "back", 30},
    {Kind::Tilt, "tilt", 40},
    {Kind::PauseResume, "pause-resume", 20},
    {Kind::Surface, "surface", 5},
    {Kind::Host, "host", 30},
    {Kind::HostTouch, "host-touch", 30},
};

constexpr int kGestureFingers = 5; // fingers 0..4 make gestures; 5..9 may be held across events
constexpr std::int64_t kMemorySampleEvery = 1000; // at most; see run()
constexpr std::int64_t kClearRecordersEvery = 1000;

// Collects the "...Selected" flags a screen reports as set: the tools a child has picked.
class ToolFlags final : public engine::StateWriter {
public:
    // Keeps a reference to the caller's set, so the names add up over the whole run while a new
    // ToolFlags is made for each event.
    explicit ToolFlags(std::set<std::string>& picked) : picked_(picked) {}
    void boolean(std::string_view name, bool value) override {
        constexpr std::string_view suffix = "Selected";
        // The length test must come first: for a name shorter than the suffix the subtraction
        // would wrap round and substr would throw. It also leaves out a flag named just
        // "Selected". A name is stored whole, suffix included, and the set keeps it once.
        if (value && name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
            picked_.emplace(name);
    }
    // The remaining kinds of state are ignored, since only boolean flags tell which tool is
    // picked.
    void number(std::string_view, double) override {}
    void numbers(std::string_view, std::span<const double>) override {}
    void point(std::string_view, Vec2) override {}
    void text(std::string_view, std::string_view) override {}

private:
    std::set<std::string>& picked_;
};

// The game's writable folder for one run. In memory where the system offers it: the game
// flushes its settings (with fsync) on many host callbacks, and a disk would make the monkey
// wait on them rather than play.
class DataDir {
public:
    DataDir() {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : nullptr;
        std::string pattern = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                              "vellora-monkey-XXXXXX";
        // mkdtemp writes the folder's final name over the X characters, so it needs the string's
        // own writable buffer. path_ is set only on success, which is how the destructor knows
        // whether there is a folder to remove.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~DataDir() {
        // The error_code overload reports a failed removal through its argument instead of
        // throwing a filesystem error out of a destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder when it went away, while the first object was still using it.
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    // "" when no folder could be made: the session then makes its own.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The random choices made here, including those of pickTarget, draw from rng_ in turn. Adding,
// removing or reordering a draw shifts the later choices of a seed, so a replay command noted
// before such a change leads to a different run.
class Monkey {
public:
    Monkey(const MonkeyOptions& options, MonkeyReport& report)
        : options_(options), report_(report), rng_(options.seed, 0x6d6f6e6b6579ULL /* its own stream */) {}

    // The session is a local of this method while the data folder is a member, so the folder is
    // removed only after the session has ended.
    void run() {
        engine::headless::SessionOptions so;
        so.assetDir = options_.assetDir;
        so.dataDir = dataDir_.path();
        so.seed = options_.seed;
        so.loseSurface = options_.loseSurface;
        so.keepRecords = false; // a million events would keep millions of lines
        so.onRecord = [this](const std::string& record) { onRecord(record); };
        Session session(navigation::gameEntry(), so);
        // A shift by 20 turns MiB into bytes: 64 becomes 67108864. A negative option leaves the
        // cache's own limit alone, whereas 0 is passed on as a real budget.
        if (options_.textureBudgetMb >= 0)
            engine::TextureCache::get().setUnusedBudget(static_cast<std::size_t>(options_.textureBudgetMb)
                                                        << 20);
        s_ = &session;
        report_.existingScreens = existingScreens();

        // The event to replay to is itself included: with 14071 the loop runs events 0 to 14071,
        // which is 14072 events, unless the run is shorter.
        const std::int64_t last =
            options_.replayTo >= 0 ? std::min(options_.replayTo, options_.events - 1) : options_.events - 1;
        // The length of a memory window in events: the warm-up if one is given, else a tenth of
        // the run, and at least 1 so that a tiny run still has a window.
        const std::int64_t window = std::max<std::int64_t>(
            1, options_.warmupEvents >= 0 ? options_.warmupEvents : options_.events / 10);
        // Chooses which peak a sample at event i counts towards. With 100000 events and no warm-up
        // given, the window is 10000: events 10000 to 19999 feed heldAfterWarmup, 90000 to 99999
        // feed heldAtEnd, and the rest get null and count only for the overall peak. Where the two
        // ranges overlap, the first one wins.
        auto windowOf = [&](std::int64_t i) {
            return i >= window && i < 2 * window   ? &report_.heldAfterWarmup
                   : i >= options_.events - window ? &report_.heldAtEnd
                                                   : nullptr;
        };
        // Often enough that even a short run's windows hold a few samples.
        const std::int64_t sampleEvery = std::clamp<std::int64_t>(window / 20, 1, kMemorySampleEvery);
        // index_ is a member rather than a loop variable because its value is still needed for the
        // closing note after the loop.
        for (index_ = 0; index_ <= last; ++index_) {
            const KindSpec& spec = pickKind();
            // Must come before the event is sent and before a fault is injected, so that a crash
            // in either is reported under this event and not the one before.
            noteEvent(options_.seed, index_, spec.name);
            if (index_ == options_.faultAt) injectFault(options_.faultKind.c_str());
            tracing_ = options_.traceFrom >= 0 && index_ >= options_.traceFrom;
            // Emptied before the event, because the helpers append to it piece by piece while the
            // event runs.
            detail_.clear();
            runEvent(spec.kind);
            if (tracing_)
                std::printf("event %lld %s%s -> %s\n", static_cast<long long>(index_), spec.name,
                            detail_.c_str(), session.screenName().c_str());
            ++report_.events;

            // Without a screen there is nothing left to aim at, so the run ends here and skips the
            // closing screenshot and memory sample. The report keeps what was gathered so far, and
            // the filled problem makes the caller count the seed as failed.
            if (!session.screen()) {
                report_.problem = "the game has no running screen";
                reportFailure(report_.problem.c_str());
                return;
            }
            // Flags are read once per event, after it has finished, so a tool picked and dropped
            // again within one event is not seen.
            if (engine::Node* screen = session.screen()) {
                ToolFlags flags(report_.toolsPicked);
                screen->inspectState(flags);
            }
            if (options_.screenshotEvery > 0 && index_ % options_.screenshotEvery == 0) drawScreen();
            if (index_ % kClearRecordersEvery == 0) {
                // The recorders keep every call; the monkey only needs the records it counts.
                session.audio().clearEvents();
                session.hostBridge().clear();
            }
            if (index_ % sampleEvery == 0) sampleMemory(windowOf(index_));
            if (options_.progressEvery > 0 && index_ > 0 && index_ % options_.progressEvery == 0) {
                std::printf("monkey: seed %llu: at event %lld, on %s, %.1f MiB resident, %.1f MiB %s\n",
                            static_cast<unsigned long long>(options_.seed), static_cast<long long>(index_),
                            session.screenName().c_str(),
                            static_cast<double>(residentBytes()) / (1024.0 * 1024.0),
                            static_cast<double>(heldBytes()) / (1024.0 * 1024.0), heldBytesMeasure());
                std::fflush(stdout);
            }
        }
        // index_ is now one past the last event sent, so a crash during the closing steps is
        // reported as "finish" at that number instead of being blamed on the last event.
        noteEvent(options_.seed, index_, "finish");
        // Lifts the fingers that Hold events left down, then gives the game two frames to react
        // before the last screenshot.
        releaseAll();
        session.frames(2);
        drawScreen();
        report_.gameSeconds = session.time();
        // Counted as the run's last event even when a replay stopped earlier, so the closing state
        // is sampled whatever the sampling step was.
        sampleMemory(windowOf(options_.events - 1));
        s_ = nullptr;
    }

private:
    // ---- bookkeeping

    void onRecord(const std::string& record) {
        // A record such as "screen: menu" adds one visit to "menu"; other records are dropped.
        // This touches only report_, so it does not depend on s_ being set.
        constexpr std::string_view screen = "screen: ";
        if (record.compare(0, screen.size(), screen) == 0)
            ++report_.screenVisits[record.substr(screen.size())];
    }

    // Keeps peaks, not the latest value, so a window is judged by its highest sample. A null
    // windowPeak means the event lies in neither window.
    void sampleMemory(std::uint64_t* windowPeak) {
        const std::uint64_t held = heldBytes();
        report_.heldPeak = std::max(report_.heldPeak, held);
        if (windowPeak) *windowPeak = std::max(*windowPeak, held);
    }

    void drawScreen() {
        const engine::Image shot = s_->screenshot();
        // A wrong size is noted and reported, but the run goes on; the problem stays in the report
        // and fails the seed at the end.
        if (shot.width != engine::headless::kViewWidth || shot.height != engine::headless::kViewHeight) {
            report_.problem =
                "a screenshot came back " + std::to_string(shot.width) + " x " + std::to_string(shot.height);
            reportFailure(report_.problem.c_str());
        }
        if (options_.gpuProblem) {
            // The check is called even when a problem is already known, because the call may also
            // clear pending errors. Only the first problem is kept, as later ones may merely
            // follow from it.
            if (std::string gpu = options_.gpuProblem(); !gpu.empty() && report_.problem.empty()) {
                report_.problem = "after a screenshot: " + gpu;
                reportFailure(report_.problem.c_str());
            }
        }
        ++report_.screenshots;
    }

    // Only formats values that were already drawn and never draws one itself, so switching tracing
    // on does not change the events of a run. Text beyond 159 characters is cut off, which can
    // happen with a long label.
    template <class... Args> void trace(const char* fmt, Args... args) {
        if (!tracing_) return;
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, fmt, args...);
        detail_ += buffer;
    }

    // ---- random choices

    const KindSpec& pickKind() {
        // Summed once, on the first call, so a changed weight in the table needs no other edit.
        static const int total = [] {
            int sum = 0;
            for (const KindSpec& k : kKinds) sum += k.weight;
            return sum;
        }();
        // Walks the table, taking each weight off the roll until the rest fits. A roll of 310 is
        // not below 300 for tap, becomes 10, and is below 60, so it picks tap-anywhere.
        int roll = rng_.nextInt(0, total - 1);
        for (const KindSpec& k : kKinds) {
            if (roll < k.weight) return k;
            roll -= k.weight;
        }
        // Not reached, since a roll is at most the sum minus 1; it gives the function a return on
        // each path.
        return kKinds[0];
    }

    float uniform(float lo, float hi) { return lo + rng_.next01() * (hi - lo); }
    bool chance(float p) { return rng_.next01() < p; }

    Vec2 anywhere() {
        // Now and then a little outside the window, where a finger on a bezel lands.
        if (chance(0.03f)) return {uniform(-40, 808), uniform(-40, 1064)};
        // Values in braces are evaluated from left to right, so x is drawn before y whatever the
        // compiler, and a seed gives the same point.
        return {uniform(0, 768), uniform(0, 1024)};
    }

    Vec2 onScreenControl() {
        // Collected anew for each pick, because the event before, or an earlier step of this one,
        // may have changed the scene. The list must stay alive while t is in use.
        const Targets targets = collectTargets(s_->scene());
        if (const Target* t = pickTarget(targets, rng_)) {
            trace(" [%s]", t->label.c_str());
            return pointIn(*t, rng_);
        }
        // With no target to pick, the touch lands anywhere, so a screen without controls still
        // gets input.
        return anywhere();
    }

    // A random direction and distance from p, then clamped to the window. From x = 760, a step of
    // 50 straight to the right gives 810 and is pulled back to 768. Since the distance is uniform,
    // points gather towards p rather than spreading evenly over the circle.
    Vec2 near(Vec2 p, float reach) {
        const float angle = uniform(0, 6.2831853f);
        const float r = uniform(0, reach);
        return {std::clamp(p.x + r * std::cos(angle), 0.0f, 768.0f),
                std::clamp(p.y + r * std::sin(angle), 0.0f, 1024.0f)};
    }

    // A coordinate as a host may hand it over: now and then NaN, infinite, or far beyond the
    // window (a driver's garbage, a view far larger than the game's, a bad cast on the Java side).
    float hostCoordinate(float usual) {
        // The odd coordinates, and two points just off the window.
        static constexpr auto kOdd = testsupport::withOddCoordinates<2>({-5000.0f, 9000.0f});
        // Decided for each coordinate on its own, so a host point keeps both usual values about a
        // quarter of the time and has one or two odd ones otherwise.
        if (!chance(0.5f)) return usual;
        return kOdd[rng_.nextInt(0, static_cast<int>(kOdd.size()) - 1)];
    }

    Vec2 hostPoint(Vec2 usual) { return {hostCoordinate(usual.x), hostCoordinate(usual.y)}; }

    // A touch whose points a host spoiled: it starts on a control (a pencil, a tool, the canvas)
    // or at an odd point, moves through odd and ordinary points and ends at either.
    void hostTouch() {
        const int f = freeFinger(0, kGestureFingers);
        if (f < 0) return;
        // Counted only once a finger is found, so the number stands for touches that were really
        // started on that screen.
        ++report_.hostTouchesOn[s_->screenName()];
        const Vec2 start = onScreenControl();
        // Three in ten go through hostPoint, which leaves a quarter of those unchanged, so about
        // 22 percent of these touches start at an odd point.
        const Vec2 down = chance(0.7f) ? start : hostPoint(start);
        trace(" down %g,%g", static_cast<double>(down.x), static_cast<double>(down.y));
        press(f, down);
        const int moves = rng_.nextInt(1, 6);
        for (int m = 0; m < moves; ++m) {
            // Measured from start, not from down or the previous move, so an infinite or NaN point
            // does not spoil the ordinary ones that follow.
            const Vec2 to = hostPoint(near(start, 200));
            trace(" move %g,%g", static_cast<double>(to.x), static_cast<double>(to.y));
            moveTo(f, to);
            // A second finger of the same set now and then, spoiled too.
            if (chance(0.2f)) {
                // The search begins above f, so the second finger is never the first one. With f =
                // 4 the range is empty and no second finger is used.
                const int g = freeFinger(f + 1, kGestureFingers);
                if (g >= 0) {
                    const Vec2 other = hostPoint(anywhere());
                    touch(TouchPhase::Began, {{g, other.x, other.y}});
                    touch(chance(0.5f) ? TouchPhase::Ended : TouchPhase::Cancelled, {{g, other.x, other.y}});
                }
            }
        }
        const Vec2 end = hostPoint(near(start, 200));
        trace(" up %g,%g", static_cast<double>(end.x), static_cast<double>(end.y));
        touch(chance(0.9f) ? TouchPhase::Ended : TouchPhase::Cancelled, {{f, end.x, end.y}});
    }

    // Searches from up to but not including to and returns the lowest finger not down, or -1.
    // Callers must check for -1 before using it as a finger or an index.
    int freeFinger(int from, int to) {
        for (int f = from; f < to; ++f)
            if (!s_->isDown(f)) return f;
        return -1;
    }

    // ---- touches

    bool touch(TouchPhase phase, std::vector<Finger> fingers) {
        // Counts one per set, not per finger, and before the call, so a set is counted whatever
        // the session answers. The callers here do not use the answer.
        ++report_.touchSets;
        return s_->touches(phase, fingers);
    }

    void press(int finger, Vec2 p) { touch(TouchPhase::Began, {{finger, p.x, p.y}}); }
    void moveTo(int finger, Vec2 p) { touch(TouchPhase::Moved, {{finger, p.x, p.y}}); }
    void lift(int finger, Vec2 p) { touch(TouchPhase::Ended, {{finger, p.x, p.y}}); }

    void tapAt(int finger, Vec2 p, int holdFrames) {
        trace(" at %.0f,%.0f", p.x, p.y);
        press(finger, p);
        // With holdFrames 0, press and lift follow each other with no frames asked for in between,
        // so the game must cope with a finger that comes and goes at once.
        if (holdFrames > 0) s_->frames(holdFrames);
        lift(finger, p);
    }

    void dragPath(int finger, Vec2 from, Vec2 to, int steps) {
        trace(" %.0f,%.0f -> %.0f,%.0f in %d", from.x, from.y, to.x, to.y, steps);
        press(finger, from);
        for (int i = 1; i <= steps; ++i) {
            // Runs from 1/steps to 1, so the first move already leaves the start. From x = 100 to
            // 200 in 4 steps the moves aim at 125, 150, 175 and 200, each up to 3 off; the lift is
            // at the exact end.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // A hand wobbles a little on its way.
            Vec2 p{from.x + (to.x - from.x) * t + uniform(-3, 3),
                   from.y + (to.y - from.y) * t + uniform(-3, 3)};
            moveTo(finger, p);
        }
        lift(finger, to);
    }

    void multiTouch(bool cancelAtEnd) {
        const int count = rng_.nextInt(2, kGestureFingers);
        std::vector<Finger> set;
        // Fingers already down are skipped, as a second press of the same finger is not wanted
        // here, so the set can end up smaller than count.
        for (int f = 0; f < kGestureFingers && static_cast<int>(set.size()) < count; ++f) {
            if (s_->isDown(f)) continue;
            const Vec2 p = chance(0.6f) ? onScreenControl() : anywhere();
            set.push_back({f, p.x, p.y});
        }
        if (set.empty()) return;
        trace(" %d fingers", static_cast<int>(set.size()));
        touch(TouchPhase::Began, set);
        const int moves = rng_.nextInt(1, 12);
        const float spread = uniform(-6, 6); // pinch in or out
        for (int m = 0; m < moves; ++m) {
            std::vector<Finger> moving;
            // Taken by reference, so set holds each finger's latest place and the closing phase
            // reports it. About one finger in five sits out a step and is left out of that move.
            for (Finger& f : set) {
                if (!chance(0.8f)) continue;
                // Fingers right of the middle (384) are pushed by spread and the others by its
                // opposite. With spread 4, x = 500 heads for 504 and x = 200 for 196, apart from
                // the jitter; a negative spread brings them together.
                f.x = std::clamp(f.x + uniform(-15, 15) + spread * (f.x > 384 ? 1.0f : -1.0f), 0.0f, 768.0f);
                f.y = std::clamp(f.y + uniform(-15, 15), 0.0f, 1024.0f);
                moving.push_back(f);
            }
            if (!moving.empty()) touch(TouchPhase::Moved, moving);
        }
        if (cancelAtEnd) {
            touch(TouchPhase::Cancelled, set);
        } else if (chance(0.5f)) {
            touch(TouchPhase::Ended, set);
        } else {
            // Lifts the fingers one at a time, so the game also sees the steps where some have
            // left and others are still down.
            for (const Finger& f : set) touch(TouchPhase::Ended, {f});
        }
    }

    // A held finger has not moved since Hold pressed it, so its entry in held_ is still its place.
    void releaseAll() {
        for (int f = 0; f < engine::headless::kFingerCount; ++f)
            if (s_->isDown(f))
                touch(TouchPhase::Ended,
                      {{f, held_[static_cast<std::size_t>(f)].x, held_[static_cast<std::size_t>(f)].y}});
    }

    // ---- host text

    const char* hostText(std::string& buffer) {
        switch (rng_.nextInt(0, 9)) {
        case 0:
            return nullptr; // a host may hand over a null string
        case 1:
            // An empty string, which a callback has to tell apart from the null above.
            buffer.clear();
            break;
        case 2:
            buffer = std::to_string(rng_.nextInt(-200, 200));
            break;
        case 3:
            // A number dressed up with up to three leading spaces, a sign and a unit, such as "
            // +45px", for parsers that expect bare digits.
            buffer = std::string(static_cast<std::size_t>(rng_.nextInt(0, 3)), ' ') +
                     (chance(0.5f) ? "+" : "-") + std::to_string(rng_.nextInt(0, 120)) + "px";
            break;
        case 4:
            // Even the shortest, 11 nines, is beyond a 32-bit integer, and from 19 nines on it is
            // beyond a signed 64-bit one too.
            buffer = std::string(static_cast<std::size_t>(rng_.nextInt(11, 40)), '9');
            break;
        case 5: {
            // The limits of a signed 32-bit integer and the first value past each, then two
            // spellings of zero and a number in exponent form.
            static const char* const edges[] = {"2147483647", "2147483648", "-2147483648", "-2147483649",
                                                "0",          "-0",         "1e9"};
            buffer = edges[rng_.nextInt(0, 6)];
            break;
        }
        case 6:
            buffer = "banner";
            break;
        case 7:
            buffer = "%s%n%d%x%%";
            break; // text that a careless printf would act on
        case 8: {
            buffer.clear();
            const int n = rng_.nextInt(1, 64);
            // Starts at 1 because a zero byte would end the C string early. Bytes above 127 come
            // in no order, so the text is often not valid UTF-8.
            for (int i = 0; i < n; ++i) buffer += static_cast<char>(rng_.nextInt(1, 255));
            break;
        }
        default:
            buffer = std::string(static_cast<std::size_t>(rng_.nextInt(200, 2000)), '7');
            break;
        }
        return buffer.c_str();
    }

    // ---- the events

    void runEvent(Kind kind) {
        switch (kind) {
        case Kind::Tap: {
            const int f = freeFinger(0, kGestureFingers);
            if (f >= 0) tapAt(f, onScreenControl(), rng_.nextInt(0, 4));
            break;
        }
        case Kind::TapAnywhere: {
            const int f = freeFinger(0, kGestureFingers);
            if (f >= 0) tapAt(f, anywhere(), rng_.nextInt(0, 2));
            break;
        }
        case Kind::Drag: {
            const int f = freeFinger(0, kGestureFingers);
            if (f < 0) break;
            const Vec2 from = onScreenControl();
            // Half the drags stay within 10 to 400 of their start, like a stroke; the others go
            // from one control to another, like dropping a thing on a target.
            const Vec2 to = chance(0.5f) ? near(from, uniform(10, 400)) : onScreenControl();
            dragPath(f, from, to, rng_.nextInt(1, 30));
            break;
        }
        case Kind::Swipe: {
            const int f = freeFinger(0, kGestureFingers);
            if (f < 0) break;
            const Vec2 from = anywhere();
            const bool horizontal = chance(0.6f);
            const float length = uniform(80, 700) * (chance(0.5f) ? 1.0f : -1.0f);
            // Clamping can shorten a swipe: from x = 600 with length 500 it ends at 768 and not at
            // 1100.
            const Vec2 to{std::clamp(from.x + (horizontal ? length : uniform(-30, 30)), 0.0f, 768.0f),
                          std::clamp(from.y + (horizontal ? uniform(-30, 30) : length), 0.0f, 1024.0f)};
            dragPath(f, from, to, rng_.nextInt(2, 5));
            break;
        }
        case Kind::MultiTouch:
            multiTouch(false);
            break;
        case Kind::Cancel:
            multiTouch(true);
            break;
        case Kind::Burst: {
            const int f = freeFinger(0, kGestureFingers);
            if (f < 0) break;
            const Vec2 at = onScreenControl();
            const int taps = rng_.nextInt(3, 8);
            trace(" x%d", taps);
            // Up to 8 off the same spot and with no frames asked for between taps, so the game
            // gets repeated taps on a control before it has had time to react.
            for (int i = 0; i < taps; ++i) tapAt(f, near(at, 8), 0);
            break;
        }
        case Kind::LongPress: {
            const int f = freeFinger(0, kGestureFingers);
            if (f < 0) break;
            const Vec2 at = onScreenControl();
            press(f, at);
            const int frames = rng_.nextInt(20, 100);
            trace(" %d frames", frames);
            s_->frames(frames);
            lift(f, near(at, 4));
            break;
        }
        case Kind::Hold: {
            // Taken from the upper fingers, so gestures keep fingers 0 to 4 for themselves while
            // this one stays down. When the upper ones are all down, the event does nothing.
            const int f = freeFinger(kGestureFingers, engine::headless::kFingerCount);
            if (f < 0) break;
            const Vec2 at = chance(0.5f) ? onScreenControl() : anywhere();
            // Stored for Release and releaseAll, which need to know where the finger is.
            held_[static_cast<std::size_t>(f)] = at;
            trace(" finger %d", f);
            press(f, at);
            break;
        }
        case Kind::Release: {
            for (int f = kGestureFingers; f < engine::headless::kFingerCount; ++f) {
                if (!s_->isDown(f)) continue;
                const Vec2 to = near(held_[static_cast<std::size_t>(f)], 60);
                trace(" finger %d", f);
                moveTo(f, to);
                lift(f, to);
                // Leaves the loop after one finger, so a single event releases only the lowest
                // held one and the others stay down.
                break;
            }
            break;
        }
        case Kind::Wait: {
            const int frames = chance(0.8f) ? rng_.nextInt(1, 30) : rng_.nextInt(30, 240);
            trace(" %d frames", frames);
            s_->frames(frames);
            break;
        }
        case Kind::Back:
            s_->back();
            break;
        case Kind::Tilt: {
            // One time in ten the range is forty times wider, to send values far from the usual
            // ones.
            const float range = chance(0.9f) ? 1.5f : 60.0f;
            const float ax = uniform(-range, range), ay = uniform(-range, range), az = uniform(-range, range);
            trace(" %.2f %.2f %.2f", ax, ay, az);
            s_->tilt(ax, ay, az);
            break;
        }
        case Kind::PauseResume: {
            const int shape = rng_.nextInt(0, 9);
            if (shape == 0) { // a resume with no pause before it
                s_->resume();
            } else {
                s_->pause();
                if (shape == 1) s_->pause(); // told twice
                // Touches that arrive while the loop stands still.
                if (chance(0.3f)) {
                    const int f = freeFinger(0, kGestureFingers);
                    if (f >= 0) tapAt(f, onScreenControl(), 0);
                }
                s_->frames(rng_.nextInt(0, 30));
                // One resume even after two pauses. Each shape ends with a resume, so the next
                // event does not start on a loop this one paused.
                s_->resume();
            }
            trace(" shape %d", shape);
            break;
        }
        case Kind::Surface:
            s_->surface();
            break;
        case Kind::HostTouch:
            hostTouch();
            break;
        case Kind::Host: {
            // Read from the game entry once and kept, so a callback added there is picked up
            // without a change here.
            static const std::vector<std::string> names = [] {
                std::vector<std::string> out;
                for (const auto& [name, fn] : navigation::gameEntry().hostCallbacks) out.push_back(name);
                return out;
            }();
            if (names.empty()) break;
            const std::string& name =
                names[static_cast<std::size_t>(rng_.nextInt(0, static_cast<int>(names.size()) - 1))];
            std::string buffer;
            const char* text = hostText(buffer);
            // A null text must not reach string_view, which would measure its length; it is
            // printed as 0 bytes, the same as an empty one.
            trace(" %s (%zu bytes)", name.c_str(), text ? std::string_view(text).size() : std::size_t{0});
            s_->host(name, text);
            break;
        }
        }
    }

    // Both references belong to the caller, so a Monkey must not outlive the options and report
    // given to it.
    const MonkeyOptions& options_;
    MonkeyReport& report_;
    DataDir dataDir_;
    engine::RandomGenerator rng_;
    // Points to the session inside run(), and the helpers use it without a check, so they may only
    // be called while that session is alive.
    Session* s_ = nullptr;
    std::int64_t index_ = 0;
    bool tracing_ = false;
    std::string detail_;
    // Indexed by finger number, but only Hold writes to it, so the entries of the gesture fingers
    // keep their initial value.
    std::array<Vec2, engine::headless::kFingerCount> held_{};
};

} // namespace

std::vector<std::string> MonkeyReport::unreachedScreens() const {
    std::vector<std::string> out;
    // Keeps the order of existingScreens. A visited screen that is not in that list has no effect
    // here.
    for (const std::string& name : existingScreens)
        if (!screenVisits.count(name)) out.push_back(name);
    return out;
}

MonkeyReport runMonkey(const MonkeyOptions& options) {
    MonkeyReport report;
    report.seed = options.seed;
    // The Monkey is a temporary, so its data folder is removed before the report is returned;
    // results reach the caller only through report.
    Monkey(options, report).run();
    return report;
}

} // namespace vellora::monkey
