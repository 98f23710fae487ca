// Kills a writer process at random moments while it writes, so tests can look at what a crash
// leaves on disk.
//
// killDuringWrites forks a child that calls write(1), write(2), ... back to back and reports each
// finished call to the parent through a pipe. The parent lets it finish one to three writes, then
// waits a random part of one write's duration and kills it with SIGKILL, so the kill lands at an
// arbitrary point inside a write (serialising, writing the temp file, fsync, rename). A file on
// disk written by write(v) can then only hold version `completed` (the last write the child
// reported; 0 = whatever was there before) or `completed + 1` (a write that got through its
// rename but not through its report).
//
// The child never returns into the test: it is killed, dies with its parent (PR_SET_PDEATHSIG) or
// gives up on its own after kMaxChildWrites writes. POSIX and Linux only, like the rest of the
// test tree.
#pragma once

#include "engine/random.h"

#include <chrono>
#include <functional>
#include <string>

namespace vellora::killwrite {

inline constexpr long kMaxChildWrites = 100000;

struct KillOutcome {
    long completed = 0;  // writes the child reported finished
    bool killed = false; // the child died of our SIGKILL (anything else is a harness failure)
    std::string problem; // what went wrong when !killed
};

class WriteKiller {
public:
    explicit WriteKiller(std::uint64_t seed) : rng_(seed) {}

    // Tells the killer how long one write takes, to spread the kill moments over a write.
    void setWriteDuration(std::chrono::microseconds d) { writeDuration_ = d; }

    KillOutcome killDuringWrites(const std::function<void(long version)>& write);

private:
    engine::RandomGenerator rng_;
    std::chrono::microseconds writeDuration_{1000};
};

// Times one call of `fn`.
std::chrono::microseconds timeOnce(const std::function<void()>& fn);

// Removes the temp files a killed atomic write left next to `path` (files in the same folder
// whose names start with the file's name); returns how many there were. A kill that left one landed between creating the temp file and the rename.
int removeLeftoverTempFiles(const std::string& path);

} // namespace vellora::killwrite
