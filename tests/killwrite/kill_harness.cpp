#include "kill_harness.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellora::killwrite {
namespace {

using Clock = std::chrono::steady_clock;

// Generous: a write of a few kilobytes or one picture takes milliseconds even under ASan.
constexpr int kReportTimeoutMs = 20000;

[[noreturn]] void runChild(int reportFd, pid_t parent, const std::function<void(long)>& write) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(3); // the parent is already gone
    for (long v = 1; v <= kMaxChildWrites; ++v) {
        write(v);
        const char done = 1;
        if (::write(reportFd, &done, 1) != 1) ::_exit(4);
    }
    ::_exit(5);
}

} // namespace

std::chrono::microseconds timeOnce(const std::function<void()>& fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

KillOutcome WriteKiller::killDuringWrites(const std::function<void(long version)>& write) {
    KillOutcome out;
    int fds[2];
    if (::pipe(fds) != 0) {
        out.problem = "pipe failed";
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

    const long wanted = rng_.nextInt(1, 3);
    auto last = Clock::now();
    while (out.completed < wanted) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, kReportTimeoutMs) <= 0) break;
        char byte;
        if (::read(fds[0], &byte, 1) != 1) break;
        ++out.completed;
        const auto now = Clock::now();
        if (out.completed > 1)
            writeDuration_ = std::chrono::duration_cast<std::chrono::microseconds>(now - last);
        last = now;
    }
    const auto span = std::max<std::int64_t>(1, writeDuration_.count());
    const auto delay = static_cast<std::int64_t>(rng_.next01() * static_cast<float>(span));
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(child, SIGKILL);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Writes finished between our last read and the kill are still in the pipe.
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.completed += n;
    ::close(fds[0]);

    out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!out.killed)
        out.problem = WIFEXITED(status) ? "the writer exited by itself with status " +
                                              std::to_string(WEXITSTATUS(status))
                                        : "the writer died of signal " + std::to_string(WTERMSIG(status));
    return out;
}

int removeLeftoverTempFiles(const std::string& path) {
    namespace fs = std::filesystem;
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
