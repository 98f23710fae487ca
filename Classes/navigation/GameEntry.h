// The game's entry points packed for the platforms: the desktop window, the headless session and
// the scripted runner take an engine::GameEntry. Only code that links a platform backend includes
// this header (the game library itself never sees the backends).
#pragma once

#include "host/HostCallbacks.h"
#include "shell/AppShell.h"

#include "engine/game_entry.h"

namespace vellora::navigation {

inline engine::GameEntry gameEntry() {
    engine::GameEntry entry;
    entry.surfaceCreated = [](int w, int h) { shell::surfaceCreated(w, h); };
    entry.enteredBackground = [] { shell::enteredBackground(); };
    entry.willEnterForeground = [] { shell::willEnterForeground(); };
    entry.shutdown = [] { shell::shutdown(); };
    entry.hostCallbacks = {
        {"saveShareCallback", [](const char*) { host::saveShareCallback(); }},
        {"ScaleMyView", [](const char* text) { host::ScaleMyView(text); }},
        {"isAdColonyAdAvailable", [](const char*) { host::isAdColonyAdAvailable(); }},
        {"AdColonyVideoShown", [](const char*) { host::AdColonyVideoShown(); }},
    };
    return entry;
}

} // namespace vellora::navigation
