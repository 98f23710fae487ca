#include "render/render_workers_p.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::render {
namespace {

class Workers {
public:
    ~Workers() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void run(int count, WorkerJob job, void* context) {
        const std::lock_guard<std::mutex> oneRun(runMutex_);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // A thread started now has not seen this run yet: it waits for the generation after
            // the one it was started in.
            while (int(threads_.size()) < count - 1) {
                const int index = int(threads_.size()) + 1;
                threads_.emplace_back([this, index, seen = generation_] { serve(index, seen); });
            }
            job_ = job;
            context_ = context;
            count_ = count;
            next_ = 1; // job 0 is the caller's
            finished_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        job(context, 0);
        std::unique_lock<std::mutex> lock(mutex_);
        ++finished_;
        // Jobs no thread has taken yet (one that was not given a core in time) are the caller's.
        takeJobs(lock);
        done_.wait(lock, [this] { return finished_ == count_; });
    }

private:
    // Runs the jobs of the current run that nobody has taken, one after another; `lock` holds
    // mutex_ on entry and on return.
    void takeJobs(std::unique_lock<std::mutex>& lock) {
        while (next_ < count_) {
            const int index = next_++;
            const WorkerJob job = job_;
            void* const context = context_;
            lock.unlock();
            job(context, index);
            lock.lock();
            if (++finished_ == count_) done_.notify_one();
        }
    }

    // Thread `index` (1 and up) takes part in every run of more than `index` jobs: it takes the
    // jobs nobody has taken yet. One woken too late for its run finds them all taken and goes
    // back to sleep without touching the run's job.
    void serve(int index, std::uint64_t seen) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            if (index < count_) takeJobs(lock);
        }
    }

    std::mutex runMutex_; // held for a whole run
    std::mutex mutex_;    // guards everything below
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    std::uint64_t generation_ = 0; // one more for every run
    WorkerJob job_ = nullptr;
    void* context_ = nullptr;
    int count_ = 0;    // the jobs of the latest run
    int next_ = 0;     // of those, the first nobody has taken
    int finished_ = 0; // and how many have returned
    bool stop_ = false;
};

Workers& workers() {
    static Workers pool;
    return pool;
}

} // namespace

void runOnRenderWorkers(int count, WorkerJob job, void* context) {
    if (count <= 1) {
        job(context, 0);
        return;
    }
    workers().run(count, job, context);
}

} // namespace engine::render
