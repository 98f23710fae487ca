// The host's input on its way to the game. On a device touches and keys arrive on the UI thread
// while the game runs on the renderer thread; the natives that take them only queue them here,
// and the renderer thread runs them at the start of its next frame.
//
// Contract
// - push() and the published state may be used from any thread; take() and publish() from the
//   renderer thread (the one thread that runs the game).
// - take() returns every event queued since the last take, in the order push() was called (one
//   caller's events keep their order; the calls of two threads interleave as they came).
// - At most kCapacity events wait at once: a push beyond that (a host feeding input while no
//   frame runs) is dropped and counted, and take() reports the count so the renderer thread can
//   say so. Nothing blocks for longer than a copy of one event.
// - publish(launched, backGoesToGame): the game's answer to the questions a host must have at
//   once (onKeyDown returns whether the key was used). Read with launched() / backGoesToGame();
//   the answer is the one published last, at most a frame old.
#pragma once

#include "engine/director.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace vellora::android {

struct InputEvent {
    enum class Kind { TouchesBegan, TouchesMoved, TouchesEnded, TouchesCancelled, Back, Acceleration };
    Kind kind = Kind::Back;
    std::vector<engine::TouchPoint> touches; // the touch kinds
    double x = 0, y = 0, z = 0;              // Acceleration, in g
    double timestamp = 0;                    // Acceleration, seconds
};

class InputQueue {
public:
    static constexpr std::size_t kCapacity = 4096;

    // Any thread. False when the event was dropped because the queue is full.
    bool push(InputEvent event);
    // Renderer thread. `dropped` (if given) gets the number of events dropped since the last take.
    std::vector<InputEvent> take(std::size_t* dropped = nullptr);

    void publish(bool launched, bool backGoesToGame);
    bool launched() const { return launched_.load(std::memory_order_acquire); }
    bool backGoesToGame() const { return backGoesToGame_.load(std::memory_order_acquire); }

private:
    std::mutex mutex_;
    std::vector<InputEvent> events_;
    std::size_t dropped_ = 0;
    std::atomic<bool> launched_{false};
    std::atomic<bool> backGoesToGame_{false};
};

// The library's one queue.
InputQueue& inputQueue();

} // namespace vellora::android
