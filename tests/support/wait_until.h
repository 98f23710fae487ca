// Waiting for another thread (an audio device, a worker) to get somewhere: the condition is
// polled every millisecond until it holds or the limit has passed, so a test waits as long as the
// work takes on a loaded machine and no longer.
#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// True as soon as done() is; false when it still is not once `limit` has passed.
template <class Done> bool waitUntil(Done done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
