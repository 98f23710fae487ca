#include "engine/notification.h"

#include "engine/engine_reset.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::get() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback fn) {
    observers_.push_back(std::make_shared<Observer>(Observer{owner, name, std::move(fn)}));
}

void NotificationCenter::removeObserver(const void* owner) {
    std::erase_if(observers_, [&](const auto& o) {
        if (o->owner != owner) return false;
        o->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(observers_, [&](const auto& o) {
        if (o->owner != owner || o->name != name) return false;
        o->removed = true;
        return true;
    });
}

void NotificationCenter::postNotification(const std::string& name) {
    // A snapshot keeps the walk valid while callbacks add or remove observers; the shared
    // pointers keep a removed observer's callback alive until its own call has returned.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : observers_)
        if (o->name == name) snapshot.push_back(o);
    for (const auto& o : snapshot)
        if (!o->removed) o->fn();
}

void EngineReset::notifications() {
    NotificationCenter::get().observers_.clear();
}

} // namespace engine
