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
            pending_ = count - 1;
            ++generation_;
        }
        wake_.notify_all();
        job(context, 0);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    // Thread `index` (1 and up) takes part in every run of more than `index` jobs.
    void serve(int index, std::uint64_t seen) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            if (index >= count_) continue;
            const WorkerJob job = job_;
            void* const context = context_;
            lock.unlock();
            job(context, index);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::mutex runMutex_; // held for a whole run
    std::mutex mutex_;    // guards everything below
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    std::uint64_t generation_ = 0; // one more for every run
    WorkerJob job_ = nullptr;
    void* context_ = nullptr;
    int count_ = 0;   // the jobs of the latest run
    int pending_ = 0; // of those, the ones on pool threads not finished yet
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
