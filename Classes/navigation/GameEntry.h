// The game's entry points packed for the platforms: the desktop window, the headless session and
// the scripted runner take an engine::GameEntry. Only code that links a platform backend includes
// this header (the game library itself never sees the backends).
#pragma once

#include "host/HostCallbacks.h"
#include "shell/AppShell.h"

#include "engine/game_entry.h"

namespace vellora {

inline engine::GameEntry gameEntry() {
    engine::GameEntry entry;
    entry.surfaceCreated = [](int w, int h) { surfaceCreated(w, h); };
    entry.enteredBackground = [] { enteredBackground(); };
    entry.willEnterForeground = [] { willEnterForeground(); };
    entry.shutdown = [] { shutdown(); };
    entry.hostCallbacks = {
        {"saveShareCallback", [](const char*) { saveShareCallback(); }},
        {"ScaleMyView", [](const char* text) { ScaleMyView(text); }},
        {"isAdColonyAdAvailable", [](const char*) { isAdColonyAdAvailable(); }},
        {"AdColonyVideoShown", [](const char*) { AdColonyVideoShown(); }},
    };
    return entry;
}

} // namespace vellora
