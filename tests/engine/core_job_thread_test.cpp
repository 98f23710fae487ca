// The save thread: jobs in the order given, their lines logged on the owner's thread, and
// nothing lost when no thread can be had or the owner goes with jobs still queued.
#include "engine/job_thread.h"
#include "engine/log.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A job that waits until it is let go, so the tests can hold the worker on it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void wait() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [this] { return open; });
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(m);
            open = true;
        }
        cv.notify_all();
    }
};

TEST(JobThread, DoesJobsInOrderOffTheCallerAndLogsTheirLinesOnIt) {
    LogCapture capture;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<bool> offCaller{true};
    Gate gate;
    JobThread worker;
    worker.post([&] { gate.wait(); });
    for (int i = 1; i <= 3; ++i)
        worker.post([&, i] {
            offCaller = offCaller && std::this_thread::get_id() != caller;
            order.push_back(i);
            log("job %d", i);
        });
    EXPECT_EQ(worker.pending(), 4);
    gate.release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return worker.pending() == 0; }, std::chrono::seconds(20)));
    EXPECT_TRUE(capture.lines().empty()); // the worker's lines wait for the owner to log them
    worker.waitIdle();
    EXPECT_EQ(worker.pending(), 0);
    EXPECT_TRUE(offCaller);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"job 1", "job 2", "job 3"}));
}

TEST(JobThread, WithNoThreadToBeHadEachJobIsDoneAtOnceInOrder) {
    LogCapture capture;
    int starts = 0;
    JobThread worker([&](std::function<void()>) -> std::thread {
        ++starts;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    std::vector<int> order;
    for (int i = 1; i <= 2; ++i)
        worker.post([&, i] {
            order.push_back(i);
            log("job %d", i);
        });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"job 1", "job 2"}));
    EXPECT_EQ(worker.pending(), 0);
    EXPECT_EQ(starts, 2); // asked again each time: a thread may be had later
}

TEST(JobThread, GoingAwayDoesTheJobsStillQueued) {
    std::atomic<int> done{0};
    Gate gate;
    {
        JobThread worker;
        worker.post([&] { gate.wait(); });
        for (int i = 0; i < 5; ++i) worker.post([&] { ++done; });
        gate.release();
    }
    EXPECT_EQ(done, 5);
}

} // namespace
} // namespace engine
