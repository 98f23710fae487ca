#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    SchedulerFunc fn;
    double interval = 0;
    double delay = 0;
    unsigned repeat = kRepeatForever; // calls left after the next one
    double elapsed = 0;               // since the last call (or since scheduling)
    bool waitingForDelay = false;
    bool paused = false;
    bool alive = true;
    bool fresh = true; // scheduled during this frame's update: starts next frame

    void configure(SchedulerFunc f, float iv, unsigned rep, float dl) {
        fn = std::move(f);
        interval = std::isfinite(iv) && iv > 0 ? iv : 0;
        delay = std::isfinite(dl) && dl > 0 ? dl : 0;
        repeat = rep;
        waitingForDelay = delay > 0;
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    for (const auto& t : timers_)
        if (t->alive && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(const void* target, const std::string& key, SchedulerFunc fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!fn) return;
    if (Timer* t = find(target, key)) {
        t->configure(std::move(fn), interval, repeat, delay);
        return;
    }
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->key = key;
    t->paused = paused;
    t->configure(std::move(fn), interval, repeat, delay);
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->alive = false;
    std::erase_if(timers_, [](const auto& t) { return !t->alive; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->alive = false;
    std::erase_if(timers_, [](const auto& t) { return !t->alive; });
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->alive = false;
    timers_.clear();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

std::size_t Scheduler::countForTarget(const void* target) const {
    return static_cast<std::size_t>(std::count_if(
        timers_.begin(), timers_.end(), [&](const auto& t) { return t->alive && t->target == target; }));
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
}

void Scheduler::update(float dtIn) {
    double dt = std::isfinite(dtIn) && dtIn > 0 ? dtIn : 0;
    for (auto& t : timers_) t->fresh = false;
    // Iterate over a snapshot: callbacks may add and remove timers. The shared pointers keep
    // a timer's storage valid while its own callback runs, even if it unschedules itself.
    std::vector<std::shared_ptr<Timer>> snapshot = timers_;
    for (auto& t : snapshot) {
        if (!t->alive || t->paused || t->fresh) continue;
        t->elapsed += dt;
        double due = t->waitingForDelay ? t->delay : t->interval;
        if (t->elapsed < due) continue;
        float passed = static_cast<float>(t->elapsed);
        if (due > 0) {
            // Keep the phase: the surplus counts towards the next call, but a long frame never
            // owes more than one interval.
            t->elapsed -= due;
            if (t->interval > 0) {
                if (t->elapsed >= t->interval) t->elapsed = std::fmod(t->elapsed, t->interval);
            } else {
                t->elapsed = 0;
            }
        } else {
            t->elapsed = 0;
        }
        t->waitingForDelay = false;
        bool last = t->repeat == 0;
        if (!last && t->repeat != kRepeatForever) --t->repeat;
        if (last) t->alive = false;
        SchedulerFunc fn = t->fn; // the callback may replace or drop itself
        fn(passed);
    }
    std::erase_if(timers_, [](const auto& t) { return !t->alive; });
}

} // namespace engine
