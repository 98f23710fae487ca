// Kills a writer process in the middle of its writes, so tests can look at what a crash leaves
// on disk.
//
// killDuringWrites forks a child that calls write(1), write(2), ... back to back, each of which
// ends by writing `path` atomically (temp file next to it, then rename). The child reports every
// finished call through a pipe, and the parent watches the folder (inotify) to see each temp file
// appear and each rename land. The parent lets the child finish a random number of calls (within
// the killer's range), waits for the temp file of the next one, and kills the child with SIGKILL
// after a random part of the time a temp file takes to become the file (a little beyond it
// too). So the kills fall all over the dangerous stretch: the temp file being written, synced,
// renamed, and the moments just after. The file at `path` can then only hold the data of call
// `completed` (the last one the child reported; 0 = whatever was there before) or of call
// `completed + 1` (one that got through its rename but not through its report).
//
// The child never returns into the test: it is killed, dies with its parent (PR_SET_PDEATHSIG) or
// gives up on its own after kMaxChildWrites calls. Linux only (inotify, prctl), like the test tree.
#pragma once

#include "engine/random.h"

#include <chrono>
#include <functional>
#include <string>

namespace vellora::killwrite {

inline constexpr long kMaxChildWrites = 100000;

struct KillOutcome {
    long completed = 0;  // calls the child reported finished
    bool killed = false; // the child died of our aimed SIGKILL (anything else is a harness failure)
    std::string problem; // what went wrong when !killed
};

class WriteKiller {
public:
    // The child finishes between `fewest` and `most` calls before the kill is aimed.
    WriteKiller(std::uint64_t seed, int fewest, int most) : rng_(seed), fewest_(fewest), most_(most) {}

    KillOutcome killDuringWrites(const std::string& path, const std::function<void(long call)>& write);

    // How long a temp file took to become the file, last time it was seen (the kills' range).
    std::chrono::microseconds window() const { return window_; }

private:
    engine::RandomGenerator rng_;
    int fewest_, most_;
    std::chrono::microseconds window_{2000};
};

// Removes the temp files a killed atomic write left next to `path` (files in the same folder
// whose names start with the file's name); returns how many there were.
int removeLeftoverTempFiles(const std::string& path);

} // namespace vellora::killwrite
