/*
 * Holds the launch back until a writable folder is known, and callbacks until the game has
 * launched. A surface or callback that comes early waits in one static Pending; setPaths or
 * surfaceArrived then goes through launchWith, which starts the shell and runs the held callbacks
 * in order. Nothing here locks, so the calls must stay on one thread.
 */
#include "HostCallOrder.h"

#include "shell/AppShell.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace vellora::android {

namespace {

struct Pending {
    bool writable = false; // a writable folder is known
    bool toldWaiting = false;
    std::optional<std::pair<int, int>> surface;
    std::vector<std::function<void()>> callbacks;
};

Pending& pending() {
    static Pending p;
    return p;
}

void seedFromClock() {
    const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::seedRandom(seed);
    engine::log("random seed %llu", static_cast<unsigned long long>(seed));
}

void launchWith(int widthPx, int heightPx) {
    const bool first = !shell::isLaunched();
    // Read before surfaceCreated, which can change the answer: only the call that takes the game
    // from not launched to launched runs the held callbacks. After a failed launch the next
    // surface seeds again and the callbacks stay held.
    if (first) seedFromClock();
    shell::surfaceCreated(widthPx, heightPx);
    if (!first || !shell::isLaunched()) return;
    // Taken out first: a held callback may itself be held again only if the launch failed.
    std::vector<std::function<void()>> held = std::move(pending().callbacks);
    pending().callbacks.clear();
    for (auto& callback : held) callback();
}

} // namespace

void setPaths(const std::optional<std::string>& assetDir, const std::optional<std::string>& writableDir) {
    Pending& p = pending();
    engine::Files& files = engine::Files::get();
    if (assetDir && !assetDir->empty()) files.setSearchPaths({*assetDir});
    const bool newWritable = writableDir && !writableDir->empty();
    if (newWritable) {
        files.setWritablePath(*writableDir);
        p.writable = true;
    }
    if (!p.writable) {
        if (!p.toldWaiting)
            engine::logAt(engine::LogLevel::Info, nullptr, "no writable folder yet: the game waits for one");
        p.toldWaiting = true;
        return;
    }
    // Must precede the launch below, so that the game starts with the settings of this folder.
    if (newWritable) engine::Settings::get().reload();
    if (p.surface) {
        const auto [w, h] = *p.surface;
        // Cleared before launching, or a later call with paths would launch again with this old
        // size.
        p.surface.reset();
        launchWith(w, h);
    }
}

void surfaceArrived(int widthPx, int heightPx) {
    Pending& p = pending();
    if (!p.writable) {
        p.surface = std::pair{widthPx, heightPx};
        return;
    }
    launchWith(widthPx, heightPx);
}

void whenLaunched(std::function<void()> callback) {
    if (shell::isLaunched()) {
        callback();
    } else {
        pending().callbacks.push_back(std::move(callback));
    }
}

} // namespace vellora::android
