// What a platform needs from the game to run it: the entry points a host calls.
//
// The engine never links the game, so each platform's main() (and each scenario test) fills
// this in from the game's own entry points and hands it to a backend: the desktop window, the
// headless session or the scripted runner.
//
// Contract
// - surfaceCreated(widthPx, heightPx): the first call launches the game; later calls mean the
//   drawing surface was lost and made again.
// - enteredBackground / willEnterForeground: the app leaves the screen / comes back.
// - shutdown: the platform is finished with the game (a headless session ends, the window
//   closes); the game lets go of its application object so that, in a test process, a later
//   surfaceCreated launches it afresh. Called while the last scene still runs.
// - hostCallbacks: the callbacks a host application makes into the game, by name
//   ("saveShareCallback", "ScaleMyView", ...). The argument is the host's string, which may be
//   null (callbacks without an argument get null).
// - Any member may be empty; a backend then does nothing for that event.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

struct GameEntry {
    std::function<void(int widthPx, int heightPx)> surfaceCreated;
    std::function<void()> enteredBackground;
    std::function<void()> willEnterForeground;
    std::function<void()> shutdown;
    std::map<std::string, std::function<void(const char* arg)>, std::less<>> hostCallbacks;
};

} // namespace engine
