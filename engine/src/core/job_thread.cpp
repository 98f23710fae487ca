#include "engine/job_thread.h"

#include <system_error>
#include <utility>

namespace engine {

JobThread::JobThread() : JobThread([](std::function<void()> body) { return std::thread(std::move(body)); }) {}

JobThread::JobThread(Starter starter) : starter_(std::move(starter)) {}

JobThread::~JobThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void JobThread::post(Job job) {
    replayLines();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!worker_.joinable()) {
            try {
                worker_ = starter_([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had: the job is done here, once those before it are (there are
                // none unless an earlier thread ended, but the order is the promise).
                done_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
                lock.unlock();
                std::vector<ThreadLogBuffer::Line> lines;
                runLogged(job, lines);
                replay(lines);
                return;
            }
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void JobThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, and nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();

        std::vector<ThreadLogBuffer::Line> lines;
        runLogged(job, lines);
        job = nullptr; // what it holds (a whole picture, often) goes here, not on the frame loop

        lock.lock();
        lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
        --busy_;
        done_.notify_all();
    }
}

void JobThread::runLogged(const Job& job, std::vector<ThreadLogBuffer::Line>& into) {
    ThreadLogBuffer collect;
    job();
    into = collect.take();
}

void JobThread::waitIdle() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }
    replayLines();
}

void JobThread::replayLines() {
    std::vector<ThreadLogBuffer::Line> lines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.swap(lines_);
    }
    replay(lines);
}

int JobThread::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(jobs_.size()) + busy_;
}

} // namespace engine
