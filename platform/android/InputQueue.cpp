/*
 * Carries input events between threads through one mutex-guarded vector, while two atomics hold
 * the launch and back-key answers so that reading them takes no lock.
 */
#include "InputQueue.h"

#include <utility>

namespace vellora::android {

bool InputQueue::push(InputEvent event) {
    std::lock_guard lock(mutex_);
    if (events_.size() >= kCapacity) {
        ++dropped_;
        return false;
    }
    events_.push_back(std::move(event));
    return true;
}

std::vector<InputEvent> InputQueue::take(std::size_t* dropped) {
    std::vector<InputEvent> out;
    std::lock_guard lock(mutex_);
    // The swap hands over the whole batch without copying an event and leaves the queue empty.
    out.swap(events_);
    if (dropped) *dropped = dropped_;
    dropped_ = 0;
    return out;
}

void InputQueue::publish(bool launched, bool backGoesToGame) {
    // The back key's answer is never true for a game that has not launched.
    launched_.store(launched, std::memory_order_release);
    backGoesToGame_.store(launched && backGoesToGame, std::memory_order_release);
}

InputQueue& inputQueue() {
    static InputQueue queue;
    return queue;
}

} // namespace vellora::android
