// Scheduler: timed callbacks driven by the director's clock.
//
// Contract
// - A callback belongs to a target (any address, usually a Node) and a key; (target, key) is
//   unique. Scheduling an existing pair again replaces its callback, interval, repeat and delay
//   but keeps its place in the calling order and the time accumulated so far.
// - interval 0 calls back every frame with that frame's dt. interval > 0 calls back on the
//   frame where the time accumulated since the last call reaches the interval; the surplus is
//   kept, so a 0.1 s timer stepped at 1/60 s fires at 0.1, 0.2, 0.3 ... without drift. A frame
//   longer than several intervals fires once (with the whole elapsed time as dt) and keeps the
//   phase; missed calls are not replayed in a burst.
// - delay: the first call comes `delay` seconds after scheduling (instead of one interval);
//   repeat: how many more calls follow the first (kRepeatForever = no end). So
//   repeat 0 + delay d is a once-timer.
// - Calls happen in the order the callbacks were scheduled. Callbacks may schedule and
//   unschedule anything, themselves included: an unscheduled callback is never called again,
//   not even later in the same frame; a newly scheduled one starts counting from the next frame.
// - Paused targets keep their callbacks but neither call them nor accumulate time.
// - Single-threaded: the frame-loop thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(const void* target, const std::string& key, SchedulerFunc fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const void* target, const std::string& key) const;
    std::size_t countForTarget(const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // Advances every unpaused timer by dt seconds and makes the calls that fall due.
    void update(float dt);

private:
    struct Timer;
    Timer* find(const void* target, const std::string& key) const;
    std::vector<std::shared_ptr<Timer>> timers_;
};

} // namespace engine
