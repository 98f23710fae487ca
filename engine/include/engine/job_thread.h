// One worker thread that does jobs one at a time, in the order they were handed over: the saves
// that must not hold up a frame (the photo's file, the gallery's pictures).
//
// Contract
// - post(job) queues the job and returns at once. The thread starts on the first post. When no
//   thread can be had (a phone out of threads), post waits for the jobs queued before and then
//   does the job itself, so a job handed over is never lost and the order always holds.
// - Each job runs with a ThreadLogBuffer (log.h) taking its lines; they are logged on the thread
//   that calls replayLines, waitIdle or post (the frame loop), in the order they were logged.
// - waitIdle() returns once every job posted has been done, then logs their lines.
// - pending(): jobs posted and not yet done (the one under way included).
// - The destructor does the jobs still queued, then joins the thread; their lines are dropped
//   with it (nothing is left to log them to at the process's end).
// - post, waitIdle and replayLines are for one owning thread; pending may be asked from any.
#pragma once

#include "engine/log.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class JobThread {
public:
    using Job = std::function<void()>;
    // How the worker is started; tests stand in one that fails, as a phone out of threads does.
    using Starter = std::function<std::thread(std::function<void()> body)>;

    JobThread();
    explicit JobThread(Starter starter);
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    void post(Job job);
    void waitIdle();
    void replayLines();
    int pending() const;

private:
    void run();
    static void runLogged(const Job& job, std::vector<ThreadLogBuffer::Line>& into);

    Starter starter_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<ThreadLogBuffer::Line> lines_;
    std::thread worker_;
};

} // namespace engine
