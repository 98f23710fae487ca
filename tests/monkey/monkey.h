// The monkey: a seeded random-event driver over the headless game.
//
// One run boots the game in a headless session and sends it `events` random events: taps (most
// of them on the buttons and pictures of the running screen, read from the scene graph), drags,
// swipes, bursts of taps, long presses, sets of several fingers, fingers held across events and
// cancelled touches, the back key, tilt, pause/resume, the drawing surface re-created and the
// host callbacks with random text, and touches whose points a host spoiled (NaN, infinite, far
// beyond the window) on whatever screen is running; every so often the screen is drawn. The same seed gives
// the same run, event for event, so a failure replays from its seed and event index.
//
// What counts as a finding: anything that kills the process (the sanitizers, a crash, an
// assertion), the game ending up with no running screen, and, checked by the caller, screens
// that exist but were never reached and memory that grows after the warm-up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vellora::monkey {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    std::int64_t events = 20000;
    // >= 0: stop after this event (replaying a failure); events from `traceFrom` on are printed.
    std::int64_t replayTo = -1;
    std::int64_t traceFrom = -1;
    // Draw the running screen every this many events (0: never).
    int screenshotEvery = 250;
    // Print a progress line every this many events (0: never).
    std::int64_t progressEvery = 0;
    // Length of the warm-up, and of the two windows whose memory is compared (-1: a tenth of
    // the run). The held memory (see heldBytes) is sampled every 1000 events; its highest value in the window
    // right after the warm-up is compared with its highest value in the last window. Peaks over
    // many screens compare like with like, where two single samples would compare whichever
    // screens happened to be running.
    std::int64_t warmupEvents = -1;
    std::string assetDir;
    // >= 0: the texture cache keeps this many MiB of pictures no screen holds (-1: the game's
    // own budget). A monkey changes screens thousands of times more often than a child, and each
    // change past the game's small budget decodes the pictures again: the long runs keep them.
    std::int64_t textureBudgetMb = -1;
    // >= 0: at this event, before it runs, make a fault of this kind on purpose ("ubsan",
    // "asan", "segv", "leak"): checks that every kind of finding is reported with its seed and
    // event, and that the growth check sees memory the game keeps.
    std::int64_t faultAt = -1;
    std::string faultKind;
    // Drawing through GLES (--renderer gles): the re-created surface loses the context for real
    // (the session's loseSurface), and after every screenshot `gpuProblem` says what went wrong
    // on the GPU ("" when nothing did).
    std::function<void()> loseSurface;
    std::function<std::string()> gpuProblem;
};

struct MonkeyReport {
    std::uint64_t seed = 0;
    std::int64_t events = 0;
    std::int64_t touchSets = 0;
    std::int64_t screenshots = 0;
    double gameSeconds = 0;
    std::vector<std::string> existingScreens;
    std::map<std::string, std::int64_t> screenVisits;  // class -> times it started running
    std::set<std::string> toolsPicked;                 // "...Selected" flags seen set
    std::map<std::string, std::int64_t> hostTouchesOn; // screen -> host-style touches sent there
    // Bytes of held memory (see heldBytes): the highest in the window after the warm-up, in the
    // last window, and over the whole run.
    std::uint64_t heldAfterWarmup = 0, heldAtEnd = 0, heldPeak = 0;
    std::string problem; // a finding the monkey made itself; empty when none

    std::vector<std::string> unreachedScreens() const;
};

MonkeyReport runMonkey(const MonkeyOptions& options);

} // namespace vellora::monkey
