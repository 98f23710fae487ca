/*
 * Holds back the launch until the folders are known, and host callbacks until the game has
 * launched. One shared Pending record carries what came too early. Both pathsArrived and
 * surfaceArrived lead to launchWith, which releases the held callbacks after the first successful
 * launch.
 */
#include "HostCallOrder.h"

#include "AppShell.h"

#include "engine/settings.h"

#include <optional>
#include <utility>
#include <vector>

namespace vellora::android {

namespace {

struct Pending {
    bool paths = false;
    std::optional<std::pair<int, int>> surface;
    std::vector<std::function<void()>> callbacks;
};

Pending& pending() {
    static Pending p;
    return p;
}

void launchWith(int widthPx, int heightPx) {
    const bool first = !isLaunched();
    surfaceCreated(widthPx, heightPx);
    // A repeated surface, or a launch that failed, leaves the held list untouched.
    if (!first || !isLaunched()) return;
    // Taken out first: a held callback may itself be held again only if the launch failed.
    std::vector<std::function<void()>> held = std::move(pending().callbacks);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    pending().callbacks.clear();
    for (auto& callback : held) callback();
}

} // namespace

void pathsArrived() {
    Pending& p = pending();
    p.paths = true;
    engine::Settings::get().reload();
    if (p.surface) {
        const auto [w, h] = *p.surface;
        // Cleared before launching, so that a second pathsArrived does not launch again with this
        // size.
        p.surface.reset();
        launchWith(w, h);
    }
}

void surfaceArrived(int widthPx, int heightPx) {
    Pending& p = pending();
    if (!p.paths) {
        p.surface = std::pair{widthPx, heightPx};
        return;
    }
    launchWith(widthPx, heightPx);
}

void whenLaunched(std::function<void()> callback) {
    if (isLaunched()) {
        callback();
    } else {
        pending().callbacks.push_back(std::move(callback));
    }
}

} // namespace vellora::android
