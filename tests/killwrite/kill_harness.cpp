#include "kill_harness.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellora::killwrite {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Generous: one call writes a few kilobytes or one picture, milliseconds even under ASan.
constexpr int kQuietTimeoutMs = 20000;

[[noreturn]] void runChild(int reportFd, pid_t parent, const std::function<void(long)>& write) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(3); // the parent is already gone
    for (long call = 1; call <= kMaxChildWrites; ++call) {
        write(call);
        const char done = 1;
        if (::write(reportFd, &done, 1) != 1) ::_exit(4);
    }
    ::_exit(5);
}

// The folder's file events: which temp file appeared, and when the file itself was replaced.
class FolderWatch {
public:
    FolderWatch(const std::string& path) : name_(fs::path(path).filename().string()) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) ::inotify_add_watch(fd_, fs::path(path).parent_path().c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    int fd() const { return fd_; }

    // Reads what happened; `tempCreated` / `replaced` are called with the moment it was read.
    template <class Created, class Replaced> void drain(Created tempCreated, Replaced replaced) {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            const auto now = Clock::now();
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                const std::string file = e->len ? e->name : "";
                if ((e->mask & IN_CREATE) && file != name_ && file.rfind(name_, 0) == 0) tempCreated(now);
                if ((e->mask & IN_MOVED_TO) && file == name_) replaced(now);
                p += sizeof(inotify_event) + e->len;
            }
        }
    }

private:
    std::string name_;
    int fd_ = -1;
};

} // namespace

KillOutcome WriteKiller::killDuringWrites(const std::string& path, const std::function<void(long)>& write) {
    KillOutcome out;
    FolderWatch watch(path);
    int fds[2];
    if (watch.fd() < 0 || ::pipe(fds) != 0) {
        out.problem = "cannot watch the folder or make a pipe";
        return out;
    }
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        out.problem = "fork failed";
        return out;
    }
    if (child == 0) {
        ::close(fds[0]);
        runChild(fds[1], parent, write);
    }
    ::close(fds[1]);

    const long wanted = rng_.nextInt(fewest_, most_);
    // The kill comes this long after the temp file of the call after the wanted ones appears.
    const auto delay = std::chrono::microseconds(
        static_cast<std::int64_t>(rng_.next01() * 1.25f * static_cast<float>(window_.count())));
    bool tempOpen = false; // a temp file exists that has not become the file yet
    Clock::time_point createdAt;
    std::optional<Clock::time_point> killAt;
    for (;;) {
        int timeout = kQuietTimeoutMs;
        if (killAt) {
            const auto left = *killAt - Clock::now();
            if (left <= Clock::duration::zero()) break;
            // Aim finely at the end: poll's millisecond timeout is too coarse for a short window.
            if (left < std::chrono::milliseconds(2)) {
                std::this_thread::sleep_for(left);
                break;
            }
            timeout =
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) - 1;
        }
        pollfd p[2] = {{fds[0], POLLIN, 0}, {watch.fd(), POLLIN, 0}};
        const int ready = ::poll(p, 2, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready == 0 && !killAt) break; // the child went quiet: kill it and report below
        // The folder first: a call's rename is queued there before the call reports.
        watch.drain(
            [&](Clock::time_point t) {
                tempOpen = true;
                createdAt = t;
            },
            [&](Clock::time_point t) {
                if (tempOpen) window_ = std::chrono::duration_cast<std::chrono::microseconds>(t - createdAt);
                tempOpen = false;
            });
        if (p[0].revents & POLLIN) {
            char byte;
            if (::read(fds[0], &byte, 1) == 1) ++out.completed;
        }
        if (!killAt && out.completed >= wanted && tempOpen) {
            killAt = createdAt + delay;
        }
    }
    ::kill(child, SIGKILL);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Calls finished between our last read and the kill are still in the pipe.
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.completed += n;
    ::close(fds[0]);

    out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!out.killed)
        out.problem = WIFEXITED(status)
                          ? "the writer exited by itself with status " + std::to_string(WEXITSTATUS(status))
                          : "the writer died of signal " + std::to_string(WTERMSIG(status));
    else if (!killAt)
        out.problem = "the writer made no temp file within " + std::to_string(kQuietTimeoutMs) + " ms";
    if (!out.problem.empty()) out.killed = false;
    return out;
}

int removeLeftoverTempFiles(const std::string& path) {
    const fs::path target(path);
    const std::string name = target.filename().string();
    int count = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string other = e.path().filename().string();
        if (other == name || other.rfind(name, 0) != 0) continue;
        fs::remove(e.path(), ec);
        ++count;
    }
    return count;
}

} // namespace vellora::killwrite
