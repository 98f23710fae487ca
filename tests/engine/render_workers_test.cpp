// The render threads kept between frames: every run gives each of its jobs to exactly one
// thread, the first to the caller (which also takes those no other thread has taken), however
// the job counts of successive runs rise and fall and however many callers share the threads.
#include "render/render_workers_p.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

using namespace engine::render;

namespace {

constexpr int kMaxJobs = 8;

// One run of `count` jobs: how often each index ran, and whether index 0 ran on the caller.
struct RunRecord {
    std::array<int, kMaxJobs + 1> runs{};
    bool firstOnCaller = false;
};

RunRecord runOnce(int count) {
    std::array<std::atomic<int>, kMaxJobs + 1> runs{};
    std::atomic<bool> firstOnCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    auto job = [&](int index) {
        runs[std::size_t(index)].fetch_add(1);
        if (index == 0) firstOnCaller = std::this_thread::get_id() == caller;
    };
    runOnRenderWorkers(count, job);
    RunRecord r;
    for (std::size_t i = 0; i < runs.size(); ++i) r.runs[i] = runs[i].load();
    r.firstOnCaller = firstOnCaller;
    return r;
}

void expectEachJobOnce(const RunRecord& r, int count) {
    for (int i = 0; i <= kMaxJobs; ++i)
        EXPECT_EQ(r.runs[std::size_t(i)], i < count ? 1 : 0) << "job " << i << " of " << count;
    EXPECT_TRUE(r.firstOnCaller) << count << " jobs";
}

} // namespace

TEST(RenderWorkers, EveryJobRunsOnceAsRunsGrowAndShrink) {
    // Threads are started by the largest run so far and sit out smaller ones.
    for (int count : {1, 3, 2, 6, 1, 4, kMaxJobs, 2}) expectEachJobOnce(runOnce(count), count);
}

TEST(RenderWorkers, CallersOnTwoThreadsTakeTurns) {
    auto caller = [](int count, int runs, int* wrong) {
        for (int i = 0; i < runs; ++i) {
            const RunRecord r = runOnce(count);
            for (int k = 0; k <= kMaxJobs; ++k) *wrong += r.runs[std::size_t(k)] != (k < count ? 1 : 0);
            *wrong += !r.firstOnCaller;
        }
    };
    int wrongA = 0, wrongB = 0;
    std::thread a(caller, 3, 200, &wrongA);
    std::thread b(caller, 5, 200, &wrongB);
    a.join();
    b.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
}
