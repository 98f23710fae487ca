// The desktop game: one SDL2 window showing the 768 x 1024 design space.
//
// - The window starts as large as fits the monitor's usable area (never larger than 768 x 1024
//   pixels) and is resizable. The picture keeps its 3:4 shape at the largest size that fits,
//   centred, with plain bars round it (letterbox.h); touches map through the same box and a press
//   on a bar touches nothing. F11 or Alt+Enter switches full screen. The game's surface and the
//   director's view are the picture's pixels, whatever the window's size.
// - The frame loop runs at the director's frame interval (1/60 s), feeding the clock the time
//   that really passed (at most a quarter of a second per frame, so a stall never makes the
//   game jump far ahead).
// - Input: the mouse and touch-screen fingers as touches (see pointer_touches.h); Escape and
//   Backspace are the device back key; the arrow keys tilt the device (accelerometer x and y of
//   -1, 0 or 1, sent every frame while a key is held and once more, level, when released);
//   F12 saves what the screen shows as "screenshot-N.png" in the data folder.
// - Recording (recordPath): everything the player does goes into a script of the headless
//   runner (session_recorder.h); the clock then steps exactly 1/60 s a frame and the game gets at
//   most one input a frame, so `vellora --headless --script FILE` plays the same session again.
// - Minimising the window or losing the keyboard focus is "entered background"; coming back is
//   "will enter foreground". Touches down at that moment are cancelled.
// - Sound through SDL2_mixer (sdl_audio.h); without a device the game runs silently.
// - Message boxes (showMessageBox) are desktop message boxes. They are modal, so they are shown
//   between frames, after the frame that asked for them is on screen, one at a time; the frame
//   loop waits only while one is open, and the time it was open is not fed to the game's clock
//   (the game carries on from where it was, as behind a dialog on a phone). In test runs
//   (exitAfterFrames) they are only logged, so nothing waits for a click.
//
// Contract
// - runDesktop returns 0 when the window was closed (or the test run ended) and everything was
//   shut down cleanly, 1 when SDL or the window could not start (the reason is logged) or when
//   the recording could not be opened or written: that is said on stderr the moment it happens,
//   the lines already written stay in the file, and the game plays on to the end.
// - Call from the main thread, once per process.
#pragma once

#include "engine/game_entry.h"
#include "sdl/gpu_presenter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

// Test hooks that make a windowed run deterministic. Clicks also play in a run at the real frame
// rate (no exitAfterFrames), so a measurement can walk to a screen and then leave it idle.
struct ScheduledClick {
    std::int64_t frame = 0; // button down after this many frames, up two frames later
    float x = 0, y = 0;     // design units, y up
};

struct ScheduledShot {
    std::int64_t frame = 0; // after this many frames
    std::string path;       // PNG of the window's pixels as presented
};

struct DesktopOptions {
    std::string title = "Vellora";
    int windowWidth = 0, windowHeight = 0; // 0 = fit the monitor
    // Test runs: quit after this many frames (< 0: run until the window is closed). A test run
    // steps the clock exactly 1/60 s per frame and does not wait between frames.
    std::int64_t exitAfterFrames = -1;
    std::vector<ScheduledClick> clicks;
    std::vector<ScheduledShot> shots;
    // Scene dumps after a frame, written by `writeDump(path, gameSeconds)` (the platform's main
    // knows the dump format; the desktop does not). Their frames are counted as a recording
    // counts them: frames the game ran, plus frames that handed it a recorded input while it was
    // stopped (in the background), so a dump at N is the state after the recording's first N.
    std::vector<ScheduledShot> dumps;
    std::function<bool(const std::string& path, double gameSeconds)> writeDump;
    // Records the session as a headless script into this file (empty: no recording), seeded
    // with recordSeed.
    std::string recordPath;
    std::uint64_t recordSeed = 1;
    // Frames through the GPU (gpu_presenter.h); null or refused: the software renderer.
    GpuPresenter* gpu = nullptr;
};

int runDesktop(GameEntry game, const DesktopOptions& options);

// Asks the running desktop to show a message box after the current frame (logged only when no
// desktop runs or in test runs).
void showMessageBox(const std::string& message, const std::string& title);

// The window size that fits a usable area of `areaW` x `areaH` pixels: the design shape, at
// most 768 x 1024, a little margin left for the window's frame.
void fitWindow(int areaW, int areaH, int& width, int& height);

} // namespace engine::sdl
