// Putting the engine's process-wide state back as a new process finds it: for the hosts that run
// the game more than once in one process (the headless session boots a game and ends it, the
// desktop window ends its game before its audio goes) and for tests between cases. It is no part
// of what the game sees: tools/check_layers.sh refuses any game file that includes it.
//
// Contract
// - director() drops the scenes (the running one exits and is cleaned up), every schedule,
//   action, touch handler and input handler, resets the clock to 0, the view to 768 x 1024, the
//   frame interval to 1/60 s and restarts the loop.
// - files() forgets the search paths and the writable folder (the environment is read again).
// - settings() drops the values in memory and forgets the file, which is read again (from the
//   writable folder current at that time) on the next use.
// - textureCache() empties the cache, puts its unused budget back to the default and
//   forgets every requested, missing and reported name (a missing picture is logged again).
// - notifications() drops every observer.
// - Each touches its own part alone, so a host chooses the order (the scenes before the
//   backends they play through, the writable folder before the settings read from it).
// - Single-threaded: call from the frame-loop thread only.
#pragma once

namespace engine {

struct EngineReset {
    static void director();
    static void files();
    static void settings();
    static void textureCache();
    static void notifications();
};

} // namespace engine
